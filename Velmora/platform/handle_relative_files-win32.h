// The file layer of Windows: every file and folder reached relative to an
// open folder handle, never by a path the system walks again, and the link
// rule of folder.h over it; for folder-win32.cpp, safe_save-win32.cpp and
// platform-win32.cpp.
//
// UniqueHandle: a HANDLE, closed on destruction (unique_handle.h); neither
//   INVALID_HANDLE_VALUE nor nullptr is open.
//
// OpenRelative(folder, name, access, share, disposition, options, status):
//   NtCreateFile of `name` relative to the open handle `folder` (a folder,
//   or a file when `name` is a stream ":name:$DATA"). The name is taken as
//   it is: no separator, "." or ".." is interpreted. *status (when given)
//   receives the NTSTATUS. Not open on failure.
//
// ReachEntry(folder, name, place): finds the entry `name` of `folder`
//   under the link rule of folder.h without asking for read or write
//   access to anything: the entry is opened with FILE_OPEN_REPARSE_POINT
//   and attribute access only. When it is a link (a reparse point whose
//   tag is a name surrogate), its target is taken from the link's own
//   reparse data (never from its name again, so no swap in between counts)
//   and opened in the same way, up to kMaxLinks links. The file reached
//   counts as redirected when it is not the one its link names (its final
//   path differs). On kOk, *place holds the folder that holds the file
//   reached, its name there, a handle of the file (FILE_READ_ATTRIBUTES,
//   READ_CONTROL, SYNCHRONIZE; the file is never a link) and its identity
//   and attributes. Other results: kLinkRefused (the rule), kMissing (no
//   entry `name`), kUnreadable.
//
// ReOpenSame(place, access, share, flags): place.file opened again with
//   `access` (ReOpenFile), checked to be the same file (Wine re-opens by
//   path); not open on failure.
//
// IdentityOf(file): the FileIdentity of an open handle (FILE_ID_INFO, else
//   the volume serial number and 64-bit file index).
//
// IsRegularDiskFile(place): a file of a disk, neither a folder nor any
//   device, pipe or console.
//
// FinalPath(handle): GetFinalPathNameByHandleW of the handle ("\\?\C:\..."),
//   empty when it cannot tell.
//
// RenameRelative(file, folder, name, replace): renames the open `file`
//   (opened with DELETE access) to `name` in the open `folder`, in one
//   step; over an existing entry of that name only when `replace`.
//
// IsNoSuchEntry(status): whether an NTSTATUS of OpenRelative() says the
//   name names nothing (not found, path not found, invalid name).
//
// DeleteByHandle(file): marks the open `file` (DELETE access) for deletion
//   when its last handle closes.
#ifndef VELMORA_PLATFORM_HANDLE_RELATIVE_FILES_WIN32_H
#define VELMORA_PLATFORM_HANDLE_RELATIVE_FILES_WIN32_H

#include <windows.h>

#include <string>

#include "platform/folder.h"
#include "platform/unique_handle.h"

struct HandleCloser {
  using Value = HANDLE;
  static inline const Value kNone = INVALID_HANDLE_VALUE;
  static bool IsOpen(Value handle) { return handle != INVALID_HANDLE_VALUE && handle != nullptr; }
  static void Close(Value handle) { CloseHandle(handle); }
};

using UniqueHandle = UniqueHandleOf<HandleCloser>;

struct EntryPlace {
  UniqueHandle parent;
  std::wstring name;
  UniqueHandle file;
  FileIdentity identity;
  DWORD attributes = 0;
};

UniqueHandle OpenRelative(HANDLE folder, const std::wstring& name, ACCESS_MASK access,
                          ULONG share, ULONG disposition, ULONG options,
                          LONG* status = nullptr);

EntryStatus ReachEntry(const Folder& folder, const std::wstring& name, EntryPlace* place);

UniqueHandle ReOpenSame(const EntryPlace& place, ACCESS_MASK access, DWORD share, DWORD flags);

FileIdentity IdentityOf(HANDLE file);

bool IsRegularDiskFile(const EntryPlace& place);

std::wstring FinalPath(HANDLE handle);

bool RenameRelative(HANDLE file, HANDLE folder, const std::wstring& name, bool replace);

bool IsNoSuchEntry(LONG status);

bool DeleteByHandle(HANDLE file);

#endif  // VELMORA_PLATFORM_HANDLE_RELATIVE_FILES_WIN32_H
