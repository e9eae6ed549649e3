// Hostile entries on POSIX systems; contract in hostile_entry.h.
#include "hostile_entry.h"

#include <cstdint>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/folder.h"
#include "test_support.h"

namespace {

const uid_t kNobody = 65534;
// 64 shifted left by 30 is 68719476736 bytes, the 64 GiB of kHuge.
const off_t kHugeSize = off_t{64} << 30;

off_t SparseSize(EntryKind kind) {
  // Only kHuge and kOverBound reach this function, and kOverBound gets one byte past
  // kMaxTemplateBytes.
  return kind == EntryKind::kHuge ? kHugeSize : static_cast<off_t>(kMaxTemplateBytes + 1);
}

bool MakeSparse(const std::string& path, const std::string& bytes, off_t size) {
  // O_EXCL makes the open fail when anything, a link included, already stands at `path`, so
  // nothing is ever written through an existing entry.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) return false;
  // ftruncate grows the file past the written bytes without writing the rest, which reads back as
  // zeros.
  const bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                  ftruncate(fd, size) == 0;
  // The descriptor is closed even when the write or truncate failed; the result is true only if
  // all three succeeded.
  return close(fd) == 0 && ok;
}

bool MakeSocket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path must also hold the terminating NUL, so a path that would be cut short is refused
  // instead.
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  const bool ok = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  // Closing right after bind leaves the socket file in place with nothing listening on it.
  close(fd);
  return ok;
}

// A link at `path` to a new file named after the link's folder and name in
// `folder` (holding `bytes` unless `dangling`), both owned by `owner`.
bool MakeLink(const std::string& path, const std::string& bytes, const std::string& folder,
              bool dangling, uid_t owner) {
  // For ".../template/x.xml" the inner rfind finds the last slash and the outer one the slash
  // before "template", so flat becomes "template-x.xml" and old and new links get different
  // targets.
  std::string flat = path.substr(path.rfind('/', path.rfind('/') - 1) + 1);
  for (char& c : flat)
    if (c == '/') c = '-';
  const std::string target = folder + "/" + flat;
  if (!dangling) WriteFile(target, bytes);
  // Ownership is changed only for a foreign owner, and the target's only when it exists (not
  // dangling).
  const bool foreign = owner != geteuid();
  return symlink(target.c_str(), path.c_str()) == 0 &&
         (!foreign || lchown(path.c_str(), owner, owner) == 0) &&
         (!foreign || dangling || chown(target.c_str(), owner, owner) == 0);
}

mode_t TypeOf(EntryKind kind) {
  switch (kind) {
    case EntryKind::kFolder: return S_IFDIR;
    case EntryKind::kFifo: return S_IFIFO;
    case EntryKind::kSocket: return S_IFSOCK;
    case EntryKind::kDevice: return S_IFCHR;
    case EntryKind::kFile:
    case EntryKind::kHuge:
    case EntryKind::kOverBound: return S_IFREG;
    // Every link kind lands here.
    default: return S_IFLNK;
  }
}

}  // namespace

bool MakeEntry(EntryKind kind, const std::string& path, const std::string& bytes,
               const EntryPlaces& places) {
  switch (kind) {
    case EntryKind::kFile: WriteFile(path, bytes); return true;
    case EntryKind::kFolder: return mkdir(path.c_str(), 0755) == 0;
    case EntryKind::kFifo: return mkfifo(path.c_str(), 0666) == 0;
    case EntryKind::kSocket: return MakeSocket(path);
    case EntryKind::kDevice:
      return geteuid() == 0 && mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    case EntryKind::kHuge:
    case EntryKind::kOverBound: return MakeSparse(path, bytes, SparseSize(kind));
    case EntryKind::kForeignLinkOutside:
      return geteuid() == 0 && MakeLink(path, bytes, places.outside, false, kNobody);
    case EntryKind::kForeignLinkInside:
      return geteuid() == 0 && MakeLink(path, bytes, places.inside, false, kNobody);
    case EntryKind::kForeignDanglingLink:
      return geteuid() == 0 && MakeLink(path, bytes, places.outside, true, kNobody);
    case EntryKind::kOwnLinkOutside: return MakeLink(path, bytes, places.outside, false, geteuid());
  }
  return false;
}

bool IsMadeKind(EntryKind kind, const std::string& path) {
  struct stat info;
  // lstat looks at the link itself, so a link replaced by its target's kind fails the check.
  if (lstat(path.c_str(), &info) != 0 || (info.st_mode & S_IFMT) != TypeOf(kind)) return false;
  if (kind == EntryKind::kHuge || kind == EntryKind::kOverBound)
    return info.st_size == SparseSize(kind);
  return true;
}
