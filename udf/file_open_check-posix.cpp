/*
** can_open_for_reading() on POSIX systems, where opening a file never keeps
** another process from reading or writing it.
*/
#include "file_open_check.h"

#include <fstream>

bool can_open_for_reading(const char *path) {
  std::ifstream stream(path, std::ios::in);
  const bool opened = stream.is_open();
  stream.close();
  return opened;
}
