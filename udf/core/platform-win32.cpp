/*
** The platform layer of platform.h on Windows.  Each section opens with
** what its part does on this system.
*/
#define PCRE2_CODE_UNIT_WIDTH 8

#include "platform.h"

#include "regex_char_tables.h"

#include <windows.h>

#include <climits>
#include <clocale>
#include <cstdio>
#include <cstring>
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
** are converted to the ANSI code page of that locale, the encoding in
** which the user's default C locale writes its texts; a character that
** code page lacks becomes its best-fit character, as the C runtime's own
** conversion gives it.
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


std::string in_code_page(const wchar_t *text, UINT code_page) {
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

bool read_user_numeric(NumericConventions *conventions) {
  wchar_t decimal[16], thousands[16], grouping[32];
  if (!user_info(LOCALE_SDECIMAL, decimal, 16) || !user_info(LOCALE_STHOUSAND, thousands, 16) ||
      !user_info(LOCALE_SGROUPING, grouping, 32))
    return false;
  const UINT code_page = user_ansi_code_page();
  NumericConventions read;
  read.decimal_point = in_code_page(decimal, code_page);
  if (read.decimal_point.empty()) read.decimal_point = ".";
  read.thousands_sep = in_code_page(thousands, code_page);
  read.grouping = c_grouping(grouping);
  *conventions = read;
  return true;
}

/*
** UserCtype on Windows: the user's default locale (LOCALE_NAME_USER_DEFAULT)
** and its ANSI code page, the encoding in which the user's default C locale
** reads texts.  Characters are converted one at a time with
** MultiByteToWideChar (invalid bytes refused), so that only the characters
** within the limit are judged, and mapped to upper case with LCMapStringEx
** under the linguistic rules of that locale.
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

bool UserCtype::upper_wide(const char *text, wchar_t *buffer, std::size_t limit) const {
  const UINT code_page = locale_->code_page;
  const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
  const unsigned char *const end = p + std::strlen(text);
  std::size_t converted = 0;
  while (p < end && converted < limit) {
    const std::size_t length = character_length(code_page, p, end);
    if (length == 0) return false;
    wchar_t units[2];
    const int n = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS,
                                      reinterpret_cast<const char *>(p),
                                      static_cast<int>(length), units, 2);
    if (n <= 0) return false;
    for (int i = 0; i < n && converted < limit; ++i) buffer[converted++] = units[i];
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
** strftime_in_c_locale() on Windows.  The C runtime of the system
** (msvcrt.dll) has no strftime_l and knows none of the conversions that
** C99 added, and its names follow the process-wide locale; so every
** conversion whose "C" locale text the C standard defines is written here,
** from the fields of the record alone:
**
**   a A b B h p        English names and AM/PM
**   C d D e F H I j m M n r R S t T u U w W y Y %
**   g G V              the ISO 8601 week-based year and week
**
** Years are written as plain decimal numbers (%Y of the year 1 is "1", %C
** of it "0"), the forms the GNU C library gives, so that both platforms
** answer alike over the whole timestamp range.  %z, which the runtime
** writes as a zone name, is the C standard's offset from UTC ("+0100") of
** the local time zone, standard or daylight time by the record's
** daylight-saving flag.  Of the conversions whose text the C standard
** leaves to the C library, %c %x %X take the forms of the Microsoft C
** runtime's "C" locale ("02/29/24 13:05:09", "02/29/24", "13:05:09"),
** written here so that a changed process locale never reaches them; %Z,
** the local zone's name, is written by the runtime's strftime().
*/

namespace {

const char *const kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                             "Thursday", "Friday", "Saturday"};
const char *const kMonths[] = {"January", "February", "March",     "April",
                               "May",     "June",     "July",      "August",
                               "September", "October", "November", "December"};

const char *day_name(const std::tm &t) {
  return t.tm_wday >= 0 && t.tm_wday <= 6 ? kDays[t.tm_wday] : "?";
}

const char *month_name(const std::tm &t) {
  return t.tm_mon >= 0 && t.tm_mon <= 11 ? kMonths[t.tm_mon] : "?";
}

void put_number(std::string &out, long value, int width, char pad) {
  char digits[32];
  std::snprintf(digits, sizeof digits, pad == '0' ? "%0*ld" : "%*ld", width, value);
  out += digits;
}

bool is_leap(long year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

/* Days from the Monday that starts the first ISO week of the year of a
   day of the year (yday) and weekday (wday) to that day; negative when the
   day lies in the last week of the year before. */
int iso_week_days(int yday, int wday) {
  const int big_enough_multiple_of_7 = (366 / 7 + 2) * 7;
  return yday - (yday - wday + 4 + big_enough_multiple_of_7) % 7 + 3;
}

/* The ISO 8601 week-based year and the day count of iso_week_days(). */
void iso_week(const std::tm &t, long *year, int *days) {
  *year = t.tm_year + 1900L;
  *days = iso_week_days(t.tm_yday, t.tm_wday);
  if (*days < 0) {
    --*year;
    *days = iso_week_days(t.tm_yday + (is_leap(*year) ? 366 : 365), t.tm_wday);
  } else {
    const int next = iso_week_days(t.tm_yday - (is_leap(*year) ? 366 : 365), t.tm_wday);
    if (next >= 0) {
      ++*year;
      *days = next;
    }
  }
}

void put_utc_offset(std::string &out, const std::tm &t) {
  TIME_ZONE_INFORMATION zone;
  long bias = 0;  // minutes west of UTC
  if (GetTimeZoneInformation(&zone) != TIME_ZONE_ID_INVALID)
    bias = zone.Bias + (t.tm_isdst > 0 ? zone.DaylightBias : zone.StandardBias);
  const long east = -bias;
  out += east < 0 ? '-' : '+';
  const long minutes = east < 0 ? -east : east;
  put_number(out, minutes / 60, 2, '0');
  put_number(out, minutes % 60, 2, '0');
}

void put_runtime(std::string &out, char conversion, const std::tm &t) {
  const char format[3] = {'%', conversion, '\0'};
  char text[256];
  const std::size_t n = std::strftime(text, sizeof text, format, &t);
  out.append(text, n);
}

void put_conversion(std::string &out, char c, const std::tm &t) {
  const long year = t.tm_year + 1900L;
  const int hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
  switch (c) {
    case 'a': out.append(day_name(t), 3); break;
    case 'A': out += day_name(t); break;
    case 'b':
    case 'h': out.append(month_name(t), 3); break;
    case 'B': out += month_name(t); break;
    case 'C': put_number(out, year / 100, 1, '0'); break;
    case 'd': put_number(out, t.tm_mday, 2, '0'); break;
    case 'D':
      put_conversion(out, 'm', t);
      out += '/';
      put_conversion(out, 'd', t);
      out += '/';
      put_conversion(out, 'y', t);
      break;
    case 'e': put_number(out, t.tm_mday, 2, ' '); break;
    case 'F':
      put_conversion(out, 'Y', t);
      out += '-';
      put_conversion(out, 'm', t);
      out += '-';
      put_conversion(out, 'd', t);
      break;
    case 'g':
    case 'G':
    case 'V': {
      long iso_year = 0;
      int days = 0;
      iso_week(t, &iso_year, &days);
      if (c == 'G') put_number(out, iso_year, 1, '0');
      else if (c == 'g') put_number(out, (iso_year % 100 + 100) % 100, 2, '0');
      else put_number(out, days / 7 + 1, 2, '0');
      break;
    }
    case 'H': put_number(out, t.tm_hour, 2, '0'); break;
    case 'I': put_number(out, hour12, 2, '0'); break;
    case 'j': put_number(out, t.tm_yday + 1, 3, '0'); break;
    case 'm': put_number(out, t.tm_mon + 1, 2, '0'); break;
    case 'M': put_number(out, t.tm_min, 2, '0'); break;
    case 'n': out += '\n'; break;
    case 'p': out += t.tm_hour < 12 ? "AM" : "PM"; break;
    case 'r':
      put_conversion(out, 'I', t);
      out += ':';
      put_conversion(out, 'M', t);
      out += ':';
      put_conversion(out, 'S', t);
      out += ' ';
      put_conversion(out, 'p', t);
      break;
    case 'R':
      put_conversion(out, 'H', t);
      out += ':';
      put_conversion(out, 'M', t);
      break;
    case 'S': put_number(out, t.tm_sec, 2, '0'); break;
    case 't': out += '\t'; break;
    case 'T':
      put_conversion(out, 'R', t);
      out += ':';
      put_conversion(out, 'S', t);
      break;
    case 'u': put_number(out, t.tm_wday == 0 ? 7 : t.tm_wday, 1, '0'); break;
    case 'U': put_number(out, (t.tm_yday + 7 - t.tm_wday) / 7, 2, '0'); break;
    case 'w': put_number(out, t.tm_wday, 1, '0'); break;
    case 'W': put_number(out, (t.tm_yday + 7 - (t.tm_wday + 6) % 7) / 7, 2, '0'); break;
    case 'y': put_number(out, (year % 100 + 100) % 100, 2, '0'); break;
    case 'Y': put_number(out, year, 1, '0'); break;
    case '%': out += '%'; break;
    case 'z': put_utc_offset(out, t); break;
    case 'c':
      put_conversion(out, 'x', t);
      out += ' ';
      put_conversion(out, 'X', t);
      break;
    case 'x': put_conversion(out, 'D', t); break;
    case 'X': put_conversion(out, 'T', t); break;
    case 'Z': put_runtime(out, c, t); break;
    default:
      // Refused before this point; copied as it stands.
      out += '%';
      out += c;
      break;
  }
}

}  // namespace

std::size_t strftime_in_c_locale(char *buffer, std::size_t size,
                                 const char *format, const std::tm &record) {
  std::string out;
  for (const char *p = format; *p != '\0'; ++p) {
    if (*p != '%') {
      out += *p;
    } else if (p[1] == '\0') {
      out += '%';
    } else {
      put_conversion(out, *++p, record);
    }
  }
  if (out.size() >= size) return 0;
  std::memcpy(buffer, out.data(), out.size());
  buffer[out.size()] = '\0';
  return out.size();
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
** can_open_for_reading() on Windows: _sopen_s() for reading in text mode
** with _SH_DENYNO, the opening an input file stream makes, so that the
** open never keeps another process from reading or writing the file; the
** descriptor is closed at once.  A folder cannot be opened this way and
** gives false.  _O_NOINHERIT keeps the descriptor out of any child process.
*/

bool can_open_for_reading(const char *path) {
  int fd = -1;
  if (_sopen_s(&fd, path, _O_RDONLY | _O_TEXT | _O_NOINHERIT, _SH_DENYNO, _S_IREAD) != 0)
    return false;
  _close(fd);
  return true;
}

}  // namespace tessarin
