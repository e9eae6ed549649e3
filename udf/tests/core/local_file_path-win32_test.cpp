// Which names file_validate opens on Windows (local_file_path-win32.h):
// the wide path it would open, or none.  The refused forms themselves are
// rows of file_validate_test.cpp; here the path of the names it opens, the
// drive type (with a stand-in for a mapped network drive, which Wine has
// not) and the reading of the name's bytes.
#include "local_file_path-win32.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

std::wstring full_path(const wchar_t *name) {
  wchar_t buffer[MAX_PATH];
  const DWORD n = GetFullPathNameW(name, MAX_PATH, buffer, nullptr);
  return std::wstring(buffer, n < MAX_PATH ? n : 0);
}

TEST(LocalFilePath, LocalNamesGiveTheirFullPath) {
  for (const wchar_t *name : {L"relative.txt", L"sub\\..\\x.txt", L"C:/data/x.txt", L"C:\\data\\x.txt.",
                              L"C:\\data\\Gr\u00F6\u00DFe.txt", L"C:\\data\\file.txt:stream",
                              L"C:\\com10\\lpt0.txt", L"\\data\\x"}) {
    const std::wstring expected = full_path(name);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(expected, tessarin::local_file_path(name));
  }
  EXPECT_EQ(L"C:\\data\\x.txt", tessarin::local_file_path(L"C:/data/x.txt"));
}

std::wstring asked_root;
UINT WINAPI remote_drive_r(LPCWSTR root) {
  asked_root = root;
  return (root[0] == L'R' || root[0] == L'r') ? DRIVE_REMOTE : DRIVE_FIXED;
}

TEST(LocalFilePath, RemoteDrivesAreRefused) {
  EXPECT_EQ(L"", tessarin::local_file_path(L"R:\\share\\x.txt", remote_drive_r));
  EXPECT_EQ(L"R:\\", asked_root);
  EXPECT_EQ(L"", tessarin::local_file_path(L"r:x.txt", remote_drive_r));
  EXPECT_EQ(L"", tessarin::local_file_path(L"R:", remote_drive_r));
  EXPECT_EQ(L"C:\\x.txt", tessarin::local_file_path(L"C:\\x.txt", remote_drive_r));
  EXPECT_EQ(L"C:\\", asked_root);
}

TEST(LocalFilePath, NamesAreReadAsUtf8OrInTheAnsiCodePage) {
  std::wstring wide;
  ASSERT_TRUE(tessarin::wide_file_name("C:\\Gr\xC3\xB6\xC3\x9F" "e \xD0\xA4\xF0\x9F\x98\x80.txt", &wide));
  EXPECT_EQ(L"C:\\Gr\u00F6\u00DFe \u0424\U0001F600.txt", wide);
  // Not UTF-8: the bytes of the ANSI code page.
  const char *bytes = "C:\\Gr\xF6\xDF" "e.txt";
  wchar_t expected[32];
  const int n = MultiByteToWideChar(CP_ACP, 0, bytes, -1, expected, 32);
  ASSERT_GT(n, 1);
  ASSERT_TRUE(tessarin::wide_file_name(bytes, &wide));
  EXPECT_EQ(std::wstring(expected, static_cast<std::size_t>(n - 1)), wide);
  if (GetACP() == 1252) {
    EXPECT_EQ(L"C:\\Gr\u00F6\u00DFe.txt", wide);
  }
  EXPECT_FALSE(tessarin::wide_file_name("", &wide));
  EXPECT_TRUE(wide.empty());
}

}  // namespace
