// Reaching an entry of a folder on POSIX under the link rule of folder.h,
// for folder-posix.cpp and safe_save-posix.cpp.
//
// UniqueFd: a file descriptor, closed on destruction; move-only.
//
// ReachEntry(folder, name, use, place): finds the entry `name` of `folder`
//   without opening anything for reading or writing: every component is
//   opened with O_PATH | O_NOFOLLOW relative to the one before, and each
//   symbolic link met on the way (the entry itself, or one in a link's
//   text) is read and resolved in the same way from the folder that holds
//   it. A link counts as foreign when its owner is neither the effective
//   user nor root. From the first foreign link on, the rest of the way is
//   walked with the file-system rights of the link's owner
//   (AccountRights, account_rights-posix.h), so that every folder it
//   passes must be one that account may search; the file reached must lie
//   inside folder.Boundary() (its path as /proc/self/fd gives it) and be
//   one that account may open for `use` (read, or read and write; a folder
//   also searched), as the kernel decides for it (faccessat2 with
//   AT_EACCESS). Else the result is kLinkRefused, also when the target
//   cannot be reached, when the way holds foreign links of two accounts,
//   and when the owner's rights cannot be taken (a run that is not root).
//   A regular file reached with more than one name (st_nlink > 1) in a
//   folder that another account may write (its owner is another account
//   than the effective user or root, or its group or others may write it)
//   is kLinkRefused too, whoever owns it. On kOk, *place holds the folder
//   that holds the file reached (O_PATH), its name there, an O_PATH
//   descriptor of the file and its lstat. Other results: kMissing (no
//   entry `name`), kUnreadable (a link that leads nowhere, a loop of more
//   than 40 links, any other failure).
//
// IdentityOf(info): the FileIdentity of a stat (device and inode).
//
// KernelPath(fd): the path of an open descriptor as the kernel gives it;
//   empty when it cannot tell.
#ifndef VELMORA_PLATFORM_LINK_RULE_POSIX_H
#define VELMORA_PLATFORM_LINK_RULE_POSIX_H

#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/folder.h"

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int descriptor) : fd(descriptor) {}
  ~UniqueFd() {
    if (fd >= 0) close(fd);
  }
  UniqueFd(UniqueFd&& other) noexcept : fd(other.fd) { other.fd = -1; }
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      if (fd >= 0) close(fd);
      fd = other.fd;
      other.fd = -1;
    }
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int Get() const { return fd; }
  bool IsOpen() const { return fd >= 0; }
  int Release() {
    const int released = fd;
    fd = -1;
    return released;
  }

 private:
  int fd = -1;
};

struct EntryPlace {
  UniqueFd parent;
  std::string name;
  UniqueFd file;
  struct stat info {};
};

EntryStatus ReachEntry(const Folder& folder, const std::string& name, EntryUse use,
                       EntryPlace* place);

FileIdentity IdentityOf(const struct stat& info);

std::string KernelPath(int fd);

#endif  // VELMORA_PLATFORM_LINK_RULE_POSIX_H
