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
#ifndef VELMORA_TESTS_WINDOWS_FILES_WIN32_H
#define VELMORA_TESTS_WINDOWS_FILES_WIN32_H

#include <windows.h>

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

#endif  // VELMORA_TESTS_WINDOWS_FILES_WIN32_H
