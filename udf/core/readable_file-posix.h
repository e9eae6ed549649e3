/*
** opens_as_readable_file(path) on POSIX systems: whether path names a
** regular file or a directory that this process can open for reading,
** found without opening anything else.  Included by -posix units only.
**
** The name is first resolved to an O_PATH descriptor, which follows
** symbolic links as open() does but opens nothing: no device driver, no
** FIFO end, no terminal.  fstat() of that descriptor tells what it is:
**   - a regular file or a directory is then opened for reading
**     (O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC) through
**     /proc/self/fd/N, which opens the very file the name resolved to, so
**     that a name swapped meanwhile cannot put another file in its place;
**     the open checks the right to read as any open does, and the file is
**     closed at once;
**   - anything else (a FIFO, a socket, a character or block device) gives
**     false without being opened: a FIFO's waiting writer stays waiting,
**     /dev/ptmx allocates no terminal.
** Where /proc is not mounted, a directory is opened through the
** descriptor itself (openat(fd, ".")), and a regular file by its name
** again, the answer true only when that open reaches the same file
** (device and inode); a name swapped for a FIFO between the two opens is
** then opened.  Every failure gives false.
**
** It may wait for ever on a file system that stops answering: callers
** bound it (can_open_for_reading() runs it on a worker thread).
*/
#ifndef TESSARIN_READABLE_FILE_POSIX_H
#define TESSARIN_READABLE_FILE_POSIX_H

namespace tessarin {

bool opens_as_readable_file(const char *path);

}  // namespace tessarin

#endif
