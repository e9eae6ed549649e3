/*
** The platform layer of platform.h on Windows.  Each section opens with
** what its part does on this system.
*/
#define PCRE2_CODE_UNIT_WIDTH 8

#include "platform.h"

#include "c_locale_strftime.h"
#include "local_file_path-win32.h"
#include "regex_char_tables.h"
#include "utf16-win32.h"

#include <windows.h>

#include <climits>
#include <clocale>
#include <cstring>
#include <cwchar>
#include <fcntl.h>
#include <io.h>
#include <locale.h>
#include <locale>
#include <pcre2.h>
#include <share.h>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>

namespace tessarin {

/*
** Windows: the ANSI code page of the user's default locale
** (LOCALE_NAME_USER_DEFAULT), the encoding in which the user's default C
** locale reads and writes texts; the system's ANSI code page when the
** locale names none.  Shared by the -win32 units that follow that locale.
*/

inline UINT user_ansi_code_page() {
  DWORD code_page = 0;
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT,
                      LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                      reinterpret_cast<LPWSTR>(&code_page),
                      sizeof code_page / sizeof(wchar_t)) <= 0 ||
      code_page == 0)
    return CP_ACP;
  return code_page;
}

/*
** classic_atof() on Windows: _atof_l() with a "C" locale object made for
** the call.
*/

double classic_atof(const char *text) {
  _locale_t c_locale = _create_locale(LC_ALL, "C");
  if (c_locale == nullptr) return 0.0;
  const double value = _atof_l(text, c_locale);
  _free_locale(c_locale);
  return value;
}

double classic_strtod(const char *text, std::size_t *used) {
  *used = 0;
  _locale_t c_locale = _create_locale(LC_ALL, "C");
  if (c_locale == nullptr) return 0.0;
  char *end = nullptr;
  const double value = _strtod_l(text, &end, c_locale);
  _free_locale(c_locale);
  *used = static_cast<std::size_t>(end - text);
  return value;
}

/*
** read_user_numeric() on Windows: the decimal separator, group separator
** and grouping of the user's default locale (GetLocaleInfoEx with
** LOCALE_NAME_USER_DEFAULT), read afresh on every call.  The separators
** come in UTF-16 and are converted to UTF-8 (utf16-win32.h), or to the
** ANSI code page of that locale, the encoding in which the user's default
** C locale writes its texts; a character that code page lacks becomes its
** best-fit character, as the C runtime's own conversion gives it.
**
** LOCALE_SGROUPING lists the group sizes from the rightmost group leftwards
** ("3;0", "3;2;0", "3"); a final 0 repeats the size before it.  It becomes
** localeconv()'s form: "3;0" gives "\3" (3 repeating), "3" gives "\3\177"
** (one group of 3, then none), "0" or "" gives no grouping.
*/

namespace {

bool user_info(LCTYPE type, wchar_t *buffer, int size) {
  return GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, size) > 0;
}


std::string in_encoding(const wchar_t *text, TextEncoding encoding) {
  if (encoding == TextEncoding::utf8) return utf16_to_utf8(text, std::wcslen(text));
  const UINT code_page = user_ansi_code_page();
  char bytes[64];
  const int n = WideCharToMultiByte(code_page, 0, text, -1, bytes, sizeof bytes, nullptr, nullptr);
  if (n <= 1) return std::string();
  return std::string(bytes, static_cast<std::size_t>(n - 1));
}

std::string c_grouping(const wchar_t *sizes) {
  std::string grouping;
  bool repeat_last = false;
  for (const wchar_t *p = sizes; *p != L'\0';) {
    if (*p < L'0' || *p > L'9') {
      ++p;
      continue;
    }
    int size = 0;
    while (*p >= L'0' && *p <= L'9') size = size * 10 + (*p++ - L'0');
    if (size == 0) {
      repeat_last = true;
      break;
    }
    grouping += static_cast<char>(size > CHAR_MAX ? CHAR_MAX : size);
  }
  if (!grouping.empty() && !repeat_last) grouping += static_cast<char>(CHAR_MAX);
  return grouping;
}

}  // namespace

bool read_user_numeric(NumericConventions *conventions, TextEncoding encoding) {
  wchar_t decimal[16], thousands[16], grouping[32];
  if (!user_info(LOCALE_SDECIMAL, decimal, 16) || !user_info(LOCALE_STHOUSAND, thousands, 16) ||
      !user_info(LOCALE_SGROUPING, grouping, 32))
    return false;
  NumericConventions read;
  read.decimal_point = in_encoding(decimal, encoding);
  if (read.decimal_point.empty()) read.decimal_point = ".";
  read.thousands_sep = in_encoding(thousands, encoding);
  read.grouping = c_grouping(grouping);
  *conventions = read;
  return true;
}

/*
** UserCtype on Windows: the user's default locale (LOCALE_NAME_USER_DEFAULT)
** and its ANSI code page, the encoding in which the user's default C locale
** reads texts; a UTF-8 text is read as UTF-8 (CP_UTF8) and mapped by the
** same locale.  Characters are converted one at a time with
** MultiByteToWideChar (invalid bytes refused), so that only the characters
** within the limit are judged, and mapped to upper case with LCMapStringEx
** under the linguistic rules of that locale.  The limit counts characters:
** one beyond U+FFFF fills two units of the buffer (a surrogate pair, never
** cut), which holds two units per character (kWideUnitsPerCharacter).
*/

struct UserCtype::Locale {
  UINT code_page;
};

namespace {

/* The length in bytes of the character that starts at p (before end), by
   the lead byte alone: 0 for a byte that starts no character. */
std::size_t character_length(UINT code_page, const unsigned char *p, const unsigned char *end) {
  std::size_t length = 1;
  if (code_page == CP_UTF8) {
    if (*p < 0x80) length = 1;
    else if (*p >= 0xC2 && *p <= 0xDF) length = 2;
    else if (*p >= 0xE0 && *p <= 0xEF) length = 3;
    else if (*p >= 0xF0 && *p <= 0xF4) length = 4;
    else return 0;
  } else if (IsDBCSLeadByteEx(code_page, *p)) {
    length = 2;
  }
  return static_cast<std::size_t>(end - p) >= length ? length : 0;
}

}  // namespace

UserCtype::UserCtype() : locale_(new Locale{user_ansi_code_page()}) {}

UserCtype::~UserCtype() = default;

bool UserCtype::upper_wide(const char *text, TextEncoding encoding, wchar_t *buffer,
                           std::size_t limit) const {
  const UINT code_page = encoding == TextEncoding::utf8 ? CP_UTF8 : locale_->code_page;
  const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
  const unsigned char *const end = p + std::strlen(text);
  std::size_t converted = 0;  // units
  for (std::size_t characters = 0; p < end && characters < limit; ++characters) {
    const std::size_t length = character_length(code_page, p, end);
    if (length == 0) return false;
    wchar_t units[2];
    const int n = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS,
                                      reinterpret_cast<const char *>(p),
                                      static_cast<int>(length), units, 2);
    if (n <= 0) return false;
    for (int i = 0; i < n; ++i) buffer[converted++] = units[i];  // a pair whole
    p += length;
  }
  if (converted == 0) return true;
  // Linguistic case mapping does not work in place.
  const std::wstring source(buffer, converted);
  const int mapped = LCMapStringEx(LOCALE_NAME_USER_DEFAULT, LCMAP_UPPERCASE | LCMAP_LINGUISTIC_CASING,
                                   source.data(), static_cast<int>(converted), buffer,
                                   static_cast<int>(converted), nullptr, nullptr, 0);
  return mapped == static_cast<int>(converted);
}

/*
** strftime_in_c_locale() on Windows: c_locale_strftime() (c_locale_strftime.h)
** writes every conversion, since the C runtime of the system (msvcrt.dll)
** has no strftime_l, knows none of the conversions that C99 added, and
** writes names in the process-wide locale.  The zone is the local time
** zone: %z its offset from UTC, standard or daylight time by the record's
** daylight-saving flag (GetTimeZoneInformation); %Z its name, in UTF-8
** that zone's standard or daylight name (in UTF-16 from
** GetTimeZoneInformation), in the ANSI code page as the runtime's
** strftime() writes it.
*/

namespace {

long local_minutes_east(const std::tm &t) {
  TIME_ZONE_INFORMATION zone;
  long bias = 0;  // minutes west of UTC
  if (GetTimeZoneInformation(&zone) != TIME_ZONE_ID_INVALID)
    bias = zone.Bias + (t.tm_isdst > 0 ? zone.DaylightBias : zone.StandardBias);
  return -bias;
}

void append_local_zone_name(std::string &out, const std::tm &t) {
  char text[256];
  const std::size_t n = std::strftime(text, sizeof text, "%Z", &t);
  out.append(text, n);
}

void append_local_zone_name_utf8(std::string &out, const std::tm &t) {
  TIME_ZONE_INFORMATION zone;
  if (GetTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) return;
  const wchar_t *name = t.tm_isdst > 0 ? zone.DaylightName : zone.StandardName;
  out += utf16_to_utf8(name, wcsnlen(name, sizeof zone.StandardName / sizeof(wchar_t)));
}

const RecordZone kLocalZone = {local_minutes_east, append_local_zone_name};
const RecordZone kLocalZoneUtf8 = {local_minutes_east, append_local_zone_name_utf8};

}  // namespace

std::size_t strftime_in_c_locale(char *buffer, std::size_t size, const char *format,
                                 const std::tm &record, TextEncoding encoding) {
  return c_locale_strftime(buffer, size, format, record,
                           encoding == TextEncoding::utf8 ? kLocalZoneUtf8 : kLocalZone);
}

/*
** thread_cpu_seconds() on Windows: the kernel and user times that
** GetThreadTimes() gives for the calling thread, in 100 ns units.
*/

double thread_cpu_seconds() {
  FILETIME created, exited, kernel, user;
  if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
  auto ticks = [](const FILETIME &t) {
    return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  return static_cast<double>(ticks(kernel) + ticks(user)) * 1e-7;
}

/*
** make_regex_char_tables() on Windows: the calling thread switches to its
** own locale (_configthreadlocale), takes the LC_CTYPE locale of the global
** C++ locale while pcre2_maketables() reads the character classification,
** and restores both its locale and its per-thread setting before returning.
** Where the C runtime has no per-thread locale (_configthreadlocale fails,
** as in msvcrt.dll), the built-in tables are used: the process-wide locale
** is never changed.
*/

const uint8_t *make_regex_char_tables() {
  const std::string name = ctype_name_of_locale_name(std::locale().name());
  if (name.empty()) return nullptr;

  const int previous_mode = _configthreadlocale(_ENABLE_PER_THREAD_LOCALE);
  if (previous_mode == -1) return nullptr;
  const char *current = std::setlocale(LC_CTYPE, nullptr);
  const std::string previous = current != nullptr ? current : "C";
  const uint8_t *tables = nullptr;
  if (std::setlocale(LC_CTYPE, name.c_str()) != nullptr) {
    tables = pcre2_maketables(nullptr);
    std::setlocale(LC_CTYPE, previous.c_str());
  }
  _configthreadlocale(previous_mode);
  return tables;
}

/*
** can_open_for_reading() on Windows: the name in UTF-16 (wide_file_name():
** UTF-8, or the ANSI code page for bytes that are not UTF-8), refused
** without any open unless it names a file on a local drive
** (local_file_path()).  The name is then opened for its attributes alone
** (FILE_READ_ATTRIBUTES), which reads no data, and only a file on a disk
** (GetFileType() FILE_TYPE_DISK: not a pipe, a console, a character
** device; under Wine not a Unix FIFO or device node such as Z:\dev\zero,
** though Wine opens the Unix file for the first open already) is
** opened again for reading, through that handle (ReOpenFile(), the very
** file the name reached), and closed at once.  Both opens share with
** everybody, so that they never keep another process from reading or
** writing the file; the first asks for SECURITY_IDENTIFICATION, which lets
** no server behind the name act as the service's account.  A folder
** cannot be opened this way and gives false; no handle is inherited by
** any child process.
*/

bool can_open_for_reading(const char *path) {
  std::wstring name;
  if (!wide_file_name(path, &name)) return false;
  const std::wstring local = local_file_path(name);
  if (local.empty()) return false;
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  const DWORD identification = SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION;
  HANDLE probe = CreateFileW(local.c_str(), FILE_READ_ATTRIBUTES, share, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL | identification, nullptr);
  if (probe == INVALID_HANDLE_VALUE) return false;
  bool opened = false;
  if (GetFileType(probe) == FILE_TYPE_DISK) {
    // No security flags: they concern a pipe's server, and this is a disk
    // file (ReOpenFile() also takes them for attribute flags and fails).
    HANDLE file = ReOpenFile(probe, GENERIC_READ, share, 0);
    opened = file != INVALID_HANDLE_VALUE;
    if (opened) CloseHandle(file);
  }
  CloseHandle(probe);
  return opened;
}

}  // namespace tessarin
