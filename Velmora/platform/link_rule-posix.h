// Reaching an entry of a folder on POSIX under the link rule of folder.h,
// for folder-posix.cpp and safe_save-posix.cpp.
//
// UniqueFd: a file descriptor, closed on destruction (unique_handle.h).
//
// ReachEntry(folder, name, use, place): finds the entry `name` of `folder`
//   under the link rule of folder.h, for `use`, without opening anything
//   for reading or writing: every component is opened with O_PATH |
//   O_NOFOLLOW relative to the one before, and each symbolic link met on
//   the way (the entry itself, or one in a link's text) is read and
//   resolved in the same way from the folder that holds it. A link is
//   foreign when its owner is neither the effective user nor root; from
//   the first foreign link on, the walk runs with its owner's rights
//   (AccountRights, account_rights-posix.h), the file reached must lie
//   inside folder.Boundary() as /proc/self/fd gives its path, and the
//   kernel decides whether that account may open it for `use`
//   (faccessat2 with AT_EACCESS). On kOk, *place holds the folder that
//   holds the file reached (O_PATH), its name there, an O_PATH descriptor
//   of the file and its lstat. Other results: kLinkRefused (the rule),
//   kMissing (no entry `name`), kUnreadable (a link that leads nowhere,
//   more than kMaxLinks links, any other failure).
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
#include "platform/unique_handle.h"

struct FdCloser {
  using Value = int;
  static constexpr Value kNone = -1;
  static bool IsOpen(Value fd) { return fd >= 0; }
  static void Close(Value fd) { close(fd); }
};

using UniqueFd = UniqueHandleOf<FdCloser>;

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
