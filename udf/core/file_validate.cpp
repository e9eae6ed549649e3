/*
** file_validate(path) -> true or false
**
** Tells whether the named file (a path on the server's machine; a relative
** path counts from the server process's current directory) can be opened
** for reading: true when the open succeeds, else false.  Only a file is
** opened: what the name is is found before (a FIFO, a socket, a device
** gives false unopened), and the file is opened with sharing that denies
** nobody and closed at once (can_open_for_reading() of platform.h);
** nothing is read or written.
** Every failure (no such file, no right to read it, a refused name, an
** empty name) gives false; no error or message reaches the server.  A path
** that holds a zero byte gives false: no file has such a name, and the part
** before the zero byte would name another file.  Whether a directory gives
** true is the platform's file-open call's decision.
*/
#include "function_cores.h"

#include "platform.h"

#include <string>

namespace tessarin {

bool file_validate(const std::string &path) {
  if (path.find('\0') != std::string::npos) return false;
  return can_open_for_reading(path.c_str());
}

}  // namespace tessarin
