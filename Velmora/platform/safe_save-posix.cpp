// POSIX implementation of SaveEntrySafely() (safe_save.h): the entry
// reached under the link rule (link_rule-posix.h), a temporary file made
// with O_CREAT | O_EXCL beside the file reached, write, fchown, every
// extended attribute, fchmod, fsync, and, relative to the same folder
// descriptor, renameat2() with RENAME_EXCHANGE, so that the last check
// and the replacement are one step: what was swapped out must prove to be
// the file that was read, and the template folder must still be at its
// name, or the exchange is undone.
#include "platform/safe_save.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "platform/link_rule-posix.h"
#include "platform/platform.h"

namespace {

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

// A new file ".velmora-save-" and six letters in the folder open at
// `folder`, made exclusively and never through a link.
UniqueFd CreateTemporaryFile(int folder, std::string* name) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    *name = ".velmora-save-";
    for (int i = 0; i < 6; ++i) *name += kLetters[pick(random)];
    UniqueFd file(openat(folder, name->c_str(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file.IsOpen() || errno != EEXIST) return file;
  }
  return UniqueFd();
}

// The names of the extended attributes of `fd` (each ending in a zero
// byte); false when they cannot be listed. A file system without extended
// attributes has none.
bool AttributeNames(int fd, std::vector<char>* names) {
  for (;;) {
    const ssize_t size = flistxattr(fd, nullptr, 0);
    if (size < 0) {
      names->clear();
      return errno == ENOTSUP;
    }
    names->resize(static_cast<std::size_t>(size));
    const ssize_t got = flistxattr(fd, names->data(), names->size());
    if (got >= 0) {
      names->resize(static_cast<std::size_t>(got));
      return true;
    }
    if (errno != ERANGE) return false;
  }
}

bool AttributeValue(int fd, const char* name, std::vector<char>* value) {
  for (;;) {
    const ssize_t size = fgetxattr(fd, name, nullptr, 0);
    if (size < 0) return false;
    value->resize(static_cast<std::size_t>(size));
    const ssize_t got = fgetxattr(fd, name, value->data(), value->size());
    if (got >= 0) {
      value->resize(static_cast<std::size_t>(got));
      return true;
    }
    if (errno != ERANGE) return false;
  }
}

bool ListHolds(const std::vector<char>& names, const char* name) {
  for (std::size_t at = 0; at < names.size(); at += std::string(&names[at]).size() + 1)
    if (std::string(&names[at]) == name) return true;
  return false;
}

// Gives `to` the extended attributes of `from` that this process can list
// (the access ACL among them): each is set unless `to` holds the same value
// already (a security label the system gave the new file), and one `to`
// got that `from` lacks (an ACL inherited from the folder) is removed,
// but for the security labels the system itself gives new files. False
// when any of that fails.
bool CopyExtendedAttributes(int from, int to) {
  std::vector<char> wanted, present, value, existing;
  if (!AttributeNames(from, &wanted) || !AttributeNames(to, &present)) return false;
  for (std::size_t at = 0; at < wanted.size(); at += std::string(&wanted[at]).size() + 1) {
    const char* name = &wanted[at];
    if (!AttributeValue(from, name, &value)) return false;
    if (AttributeValue(to, name, &existing) && existing == value) continue;
    if (fsetxattr(to, name, value.data(), value.size(), 0) != 0) return false;
  }
  for (std::size_t at = 0; at < present.size(); at += std::string(&present[at]).size() + 1) {
    const char* name = &present[at];
    if (ListHolds(wanted, name) || std::string(name).rfind("security.", 0) == 0) continue;
    if (fremovexattr(to, name) != 0 && errno != ENODATA) return false;
  }
  return true;
}

// The file to be replaced, open for reading its attributes, checked to be
// the regular file reached.
UniqueFd OpenReplaced(const EntryPlace& place) {
  UniqueFd file(openat(place.parent.Get(), place.name.c_str(),
                       O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat info;
  if (!file.IsOpen() || fstat(file.Get(), &info) != 0 ||
      IdentityOf(info) != IdentityOf(place.info))
    return UniqueFd();
  return file;
}

// Whether `name` in the folder open at `folder` is still the file of
// `identity`, or, for `identity` nullptr, still absent.
bool StillThere(int folder, const std::string& name, const FileIdentity* identity) {
  struct stat info;
  if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
    return identity == nullptr && errno == ENOENT;
  return identity != nullptr && IdentityOf(info) == *identity;
}

// Writes `bytes` into the temporary file `temp` with the rights of
// `replaced` (or of a new file), and flushes it.
bool FillTemporaryFile(int temp, const std::string& bytes, const UniqueFd& replaced,
                       const struct stat& info) {
  if (!WriteAll(temp, bytes)) return false;
  if (replaced.IsOpen()) {
    if (fchown(temp, info.st_uid, info.st_gid) != 0) {
      // Only a privileged process may give a file away; keep our own owner.
    }
    if (!CopyExtendedAttributes(replaced.Get(), temp)) return false;
  }
  const mode_t mode = replaced.IsOpen() ? (info.st_mode & 07777) : ModeForNewFile();
  return fchmod(temp, mode) == 0 && fsync(temp) == 0;
}

void SyncFolder(int folder) {
  const int fd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Where the save goes: the file reached, or for `expected` nullptr a
// missing entry of the folder itself.
bool FindTarget(const Folder& folder, const std::string& name, const FileIdentity* expected,
                EntryPlace* place, bool* exists) {
  const EntryStatus status = ReachEntry(folder, name, folder.Use(), place);
  if (status == EntryStatus::kMissing && expected == nullptr) {
    *exists = false;
    place->parent = UniqueFd(fcntl(static_cast<int>(folder.Handle()), F_DUPFD_CLOEXEC, 0));
    place->name = name;
    return place->parent.IsOpen();
  }
  *exists = true;
  return status == EntryStatus::kOk && S_ISREG(place->info.st_mode) && place->parent.IsOpen() &&
         (expected == nullptr || IdentityOf(place->info) == *expected);
}

// Moves the temporary file `temp` to the missing entry `name`, never over
// an entry that appeared meanwhile, and only while `folder` is still at its
// name; undone when it has moved by the time the file is in place.
bool PutNew(const Folder& folder, int parent, const std::string& temp, const std::string& name,
            const FileIdentity& tempIdentity) {
  if (renameat2(parent, temp.c_str(), parent, name.c_str(), RENAME_NOREPLACE) != 0) {
    // A file system without the flag: the check and the rename apart.
    if (errno != EINVAL || !StillThere(parent, name, nullptr) ||
        renameat(parent, temp.c_str(), parent, name.c_str()) != 0)
      return false;
  }
  if (StillAtItsName(folder)) return true;
  if (StillThere(parent, name, &tempIdentity))
    renameat2(parent, name.c_str(), parent, temp.c_str(), RENAME_NOREPLACE);
  return false;
}

// Exchanges the temporary file `temp` with the entry `name`, which must
// prove to have been the file of `before`, in a folder still at its name;
// else the exchange is undone. The old file, then under the temporary
// name, is removed.
bool PutInPlace(const Folder& folder, int parent, const std::string& temp,
                const std::string& name, const FileIdentity& before) {
  if (renameat2(parent, temp.c_str(), parent, name.c_str(), RENAME_EXCHANGE) != 0) {
    // A file system without exchange: the check and the rename apart.
    return errno == EINVAL && StillThere(parent, name, &before) &&
           renameat(parent, temp.c_str(), parent, name.c_str()) == 0;
  }
  if (StillThere(parent, temp, &before) && StillAtItsName(folder)) {
    unlinkat(parent, temp.c_str(), 0);
    return true;
  }
  renameat2(parent, temp.c_str(), parent, name.c_str(), RENAME_EXCHANGE);
  return false;
}

}  // namespace

bool SaveEntrySafely(const Folder& folder, const std::wstring& name, const FileIdentity* expected,
                     const std::string& bytes) {
  EntryPlace place;
  bool exists = false;
  if (!FindTarget(folder, NativePath(name), expected, &place, &exists)) return false;
  const FileIdentity identity = IdentityOf(place.info);
  UniqueFd replaced;
  if (exists && !(replaced = OpenReplaced(place)).IsOpen()) return false;

  const int parent = place.parent.Get();
  std::string tempName;
  UniqueFd temp = CreateTemporaryFile(parent, &tempName);
  if (!temp.IsOpen()) return false;
  struct stat tempInfo {};
  bool ok = fstat(temp.Get(), &tempInfo) == 0;
  const FileIdentity tempIdentity = IdentityOf(tempInfo);
  ok = ok && FillTemporaryFile(temp.Get(), bytes, replaced, place.info);
  if (close(temp.Release()) != 0) ok = false;
  ok = ok && StillThere(parent, tempName, &tempIdentity) && StillAtItsName(folder) &&
       (exists ? PutInPlace(folder, parent, tempName, place.name, identity)
               : PutNew(folder, parent, tempName, place.name, tempIdentity));
  if (ok) {
    SyncFolder(parent);
    return true;
  }
  // Only the temporary file itself is removed, never what a race put in
  // its place.
  if (StillThere(parent, tempName, &tempIdentity)) unlinkat(parent, tempName.c_str(), 0);
  return false;
}
