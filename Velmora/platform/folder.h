// The installation's folders, opened once as handles, and their entries
// opened relative to those handles, so that what a path names can never
// change between the check of an entry, its read and its save.
// folder-posix.cpp implements it for POSIX systems, folder-win32.cpp for
// Windows.
//
// The link rule: which links are followed. This is its one statement;
// link_rule-posix.h and handle_relative_files-win32.h implement it, and
// docs/velmora.md explains it to the user. The template folders may be
// writable by an account less trusted than the one running Velmora. A
// symbolic link (on Windows any reparse point that names another file:
// symbolic link, junction, mount point) met as an entry of a folder, as one
// of the two template folders themselves, or on the way a link's text
// names, is followed only when
//   - the link is owned by the user running Velmora or by the
//     administrator (root; on Windows the Administrators group or
//     SYSTEM), or
//   - the file or folder it finally leads to lies inside the installation
//     folder (the folder OpenFolder() opened, as its final path) and, on
//     POSIX, the account that owns the link could itself reach it and open
//     it for what Velmora does with it (EntryUse): the rest of the way is
//     walked, and the file checked, with that account's file-system rights
//     (account_rights-posix.h), so that no link lets Velmora read or write
//     for an account what that account may not.
// Every link on the way counts: a trusted link that leads to an untrusted
// one must end inside as well. On POSIX a way through links of two
// different other accounts is refused, and so is every link of another
// account when its rights cannot be taken (a run that is not root). On
// Windows a trusted link whose way a junction or link in a folder of the
// way redirected is judged as an untrusted one. Any other link is refused
// (EntryStatus::kLinkRefused): nothing it leads to is opened, read,
// written or created. This is the rule the kernel's fs.protected_symlinks
// applies in writable sticky folders, widened to links that stay inside
// the installation and within their owner's rights. A way of more than
// kMaxLinks links is kUnreadable. On POSIX a regular file with more than
// one name (a hard link) is refused in the same way when the folder that
// holds it is one that another account may write (owned by another account
// than the running user or root, or writable by its group or by others):
// such an account can give a second name to any file it can reach, whoever
// owns the file.
//
// EntryUse: what Velmora does with the entries of a folder, for the link
//   rule: kRead (old templates: read; a folder: listed and searched) or
//   kReadAndWrite (new templates: read and replaced; a folder: listed,
//   searched and written).
//
// FileIdentity: which file an entry was, for the check before a save:
//   device and inode number on POSIX; volume serial number and file ID
//   (the 128-bit FILE_ID_INFO, or the 64-bit index in `file[0]`) on
//   Windows. Two identities are equal when all fields are.
//
// Folder: an open folder handle (a file descriptor of the folder on POSIX,
//   a HANDLE opened with FILE_FLAG_BACKUP_SEMANTICS on Windows) with the
//   path it was opened by and the final path of the installation folder it
//   belongs to. Move-only; the destructor closes the handle. A
//   default-constructed Folder, or one whose opening failed, is not open:
//   every function below then finds no entry in it.
//   Path(): the path the folder was opened by, ending in kPathSeparator,
//     for building texts (log lines, messages) only; no system call of
//     this interface goes through it once the folder is open.
//   Boundary(): the final path of the installation folder (realpath on
//     POSIX, GetFinalPathNameByHandleW on Windows), the limit of the link
//     rule above.
//   Use(): what is done with its entries (EntryUse).
//   Parent(), NameInParent(): for a folder OpenSubfolder() opened, a
//     handle of the folder it was opened from and its name there;
//     nullptr and empty for a folder OpenFolder() opened.
//
// OpenFolder(path, status, use): opens the folder at `path` as the
//   installation folder: links in `path` itself are followed (it is the
//   caller's own argument), and the folder is its own boundary. `path` may
//   end in kPathSeparator.
//   *status (when given) is kOk, kMissing or kUnreadable (also for a path
//   that is not a folder).
//
// OpenSubfolder(parent, name, status, use): opens the entry `name` of
//   `parent` as a folder under the link rule, for `use`; the result has the
//   boundary of `parent` and keeps a handle of `parent` and `name`.
//   *status: kOk, kMissing, kLinkRefused, kNotRegularFile (not a folder)
//   or kUnreadable.
//
// StillAtItsName(folder): whether `folder` is still the folder that its
//   name in its parent leads to now, under the link rule (the same file
//   identity), so that a save into it lands inside the installation. True
//   for a folder OpenFolder() opened; false for one that is not open, and
//   when the name now leads to another folder, to nothing, or through a
//   refused link.
//
// ListXmlEntries(folder): the names (name and extension only) of the
//   entries of `folder` whose name ends in ".xml", ASCII letters compared
//   without regard to case, entries of every kind (folders, links, FIFOs
//   included), never "." or "..". A folder that is not open or cannot be
//   read gives no names. On POSIX in byte order of the names; on Windows in
//   the order the directory search yields them. Never follows a link and
//   never opens an entry.
//
// EntryExists(folder, name): whether `folder` holds an entry of exactly
//   that name (under the file system's own rules for comparing names), of
//   any kind; a link counts as an entry whatever it leads to.
//
// ReadEntry(folder, name, bytes, identity): reads the whole regular file
//   that the entry `name` of `folder` is (or that a link followed under the
//   rule leads to) into *bytes, stores its identity in *identity and
//   returns kOk. The entry is never opened in a way that can wait: a FIFO,
//   a device, a socket or a folder is refused (kNotRegularFile) without
//   being opened for reading (O_PATH, then a re-open of that same file on
//   POSIX; on Windows no handle with read access is asked for before the
//   file is known to be a regular disk file). A file larger than
//   kMaxTemplateBytes is refused (kTooLarge) without being read, as is one
//   that grows past it while being read. Other results: kMissing,
//   kLinkRefused, kUnreadable (any other failure). On every result but
//   kOk, *bytes and *identity are unspecified.
//
// kMaxLinks: the most links one way follows, as many as Linux follows in
//   one path.
//
// kMaxTemplateBytes: the largest template read, 16 MiB (parameter
//   templates are a few kilobytes; the XML tree of one takes several
//   times its size in memory).
#ifndef VELMORA_PLATFORM_FOLDER_H
#define VELMORA_PLATFORM_FOLDER_H

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/unique_handle.h"

struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t file[2] = {0, 0};
};

inline bool operator==(const FileIdentity& a, const FileIdentity& b) {
  return a.volume == b.volume && a.file[0] == b.file[0] && a.file[1] == b.file[1];
}

inline bool operator!=(const FileIdentity& a, const FileIdentity& b) { return !(a == b); }

enum class EntryStatus { kOk, kMissing, kLinkRefused, kNotRegularFile, kTooLarge, kUnreadable };

enum class EntryUse { kRead, kReadAndWrite };

constexpr std::uint64_t kMaxTemplateBytes = 16u << 20;

constexpr int kMaxLinks = 40;

// The handle of a Folder: a file descriptor on POSIX, a HANDLE on Windows,
// held as an integer; Close() is folder-posix.cpp's or folder-win32.cpp's.
struct FolderHandleCloser {
  using Value = std::intptr_t;
  static constexpr Value kNone = -1;
  static bool IsOpen(Value handle) { return handle != kNone; }
  static void Close(Value handle);
};

class Folder {
 public:
  Folder() = default;
  Folder(std::intptr_t openHandle, std::wstring openedPath, std::wstring installationPath,
         EntryUse entryUse = EntryUse::kReadAndWrite)
      : handle(openHandle),
        path(std::move(openedPath)),
        boundary(std::move(installationPath)),
        use(entryUse) {}

  bool IsOpen() const { return handle.IsOpen(); }
  std::intptr_t Handle() const { return handle.Get(); }
  const std::wstring& Path() const { return path; }
  const std::wstring& Boundary() const { return boundary; }
  EntryUse Use() const { return use; }
  const Folder* Parent() const { return parent.get(); }
  const std::wstring& NameInParent() const { return nameInParent; }

  // Records where OpenSubfolder() found this folder.
  void SetOrigin(std::unique_ptr<Folder> parentFolder, std::wstring name) {
    parent = std::move(parentFolder);
    nameInParent = std::move(name);
  }

 private:
  UniqueHandleOf<FolderHandleCloser> handle;
  std::wstring path;
  std::wstring boundary;
  EntryUse use = EntryUse::kReadAndWrite;
  std::unique_ptr<Folder> parent;
  std::wstring nameInParent;
};

Folder OpenFolder(const std::wstring& path, EntryStatus* status = nullptr,
                  EntryUse use = EntryUse::kReadAndWrite);

Folder OpenSubfolder(const Folder& parent, const std::wstring& name,
                     EntryStatus* status = nullptr, EntryUse use = EntryUse::kReadAndWrite);

bool StillAtItsName(const Folder& folder);

std::vector<std::wstring> ListXmlEntries(const Folder& folder);

bool EntryExists(const Folder& folder, const std::wstring& name);

EntryStatus ReadEntry(const Folder& folder, const std::wstring& name, std::string* bytes,
                      FileIdentity* identity);

#endif  // VELMORA_PLATFORM_FOLDER_H
