/*
** wide_file_name() and local_file_path() (local_file_path-win32.h): which
** names file_validate opens on Windows, decided on the name alone.
*/
#include "local_file_path-win32.h"

#include "utf16-win32.h"

#include <climits>
#include <cstring>

namespace tessarin {

namespace {

// The longest path the wide file functions take (with the \\?\ form).
const DWORD kLongestPath = 32767;

bool is_separator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool is_ascii_letter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

// \\host\share, //host/share, \\?\..., \\.\...: never a plain local file.
bool starts_with_two_separators(const std::wstring &name) {
  return name.size() >= 2 && is_separator(name[0]) && is_separator(name[1]);
}

// Wildcards and the characters no file name may hold; '?' also stands
// for the \??\ prefix of the system's own object names.
bool holds_forbidden_character(const std::wstring &name) {
  return name.find_first_of(L"?*<>\"|") != std::wstring::npos;
}

// X:\ and what follows, as GetFullPathNameW writes a path on a drive.
bool is_drive_absolute(const std::wstring &path) {
  return path.size() >= 3 && is_ascii_letter(path[0]) && path[1] == L':' && path[2] == L'\\';
}

std::wstring full_path_of(const std::wstring &name) {
  const DWORD size = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (size == 0 || size > kLongestPath + 1) return std::wstring();
  std::wstring full(size, L'\0');
  const DWORD written = GetFullPathNameW(name.c_str(), size, &full[0], nullptr);
  // A relative name met another current folder between the two calls.
  if (written == 0 || written >= size) return std::wstring();
  full.resize(written);
  return full;
}

bool is_device_digit(wchar_t c) {
  return (c >= L'1' && c <= L'9') || c == L'\u00B9' || c == L'\u00B2' || c == L'\u00B3';
}

// A folder or file name that the system takes as a device whatever its
// folder: the part before its first dot or colon, trailing spaces left
// out, is one of the reserved names (letters in either case).
bool is_reserved_device_name(const std::wstring &component) {
  std::wstring base = component.substr(0, component.find_first_of(L".:"));
  while (!base.empty() && base.back() == L' ') base.pop_back();
  for (wchar_t &c : base)
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  static const wchar_t *const kDevices[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
  for (const wchar_t *device : kDevices)
    if (base == device) return true;
  return base.size() == 4 && (base.compare(0, 3, L"COM") == 0 || base.compare(0, 3, L"LPT") == 0) &&
         is_device_digit(base[3]);
}

bool names_a_device_in_any_folder(const std::wstring &path) {
  std::size_t start = 3;  // after X:\ .
  while (start < path.size()) {
    std::size_t end = path.find(L'\\', start);
    if (end == std::wstring::npos) end = path.size();
    if (is_reserved_device_name(path.substr(start, end - start))) return true;
    start = end + 1;
  }
  return false;
}

bool is_remote_drive(const std::wstring &path, DriveTypeOf drive_type) {
  const wchar_t root[] = {path[0], L':', L'\\', L'\0'};
  return drive_type(root) == DRIVE_REMOTE;
}

}  // namespace

bool wide_file_name(const char *name, std::wstring *wide) {
  wide->clear();
  const std::size_t length = std::strlen(name);
  if (length == 0 || length > static_cast<std::size_t>(INT_MAX)) return false;
  if (utf8_to_utf16(name, length, wide)) return true;
  // Not UTF-8: the bytes as CreateFileA would read them.
  const int bytes = static_cast<int>(length);
  const int units = MultiByteToWideChar(CP_ACP, 0, name, bytes, nullptr, 0);
  if (units <= 0) return false;
  wide->resize(static_cast<std::size_t>(units));
  if (MultiByteToWideChar(CP_ACP, 0, name, bytes, &(*wide)[0], units) != units) {
    wide->clear();
    return false;
  }
  return true;
}

std::wstring local_file_path(const std::wstring &name, DriveTypeOf drive_type) {
  if (name.empty() || starts_with_two_separators(name) || holds_forbidden_character(name))
    return std::wstring();
  const std::wstring full = full_path_of(name);
  if (!is_drive_absolute(full) || holds_forbidden_character(full) ||
      names_a_device_in_any_folder(full) || is_remote_drive(full, drive_type))
    return std::wstring();
  return full;
}

}  // namespace tessarin
