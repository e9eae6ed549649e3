/*
** classic_atof() and classic_strtod() (platform.h) on POSIX systems:
** strtod_l() with a "C" locale object made for the call.
*/
#include "platform.h"

#include <locale.h>
#include <stdlib.h>

namespace tessarin {

double classic_atof(const char *text) {
  locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  if (c_locale == static_cast<locale_t>(0)) return 0.0;
  const double value = strtod_l(text, nullptr, c_locale);
  freelocale(c_locale);
  return value;
}

double classic_strtod(const char *text, std::size_t *used) {
  *used = 0;
  locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  if (c_locale == static_cast<locale_t>(0)) return 0.0;
  char *end = nullptr;
  const double value = strtod_l(text, &end, c_locale);
  freelocale(c_locale);
  *used = static_cast<std::size_t>(end - text);
  return value;
}

}  // namespace tessarin
