/*
** file_validate(path) -> true or false
**
** Tells whether the named file (a path on the server's machine; a relative
** path counts from the server process's current directory) can be opened
** for reading: true when the open succeeds, else false.  The file is opened as an
** input stream with sharing that denies nobody and closed at once; nothing
** is read or written.  Every failure (no such file, no right to read it, a
** refused name, an empty name) gives false; no error or message reaches
** the server.  Whether a directory gives true is the platform's file-open
** call's decision.
*/
#include "function_cores.h"

#include "file_open_check.h"

namespace tessarin {

bool file_validate(const char *path) { return can_open_for_reading(path); }

}  // namespace tessarin
