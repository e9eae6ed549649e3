/*
** file_validate(path) -> 1 or 0
**
** SQL:  file_validate(CSTRING) RETURNS INTEGER BY VALUE
**
** Tells whether the named file (a path on the server's machine; a relative
** path counts from the server process's current directory) can be opened
** for reading: 1 when the open succeeds, else 0.  The file is opened as an
** input stream with sharing that denies nobody and closed at once; nothing
** is read or written.  Every failure (no such file, no right to read it, a
** refused name, an empty name, a null argument pointer for SQL NULL)
** gives 0; no error or message reaches the server.  Whether a directory
** gives 1 is the platform's file-open call's decision.
**
** The truth value is returned as a whole int: on x86-64 a one-byte return
** leaves the upper bits of the result register undefined, so a server that
** reads the register as SMALLINT or INTEGER could see other values than 1
** and 0.
*/
#include "tessarin.h"

#include "file_open_check.h"

int file_validate(const char *path) {
  if (path == nullptr) return 0;
  try {
    return can_open_for_reading(path) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}
