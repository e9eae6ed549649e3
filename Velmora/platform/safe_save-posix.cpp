// POSIX implementation of safe_save.h: mkstemp, write, fchown, fchmod,
// fsync, rename. A path that is a symbolic link is replaced at the link's
// target, so the link stays a link. The owner and group are kept where the
// process may set them; the permission bits always.
#include "platform/safe_save.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/platform.h"

namespace {

std::string FolderOf(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

mode_t ModeForNewFile() {
  const mode_t mask = umask(0);
  umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

// The file that `path` finally names: the target of a symbolic link, or
// `path` itself.
std::string FileBehind(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  std::string target = resolved;
  std::free(resolved);
  return target;
}

void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

bool SaveFileSafely(const std::wstring& path, const std::string& bytes) {
  const std::string target = FileBehind(NativePath(path));
  const std::string folder = FolderOf(target);

  struct stat info;
  const bool exists = stat(target.c_str(), &info) == 0;
  const mode_t mode = exists ? (info.st_mode & 07777) : ModeForNewFile();

  std::string pattern = folder + "/.velmora-save-XXXXXX";
  std::vector<char> temp(pattern.begin(), pattern.end());
  temp.push_back('\0');
  const int fd = mkstemp(temp.data());
  if (fd < 0) return false;

  bool ok = WriteAll(fd, bytes);
  if (ok && exists && fchown(fd, info.st_uid, info.st_gid) != 0) {
    // Only a privileged process may give a file away; keep our own owner.
  }
  ok = ok && fchmod(fd, mode) == 0 && fsync(fd) == 0;
  if (close(fd) != 0) ok = false;
  if (ok && rename(temp.data(), target.c_str()) == 0) {
    SyncFolder(folder);
    return true;
  }
  unlink(temp.data());
  return false;
}
