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
#include "c_time_text.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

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
