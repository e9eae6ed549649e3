/*
** opens_as_readable_file() (readable_file-posix.h): the kind of file told
** from an O_PATH descriptor before anything is opened for reading.
*/
#include "readable_file-posix.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessarin {

namespace {

const int kReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

/* Closes the descriptor when the scope ends. */
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor &) = delete;
  Descriptor &operator=(const Descriptor &) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

bool same_file(const struct stat &a, const struct stat &b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

/* Without /proc: a directory through its descriptor, a regular file by
   its name again, held to the file the name first resolved to. */
bool reopens_without_proc(const char *path, int located, const struct stat &kind) {
  const Descriptor opened(S_ISDIR(kind.st_mode) ? openat(located, ".", kReadFlags | O_DIRECTORY)
                                                : open(path, kReadFlags));
  if (opened.get() < 0) return false;
  struct stat again;
  return fstat(opened.get(), &again) == 0 && same_file(kind, again);
}

/* The file behind the O_PATH descriptor, opened for reading. */
bool reopens_for_reading(const char *path, int located, const struct stat &kind) {
  char link[32];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", located);
  const Descriptor opened(open(link, kReadFlags));
  if (opened.get() >= 0) return true;
  if (errno != ENOENT) return false;
  // ENOENT for a descriptor that is open: no /proc here.
  struct stat proc;
  if (stat("/proc/self/fd", &proc) == 0) return false;
  return reopens_without_proc(path, located, kind);
}

}  // namespace

bool opens_as_readable_file(const char *path) {
  const Descriptor located(open(path, O_PATH | O_CLOEXEC));
  if (located.get() < 0) return false;
  struct stat kind;
  if (fstat(located.get(), &kind) != 0) return false;
  if (!S_ISREG(kind.st_mode) && !S_ISDIR(kind.st_mode)) return false;
  return reopens_for_reading(path, located.get(), kind);
}

}  // namespace tessarin
