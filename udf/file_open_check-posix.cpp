/*
** can_open_for_reading() on POSIX systems, where opening a file never keeps
** another process from reading or writing it.
**
** The file is opened with open(O_RDONLY | O_NONBLOCK) and closed at once.
** For regular files and directories the answer is the one an input file
** stream gives; O_NONBLOCK only keeps the call from waiting: a FIFO without
** a writer, which a blocking open would wait on for ever, opens at once and
** gives true, and a device that would wait for a carrier does not wait.
** O_NOCTTY keeps a terminal from becoming the server's controlling
** terminal; O_CLOEXEC keeps the descriptor out of any child process.
*/
#include "file_open_check.h"

#include <fcntl.h>
#include <unistd.h>

bool can_open_for_reading(const char *path) {
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  return true;
}
