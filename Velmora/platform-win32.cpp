// Windows implementation of platform.h, on the wide-character system calls.
#include "platform.h"

#include <share.h>
#include <time.h>
#include <windows.h>

#include <cwchar>

LocalTime CurrentLocalTime() {
  __time64_t now = 0;
  _time64(&now);
  const struct tm* fields = _localtime64(&now);
  // When the conversion fails, a fixed fallback time is returned instead of nothing.
  if (fields == nullptr) return LocalTime{1, 1, 1970, 0, 0, 0};
  // tm_mon counts from 0 and tm_year from 1900, hence the adjustments.
  return LocalTime{fields->tm_mday, fields->tm_mon + 1, fields->tm_year + 1900,
                   fields->tm_hour, fields->tm_min,     fields->tm_sec};
}

void HideConsoleWindow() {
  HWND console = GetConsoleWindow();
  if (console != nullptr) ShowWindow(console, SW_HIDE);
}

std::vector<std::wstring> ListXmlEntries(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  // The pattern is appended directly to folder, so folder must already end in a separator.
  HANDLE search = FindFirstFileW((folder + L"*.xml").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

bool EntryExists(const std::wstring& path) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}

bool ReadWholeFile(const std::wstring& path, std::string* bytes) {
  // Sharing read and write lets other processes keep the file open, even for writing, while it is
  // read.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bytes->clear();
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    // On a failed read the function returns false, and *bytes may still hold what was read before
    // the failure.
    if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
      CloseHandle(file);
      return false;
    }
    if (got == 0) break;
    bytes->append(buffer, got);
  }
  CloseHandle(file);
  return true;
}

std::FILE* OpenSharedForWriting(const std::wstring& path) {
  // _SH_DENYNO puts no sharing restriction on other openers; "wb" creates the file or truncates an
  // existing one.
  return _wfsopen(path.c_str(), L"wb", _SH_DENYNO);
}
