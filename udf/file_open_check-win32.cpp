/*
** can_open_for_reading() on Windows: the stream is opened with _SH_DENYNO so
** that the open never keeps another process from reading or writing the
** file.
*/
#include "file_open_check.h"

#include <fstream>
#include <share.h>

bool can_open_for_reading(const char *path) {
  std::ifstream stream(path, std::ios::in, _SH_DENYNO);
  const bool opened = stream.is_open();
  stream.close();
  return opened;
}
