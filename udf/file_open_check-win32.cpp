/*
** can_open_for_reading() on Windows: _sopen_s() for reading in text mode
** with _SH_DENYNO, the opening an input file stream makes, so that the
** open never keeps another process from reading or writing the file; the
** descriptor is closed at once.  A folder cannot be opened this way and
** gives false.  _O_NOINHERIT keeps the descriptor out of any child process.
*/
#include "file_open_check.h"

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

bool can_open_for_reading(const char *path) {
  int fd = -1;
  if (_sopen_s(&fd, path, _O_RDONLY | _O_TEXT | _O_NOINHERIT, _SH_DENYNO, _S_IREAD) != 0)
    return false;
  _close(fd);
  return true;
}
