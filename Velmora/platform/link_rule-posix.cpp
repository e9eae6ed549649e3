// The walk of link_rule-posix.h: one component at a time, each opened with
// O_PATH | O_NOFOLLOW relative to the folder before it, so that the kernel
// never follows a link on its own.
#include "platform/link_rule-posix.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include <fcntl.h>

#include "platform/platform.h"

namespace {

const int kMaxLinks = 40;

struct Walk {
  bool untrusted = false;
  int links = 0;
};

// The components of `path` between its slashes, without empty ones and ".".
std::vector<std::string> Components(const std::string& path) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  for (;;) {
    const std::string::size_type slash = path.find('/', start);
    const std::string::size_type end = slash == std::string::npos ? path.size() : slash;
    if (end > start && path.compare(start, end - start, ".") != 0)
      parts.push_back(path.substr(start, end - start));
    if (slash == std::string::npos) return parts;
    start = slash + 1;
  }
}

std::string LinkText(int link) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t got = readlinkat(link, "", buffer.data(), buffer.size());
    if (got < 0) return std::string();
    if (static_cast<std::size_t>(got) < buffer.size())
      return std::string(buffer.data(), static_cast<std::size_t>(got));
    buffer.resize(buffer.size() * 2);
  }
}

bool LiesInside(const std::string& path, const std::string& boundary) {
  if (boundary.empty() || path.empty()) return false;
  if (boundary == "/") return path[0] == '/';
  return path.compare(0, boundary.size(), boundary) == 0 &&
         (path.size() == boundary.size() || path[boundary.size()] == '/');
}

EntryStatus Resolve(int start, const std::string& path, Walk* walk, EntryPlace* place);

// The place the link open at `link`, an entry of the folder `folder`, leads
// to. Its target missing is a failure of the link, not a missing entry.
EntryStatus FollowLink(int folder, int link, const struct stat& info, Walk* walk,
                       EntryPlace* place) {
  if (++walk->links > kMaxLinks) return EntryStatus::kUnreadable;
  if (info.st_uid != geteuid() && info.st_uid != 0) walk->untrusted = true;
  const std::string text = LinkText(link);
  if (text.empty()) return EntryStatus::kUnreadable;
  const EntryStatus status = Resolve(folder, text, walk, place);
  return status == EntryStatus::kMissing ? EntryStatus::kUnreadable : status;
}

// `path` resolved from the folder open at `start` (from "/" when absolute).
EntryStatus Resolve(int start, const std::string& path, Walk* walk, EntryPlace* place) {
  UniqueFd folder(path[0] == '/' ? open("/", O_PATH | O_DIRECTORY | O_CLOEXEC)
                                 : fcntl(start, F_DUPFD_CLOEXEC, 0));
  if (!folder.IsOpen()) return EntryStatus::kUnreadable;
  const std::vector<std::string> parts = Components(path);
  if (parts.empty()) {  // "/" or ".": the folder itself, with no name in a parent
    if (fstat(folder.Get(), &place->info) != 0) return EntryStatus::kUnreadable;
    place->parent = UniqueFd();
    place->name.clear();
    place->file = std::move(folder);
    return EntryStatus::kOk;
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    UniqueFd next(openat(folder.Get(), parts[i].c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!next.IsOpen()) return errno == ENOENT ? EntryStatus::kMissing : EntryStatus::kUnreadable;
    EntryPlace reached;
    if (fstat(next.Get(), &reached.info) != 0) return EntryStatus::kUnreadable;
    if (S_ISLNK(reached.info.st_mode)) {
      const struct stat linkInfo = reached.info;
      const EntryStatus status = FollowLink(folder.Get(), next.Get(), linkInfo, walk, &reached);
      if (status != EntryStatus::kOk) return status;
    } else {
      reached.name = parts[i];
      reached.file = std::move(next);
      if (i + 1 == parts.size()) reached.parent = std::move(folder);
    }
    if (i + 1 == parts.size()) {
      *place = std::move(reached);
      return EntryStatus::kOk;
    }
    if (!S_ISDIR(reached.info.st_mode)) return EntryStatus::kUnreadable;
    folder = std::move(reached.file);
  }
  return EntryStatus::kUnreadable;
}

}  // namespace

EntryStatus ReachEntry(const Folder& folder, const std::string& name, EntryPlace* place) {
  if (!folder.IsOpen()) return EntryStatus::kMissing;
  if (name.empty() || name.find('/') != std::string::npos) return EntryStatus::kUnreadable;
  Walk walk;
  const EntryStatus status = Resolve(static_cast<int>(folder.Handle()), name, &walk, place);
  if (!walk.untrusted) return status;
  if (status != EntryStatus::kOk) return EntryStatus::kLinkRefused;
  return LiesInside(KernelPath(place->file.Get()), NativePath(folder.Boundary()))
             ? EntryStatus::kOk
             : EntryStatus::kLinkRefused;
}

FileIdentity IdentityOf(const struct stat& info) {
  FileIdentity identity;
  identity.volume = static_cast<std::uint64_t>(info.st_dev);
  identity.file[0] = static_cast<std::uint64_t>(info.st_ino);
  return identity;
}

std::string KernelPath(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  std::vector<char> buffer(4096);
  const ssize_t got = readlink(link, buffer.data(), buffer.size());
  if (got <= 0 || static_cast<std::size_t>(got) >= buffer.size() || buffer[0] != '/')
    return std::string();
  return std::string(buffer.data(), static_cast<std::size_t>(got));
}
