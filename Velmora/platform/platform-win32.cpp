// Windows implementation of platform.h, on the wide-character system calls.
// The user's default locale is LOCALE_NAME_USER_DEFAULT; its texts are
// written in that locale's ANSI code page, the encoding in which the user's
// default C locale writes.
#include "platform/platform.h"

#include <fcntl.h>
#include <io.h>
#include <time.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cwchar>

#include "platform/handle_relative_files-win32.h"

namespace {

UINT UserAnsiCodePage() {
  DWORD codePage = 0;
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                      reinterpret_cast<LPWSTR>(&codePage),
                      sizeof codePage / sizeof(wchar_t)) <= 0 ||
      codePage == 0)
    return CP_ACP;
  return codePage;
}

std::wstring UserLocaleInfo(LCTYPE type) {
  wchar_t value[32];
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, value, 32) <= 0) return std::wstring();
  return value;
}

// The group separator as the code page shows it: a character the code page
// lacks becomes its best-fit character there (a narrow no-break space a
// no-break space), as the C runtime's own conversion gives it.
std::wstring ThousandsSeparator(UINT codePage) {
  const std::wstring separator = UserLocaleInfo(LOCALE_STHOUSAND);
  if (separator.empty()) return separator;
  char bytes[32];
  const int n = WideCharToMultiByte(codePage, 0, separator.c_str(), -1, bytes, sizeof bytes,
                                    nullptr, nullptr);
  if (n <= 1) return std::wstring();
  wchar_t back[32];
  const int m = MultiByteToWideChar(codePage, 0, bytes, n, back, 32);
  return m > 1 ? std::wstring(back, static_cast<std::size_t>(m - 1)) : std::wstring();
}

// LOCALE_SGROUPING ("3;0", "3;2;0", "3"): group sizes from the right; a
// final 0 repeats the size before it, otherwise the digits left of the last
// group stay together.
std::vector<int> GroupSizes() {
  const std::wstring sizes = UserLocaleInfo(LOCALE_SGROUPING);
  std::vector<int> groups;
  bool repeatLast = false;
  for (std::size_t i = 0; i < sizes.size();) {
    if (sizes[i] < L'0' || sizes[i] > L'9') {
      ++i;
      continue;
    }
    int size = 0;
    while (i < sizes.size() && sizes[i] >= L'0' && sizes[i] <= L'9') size = size * 10 + (sizes[i++] - L'0');
    if (size == 0) {
      repeatLast = true;
      break;
    }
    groups.push_back(size);
  }
  if (repeatLast && !groups.empty()) groups.push_back(-groups.back());
  return groups;
}


}  // namespace

LocalTime CurrentLocalTime() {
  __time64_t now = 0;
  _time64(&now);
  const struct tm* fields = _localtime64(&now);
  if (fields == nullptr) return LocalTime{1, 1, 1970, 0, 0, 0};
  return LocalTime{fields->tm_mday, fields->tm_mon + 1, fields->tm_year + 1900,
                   fields->tm_hour, fields->tm_min,     fields->tm_sec};
}

void HideConsoleWindow() {
  HWND console = GetConsoleWindow();
  if (console != nullptr) ShowWindow(console, SW_HIDE);
}

namespace {

// The log is opened without following a reparse point and without
// truncating, so that whatever the name leads to is checked before
// anything changes. A link (symbolic link, junction: a name surrogate),
// even a dangling one, is opened as itself and refused; any other reparse
// point (a cloud or deduplicated file) is a file, opened again through its
// file system filter as that same file. Only a regular disk file with no
// second name (a hard link elsewhere) is emptied and used.
UniqueHandle OpenLogFile(const std::wstring& path) {
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
  UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, share, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  FILE_ATTRIBUTE_TAG_INFO tag{};
  if (!file.IsOpen() || !GetFileInformationByHandleEx(file.Get(), FileAttributeTagInfo, &tag, sizeof tag))
    return UniqueHandle();
  if ((tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    if (IsReparseTagNameSurrogate(tag.ReparseTag)) return UniqueHandle();
    const FileIdentity identity = IdentityOf(file.Get());
    file = UniqueHandle(ReOpenFile(file.Get(), GENERIC_WRITE, share, 0));
    if (!file.IsOpen() || IdentityOf(file.Get()) != identity) return UniqueHandle();
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(file.Get()) != FILE_TYPE_DISK || !GetFileInformationByHandle(file.Get(), &info) ||
      info.nNumberOfLinks != 1 || (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0)
    return UniqueHandle();
  return file;
}

}  // namespace

std::FILE* OpenSharedForWriting(const std::wstring& path) {
  UniqueHandle file = OpenLogFile(path);
  if (!file.IsOpen() || !SetEndOfFile(file.Get())) return nullptr;
  const int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(file.Get()), _O_WRONLY | _O_BINARY);
  if (fd < 0) return nullptr;
  file.Release();
  std::FILE* stream = _fdopen(fd, "wb");
  if (stream == nullptr) _close(fd);
  return stream;
}

std::string LogBytes(const std::wstring& text) {
  if (text.empty()) return std::string();
  const UINT codePage = UserAnsiCodePage();
  // Conversions to UTF-8 and UTF-7 take no default character and would
  // write an unpaired surrogate as U+FFFD: make it "?" first.
  const bool takesDefault = codePage != CP_UTF8 && codePage != CP_UTF7;
  std::wstring source = text;
  if (!takesDefault) {
    for (std::size_t i = 0; i < source.size(); ++i) {
      const bool high = source[i] >= 0xD800 && source[i] <= 0xDBFF;
      const bool low = source[i] >= 0xDC00 && source[i] <= 0xDFFF;
      const bool nextLow = i + 1 < source.size() && source[i + 1] >= 0xDC00 && source[i + 1] <= 0xDFFF;
      if (high && nextLow) ++i;
      else if (high || low) source[i] = L'?';
    }
  }
  const int length = static_cast<int>(source.size());
  const DWORD flags = takesDefault ? WC_NO_BEST_FIT_CHARS : 0;
  const char* defaultChar = takesDefault ? "?" : nullptr;
  const int n = WideCharToMultiByte(codePage, flags, source.data(), length, nullptr, 0,
                                    defaultChar, nullptr);
  if (n <= 0) return std::string(source.size(), '?');
  std::string bytes(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(codePage, flags, source.data(), length, &bytes[0], n, defaultChar, nullptr);
  return bytes;
}

std::wstring GroupedNumber(long long number) {
  const bool negative = number < 0;
  unsigned long long magnitude =
      negative ? 0ULL - static_cast<unsigned long long>(number) : static_cast<unsigned long long>(number);
  std::wstring digits;
  do {
    digits.insert(digits.begin(), static_cast<wchar_t>(L'0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);

  const std::wstring separator = ThousandsSeparator(UserAnsiCodePage());
  const std::vector<int> groups = GroupSizes();
  std::wstring grouped;
  if (separator.empty() || groups.empty()) return negative ? L"-" + digits : digits;
  std::size_t end = digits.size();
  std::size_t group = 0;
  for (;;) {
    const std::size_t size = static_cast<std::size_t>(std::abs(groups[group]));
    if (end <= size) {
      grouped.insert(0, digits, 0, end);
      break;
    }
    grouped.insert(0, digits, end - size, size);
    end -= size;
    grouped.insert(0, separator);
    if (group + 1 < groups.size()) {
      ++group;
    } else if (groups[group] > 0) {
      grouped.insert(0, digits, 0, end);
      break;
    }
  }
  return negative ? L"-" + grouped : grouped;
}
