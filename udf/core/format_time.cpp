/*
** format_time_utf8(moment, format) -> text
** format_time(moment, format) -> text
**
** Renders the moment, a calendar time, with a strftime-style format,
** always in the "C" locale (English day and month names, AM/PM).  The
** format ends at its first zero byte.
**
**   - The format is refused when any '%' in it is immediately followed by a
**     character outside the allowed set
**         a A b B c C d D e F g G h H I j m M n p r R S t T u U V w W x X y Y
**         z Z %
**     Every '%' is looked at, the second '%' of a "%%" pair included, so
**     "%%s" is refused while "%%" alone is accepted.  A '%' that is the last
**     character passes.  A refused format gives the text
**     "incorrect time format string" (28 bytes) as an ordinary result.
**   - Otherwise the moment is written as the time-output facet
**     (std::put_time) of a stream imbued with the "C" locale writes it:
**     each conversion as strftime() writes it in that locale, other
**     characters as they are, and a lone "%" at the end of the format
**     dropped.  The text is made by strftime() in a "C" locale object
**     (c_time_text.h).
**   - The moment is the calendar time of the server's timestamp as the
**     interfaces decode it (firebird/calendar_time.h): a record cleared to
**     zero, then filled by the client library's isc_decode_timestamp(), so
**     that tm_isdst, and tm_gmtoff and tm_zone where they exist (which %z
**     and %Z read), are zero, and no fraction of a second is left.  Its
**     fields are written as they stand.
**   - The zone's name (%Z), the one conversion that can write characters
**     beyond ASCII (on Windows the system's name of the local zone, which
**     is in the user's language), is written in UTF-8 by
**     format_time_utf8, and by format_time in the encoding of the user's
**     default locale (on Windows its ANSI code page), the bytes of a
**     declaration without a character set.  On POSIX systems it is the
**     record's zone abbreviation, the same under both.
**   - Memory exhausted is thrown as std::bad_alloc: a cut-off text is
**     never returned.
*/
#include "function_cores.h"

#include "c_time_text.h"

#include <cstring>
#include <ctime>
#include <string>

namespace tessarin {

namespace {

const char kRefusedFormat[] = "incorrect time format string";

bool is_allowed_conversion(char c) {
  static const char kAllowed[] = "aAbBcCdDeFgGhHIjmMnprRStTuUVwWxXyYzZ%";
  return c != '\0' && std::strchr(kAllowed, c) != nullptr;
}

/* True when some '%' is followed by a character outside the allowed set. */
bool format_is_refused(const char *format) {
  for (const char *p = format; *p != '\0'; ++p) {
    if (*p == '%' && p[1] != '\0' && !is_allowed_conversion(p[1])) return true;
  }
  return false;
}

/* The length of the format without a "%" that ends it unpaired, which the
   time-output facet drops and strftime() would copy. */
std::size_t length_without_lone_final_percent(const char *format) {
  std::size_t i = 0;
  while (format[i] != '\0') {
    if (format[i] != '%') {
      ++i;
    } else if (format[i + 1] != '\0') {
      i += 2;
    } else {
      return i;
    }
  }
  return i;
}

std::string format_time_in(const std::tm &moment, const char *format, TextEncoding encoding) {
  if (format_is_refused(format)) return kRefusedFormat;

  std::string out;
  const std::size_t kept = length_without_lone_final_percent(format);
  if (format[kept] == '\0') {
    append_c_time(out, format, moment, encoding);
  } else {
    append_c_time(out, std::string(format, kept).c_str(), moment, encoding);
  }
  return out;
}

}  // namespace

std::string format_time_utf8(const std::tm &moment, const char *format) {
  return format_time_in(moment, format, TextEncoding::utf8);
}

std::string format_time(const std::tm &moment, const char *format) {
  return format_time_in(moment, format, TextEncoding::user_locale);
}

}  // namespace tessarin
