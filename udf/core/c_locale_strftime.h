/*
** c_locale_strftime(buffer, size, format, record, zone) is strftime() in
** the classic "C" locale, written from the fields of the record alone, for
** a C library whose own strftime() cannot give it: the Windows runtime
** (msvcrt.dll) has no strftime_l(), knows none of the conversions that C99
** added, and writes names in the process-wide locale
** (strftime_in_c_locale-win32.cpp).  It reads no locale and no other
** process-wide setting; the time zone, the one thing the record does not
** hold on every system, comes from `zone`.
**
** The conversions, each with the "C" locale text the C standard gives it:
**   a A b B h p        English names and AM/PM
**   C d D e F H I j m M n r R S t T u U w W y Y %
**   g G V              the ISO 8601 week-based year and week
**   z                  the zone's offset from UTC, "+hhmm" or "-hhmm"
**                      (zone.minutes_east)
**   Z                  the zone's name (zone.append_name)
** Years are written as plain decimal numbers, a year before 1 with its
** minus sign: %Y of the year 1 is "1" and %C of it "0"; %C and %y (%g of
** the week-based year) split a year by floor division, so the year -1 is
** century "-1", year "99".  These are the forms the GNU C library gives,
** so that both platforms write the same text for every year.  Of the
** conversions whose text the C standard leaves to the C library, %c %x %X
** take the forms of the Microsoft C runtime's "C" locale
** ("02/29/24 13:05:09", "02/29/24", "13:05:09").  A "%" that ends the
** format is copied; any other character after a "%" is copied with it.
**
** Like strftime(), it returns the number of bytes written before the
** terminating zero, or 0 when the text and its zero do not fit in size
** bytes (or the text is empty).  Throws std::bad_alloc when memory runs
** out.
*/
#ifndef TESSARIN_C_LOCALE_STRFTIME_H
#define TESSARIN_C_LOCALE_STRFTIME_H

#include <cstddef>
#include <ctime>
#include <string>

namespace tessarin {

/* The time zone of a record, for %z and %Z. */
struct RecordZone {
  /* Minutes east of UTC (negative west of it). */
  long (*minutes_east)(const std::tm &record);
  /* Appends the zone's name to out. */
  void (*append_name)(std::string &out, const std::tm &record);
};

std::size_t c_locale_strftime(char *buffer, std::size_t size, const char *format,
                              const std::tm &record, const RecordZone &zone);

}  // namespace tessarin

#endif
