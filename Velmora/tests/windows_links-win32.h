// Symbolic links for the Windows tests of entries that are links.
//
// MakeFileLink(link, target): makes `link` a symbolic link to the file
// `target` (unprivileged where the system allows it, as with developer
// mode) and returns true when `link` is then a reparse point. Wine's
// CreateSymbolicLinkW reports success and makes nothing, and Windows
// without developer mode or the right to make links refuses: the caller
// then skips its test.
#ifndef VELMORA_TESTS_WINDOWS_LINKS_WIN32_H
#define VELMORA_TESTS_WINDOWS_LINKS_WIN32_H

#include <windows.h>

#include <string>

inline bool MakeFileLink(const std::wstring& link, const std::wstring& target) {
  const DWORD kAllowUnprivileged = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
  if (!CreateSymbolicLinkW(link.c_str(), target.c_str(), kAllowUnprivileged) &&
      !CreateSymbolicLinkW(link.c_str(), target.c_str(), 0))
    return false;
  const DWORD attributes = GetFileAttributesW(link.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

#endif  // VELMORA_TESTS_WINDOWS_LINKS_WIN32_H
