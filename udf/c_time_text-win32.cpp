/*
** strftime_in_c_locale() on Windows: _strftime_l() with a "C" locale
** object made for the call.
*/
#include "c_time_text.h"

#include <locale.h>
#include <time.h>

#include <new>

std::size_t strftime_in_c_locale(char *buffer, std::size_t size,
                                 const char *format, const std::tm &record) {
  _locale_t c_locale = _create_locale(LC_ALL, "C");
  if (c_locale == nullptr) throw std::bad_alloc();
  const std::size_t n = _strftime_l(buffer, size, format, &record, c_locale);
  _free_locale(c_locale);
  return n;
}
