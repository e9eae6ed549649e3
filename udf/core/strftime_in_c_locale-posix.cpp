/*
** strftime_in_c_locale() (platform.h) on POSIX systems: strftime_l() with
** a "C" locale object made for the call.  The zone's name is the record's
** abbreviation (tm_zone, ASCII in the time-zone database), the same in
** either encoding.
*/
#include "platform.h"

#include <locale.h>
#include <new>
#include <time.h>

namespace tessarin {

std::size_t strftime_in_c_locale(char *buffer, std::size_t size, const char *format,
                                 const std::tm &record, TextEncoding) {
  locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  if (c_locale == static_cast<locale_t>(0)) throw std::bad_alloc();
  const std::size_t n = strftime_l(buffer, size, format, &record, c_locale);
  freelocale(c_locale);
  return n;
}

}  // namespace tessarin
