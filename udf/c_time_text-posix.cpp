/*
** strftime_in_c_locale() on POSIX systems: strftime_l() with a "C" locale
** object made for the call.
*/
#include "c_time_text.h"

#include <locale.h>
#include <time.h>

#include <new>

std::size_t strftime_in_c_locale(char *buffer, std::size_t size,
                                 const char *format, const std::tm &record) {
  locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  if (c_locale == static_cast<locale_t>(0)) throw std::bad_alloc();
  const std::size_t n = strftime_l(buffer, size, format, &record, c_locale);
  freelocale(c_locale);
  return n;
}
