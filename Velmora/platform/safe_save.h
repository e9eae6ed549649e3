// Replacing a template's content without ever leaving it half written, and
// only ever the file that was read.
//
// SaveEntrySafely(folder, name, expected, bytes) puts `bytes` in the place
// of the entry `name` of `folder`:
//   1. The entry is found as ReadEntry() (folder.h) finds it: a link is
//      followed only under the link rule there, and then the file it leads
//      to is replaced in its own folder (the link stays a link). When
//      `expected` is given, the entry must still be that same regular file
//      (FileIdentity); when it is nullptr, the entry must be a regular file
//      or missing (it is then created). Anything else (a refused link, a
//      FIFO, a folder, another file swapped in since the read): false.
//   2. A new temporary file is created exclusively (never through a link,
//      never an existing file) in that same folder, relative to the folder
//      handle, and `bytes` are written to it and flushed to the disk.
//   3. It is given the rights of the file it replaces: on POSIX the owner
//      and group (where the process may set them), the permission bits and
//      every extended attribute (the ACL, system.posix_acl_access, among
//      them) that the process can list; on Windows the owner, the access
//      rules (DACL), where the process's rights allow the audit list
//      (SACL) and the integrity label, the file attributes and the
//      alternate data streams. A right that cannot be carried over (an
//      extended attribute that cannot be read or set, a security
//      descriptor that cannot be applied) makes the save fail.
//   4. `folder` is checked to be still the folder at its name in the
//      folder it was opened from (StillAtItsName(), folder.h), so that
//      nothing lands where it was moved to, and the temporary file takes
//      the entry's place, relative to the same folder handle, in one step.
//      On Linux the two are exchanged (renameat2 with RENAME_EXCHANGE);
//      then what was swapped out must prove to be the file of step 1 and
//      `folder` still at its name, or the exchange is undone; the old file
//      is then removed. A missing entry is created with RENAME_NOREPLACE.
//      Where the file system cannot exchange, and on Windows, the entry is
//      checked once more to be the file of step 1 and the temporary file is
//      renamed over it.
// Returns true when the entry now holds `bytes`. On any failure it returns
// false, the file is exactly as it was before the call, and the temporary
// file is removed. The temporary file's name (".velmora-save-" and a
// suffix) never ends in ".xml", so a directory search for templates never
// yields it.
//
// safe_save-posix.cpp and safe_save-win32.cpp implement SaveEntrySafely().
#ifndef VELMORA_PLATFORM_SAFE_SAVE_H
#define VELMORA_PLATFORM_SAFE_SAVE_H

#include <string>

#include "platform/folder.h"

bool SaveEntrySafely(const Folder& folder, const std::wstring& name, const FileIdentity* expected,
                     const std::string& bytes);

#endif  // VELMORA_PLATFORM_SAFE_SAVE_H
