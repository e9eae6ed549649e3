/*
** c_locale_strftime(): contract in c_locale_strftime.h.  The text is built
** in a std::string, conversion by conversion, and copied into the buffer
** when it fits.
*/
#include "c_locale_strftime.h"

#include <cstring>

namespace tessarin {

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

/* The value in decimal, at least width characters wide, as printf()'s
   "%0*lld" (pad '0': zeros after the sign) or "%*lld" (pad ' ') writes it. */
void put_number(std::string &out, long long value, int width, char pad) {
  char digits[24];
  int n = 0;
  unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                           : static_cast<unsigned long long>(value);
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  const int length = n + (value < 0 ? 1 : 0);
  if (pad != '0') out.append(width > length ? static_cast<std::size_t>(width - length) : 0, pad);
  if (value < 0) out += '-';
  if (pad == '0') out.append(width > length ? static_cast<std::size_t>(width - length) : 0, '0');
  while (n > 0) out += digits[--n];
}

bool is_leap(long long year) {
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
void iso_week(const std::tm &t, long long *year, int *days) {
  *year = t.tm_year + 1900LL;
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

void put_utc_offset(std::string &out, long minutes_east) {
  out += minutes_east < 0 ? '-' : '+';
  const long long minutes = minutes_east < 0 ? -static_cast<long long>(minutes_east) : minutes_east;
  put_number(out, minutes / 60, 2, '0');
  put_number(out, minutes % 60, 2, '0');
}

void put_format(std::string &out, const char *format, const std::tm &t, const RecordZone &zone);

void put_conversion(std::string &out, char c, const std::tm &t, const RecordZone &zone) {
  const long long year = t.tm_year + 1900LL;
  const int hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
  switch (c) {
    case 'a': out.append(day_name(t), 3); break;
    case 'A': out += day_name(t); break;
    case 'b':
    case 'h': out.append(month_name(t), 3); break;
    case 'B': out += month_name(t); break;
    case 'C': put_number(out, year / 100 - (year % 100 < 0 ? 1 : 0), 1, '0'); break;
    case 'd': put_number(out, t.tm_mday, 2, '0'); break;
    case 'D': put_format(out, "%m/%d/%y", t, zone); break;
    case 'e': put_number(out, t.tm_mday, 2, ' '); break;
    case 'F': put_format(out, "%Y-%m-%d", t, zone); break;
    case 'g':
    case 'G':
    case 'V': {
      long long iso_year = 0;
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
    case 'r': put_format(out, "%I:%M:%S %p", t, zone); break;
    case 'R': put_format(out, "%H:%M", t, zone); break;
    case 'S': put_number(out, t.tm_sec, 2, '0'); break;
    case 't': out += '\t'; break;
    case 'T': put_format(out, "%H:%M:%S", t, zone); break;
    case 'u': put_number(out, t.tm_wday == 0 ? 7 : t.tm_wday, 1, '0'); break;
    case 'U': put_number(out, (t.tm_yday + 7 - t.tm_wday) / 7, 2, '0'); break;
    case 'w': put_number(out, t.tm_wday, 1, '0'); break;
    case 'W': put_number(out, (t.tm_yday + 7 - (t.tm_wday + 6) % 7) / 7, 2, '0'); break;
    case 'y': put_number(out, (year % 100 + 100) % 100, 2, '0'); break;
    case 'Y': put_number(out, year, 1, '0'); break;
    case '%': out += '%'; break;
    case 'z': put_utc_offset(out, zone.minutes_east(t)); break;
    case 'Z': zone.append_name(out, t); break;
    case 'c': put_format(out, "%m/%d/%y %H:%M:%S", t, zone); break;
    case 'x': put_format(out, "%m/%d/%y", t, zone); break;
    case 'X': put_format(out, "%H:%M:%S", t, zone); break;
    default:
      out += '%';
      out += c;
      break;
  }
}

/* The text of a whole format; the composite conversions are written as
   the formats they stand for. */
void put_format(std::string &out, const char *format, const std::tm &t, const RecordZone &zone) {
  for (const char *p = format; *p != '\0'; ++p) {
    if (*p != '%') {
      out += *p;
    } else if (p[1] == '\0') {
      out += '%';
    } else {
      put_conversion(out, *++p, t, zone);
    }
  }
}

}  // namespace

std::size_t c_locale_strftime(char *buffer, std::size_t size, const char *format,
                              const std::tm &record, const RecordZone &zone) {
  std::string out;
  put_format(out, format, record, zone);
  if (out.size() >= size) return 0;
  std::memcpy(buffer, out.data(), out.size());
  buffer[out.size()] = '\0';
  return out.size();
}

}  // namespace tessarin
