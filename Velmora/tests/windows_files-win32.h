// Paths and symbolic links for the Windows tests.
//
// WindowsPath(path): a test's path ("/" separators, ASCII) as the wide
// path a Windows user writes, with "\\" separators.
//
// MakeFileLink(link, target): makes `link` a symbolic link to the file
// `target` (unprivileged where the system allows it, as with developer
// mode) and returns true when `link` is then a reparse point. Wine's
// CreateSymbolicLinkW reports success and makes nothing, and Windows
// without developer mode or the right to make links refuses: the caller
// then skips its test.
//
// GiveToGuests(path): makes the Guests group the owner of the file or link
// at `path` (of the link itself, not of its target) and returns true when
// it then is. Giving a file away needs SeRestorePrivilege, which
// administrators hold and this enables; Wine accepts the call and keeps
// no owner: false there.
//
// OwnerOf(path): the owner of the file at `path` (not through a link) as
// SDDL ("S-1-5-32-546"), empty when it cannot be read.
#ifndef VELMORA_TESTS_WINDOWS_FILES_WIN32_H
#define VELMORA_TESTS_WINDOWS_FILES_WIN32_H

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <string>

#include "test_support.h"

inline std::wstring WindowsPath(const std::string& path) {
  std::wstring wide = Wide(path);
  for (wchar_t& c : wide)
    if (c == L'/') c = L'\\';
  return wide;
}

inline bool MakeFileLink(const std::wstring& link, const std::wstring& target) {
  const DWORD kAllowUnprivileged = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
  if (!CreateSymbolicLinkW(link.c_str(), target.c_str(), kAllowUnprivileged) &&
      !CreateSymbolicLinkW(link.c_str(), target.c_str(), 0))
    return false;
  const DWORD attributes = GetFileAttributesW(link.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

inline std::wstring OwnerOf(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), READ_CONTROL, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::wstring();
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  LPWSTR text = nullptr;
  std::wstring sid;
  if (GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                      &descriptor) == ERROR_SUCCESS &&
      ConvertSidToStringSidW(owner, &text))
    sid = text;
  LocalFree(text);
  LocalFree(descriptor);
  CloseHandle(file);
  return sid;
}

inline bool GiveToGuests(const std::wstring& path) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES, &token)) return false;
  TOKEN_PRIVILEGES restore{};
  restore.PrivilegeCount = 1;
  restore.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  LookupPrivilegeValueW(nullptr, L"SeRestorePrivilege", &restore.Privileges[0].Luid);
  AdjustTokenPrivileges(token, FALSE, &restore, 0, nullptr, nullptr);
  CloseHandle(token);
  HANDLE file = CreateFileW(path.c_str(), WRITE_OWNER, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  unsigned char sid[SECURITY_MAX_SID_SIZE];
  DWORD size = sizeof sid;
  const bool set = CreateWellKnownSid(WinBuiltinGuestsSid, nullptr, sid, &size) &&
                   SetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, sid, nullptr, nullptr,
                                   nullptr) == ERROR_SUCCESS;
  CloseHandle(file);
  return set && OwnerOf(path) == L"S-1-5-32-546";
}

#endif  // VELMORA_TESTS_WINDOWS_FILES_WIN32_H
