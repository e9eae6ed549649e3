// The walk of link_rule-posix.h: one component at a time, each opened with
// O_PATH | O_NOFOLLOW relative to the folder before it, so that the kernel
// never follows a link on its own; from a foreign link on, with the rights
// of its owner.
#include "platform/link_rule-posix.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/syscall.h>

#include "platform/account_rights-posix.h"
#include "platform/platform.h"

namespace {

struct Walk {
  int links = 0;
  bool foreign = false;  // a link of another account was met
  uid_t owner = 0;       // the account of the first such link
  std::unique_ptr<AccountRights> rights;  // that account's, from then on
};

// Makes the walk go on with the rights of `owner`, the owner of a foreign
// link met now; false when they cannot be taken or when the walk already
// holds the rights of another account.
bool TakeRightsOf(uid_t owner, Walk* walk) {
  if (walk->foreign) return owner == walk->owner;
  walk->foreign = true;
  walk->owner = owner;
  walk->rights.reset(new AccountRights(owner));
  return walk->rights->Taken();
}

// Whether the thread's file-system identity may open the file at `fd` for
// `use` (a folder also searched), as the kernel judges it.
bool MayUse(int fd, const struct stat& info, EntryUse use) {
#ifdef SYS_faccessat2
  int mode = R_OK;
  if (use == EntryUse::kReadAndWrite) mode |= W_OK;
  if (S_ISDIR(info.st_mode)) mode |= X_OK;
  return syscall(SYS_faccessat2, fd, "", mode, AT_EACCESS | AT_EMPTY_PATH) == 0;
#else
  (void)fd, (void)info, (void)use;
  return false;
#endif
}

// Whether the regular file of `place` has a second name and lies in a
// folder another account may write: that account may have given the name.
bool SecondNameInSharedFolder(const EntryPlace& place) {
  if (!S_ISREG(place.info.st_mode) || place.info.st_nlink <= 1) return false;
  struct stat folder;
  if (!place.parent.IsOpen() || fstat(place.parent.Get(), &folder) != 0) return true;
  const bool othersOwn = folder.st_uid != geteuid() && folder.st_uid != 0;
  return othersOwn || (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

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
  if (info.st_uid != geteuid() && info.st_uid != 0 && !TakeRightsOf(info.st_uid, walk))
    return EntryStatus::kLinkRefused;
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

EntryStatus ReachEntry(const Folder& folder, const std::string& name, EntryUse use,
                       EntryPlace* place) {
  if (!folder.IsOpen()) return EntryStatus::kMissing;
  if (name.empty() || name.find('/') != std::string::npos) return EntryStatus::kUnreadable;
  Walk walk;
  const EntryStatus status = Resolve(static_cast<int>(folder.Handle()), name, &walk, place);
  if (walk.foreign) {
    if (status != EntryStatus::kOk || !walk.rights->Taken() ||
        !MayUse(place->file.Get(), place->info, use))
      return EntryStatus::kLinkRefused;
    walk.rights.reset();
    if (!LiesInside(KernelPath(place->file.Get()), NativePath(folder.Boundary())))
      return EntryStatus::kLinkRefused;
  } else if (status != EntryStatus::kOk) {
    return status;
  }
  return SecondNameInSharedFolder(*place) ? EntryStatus::kLinkRefused : EntryStatus::kOk;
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
