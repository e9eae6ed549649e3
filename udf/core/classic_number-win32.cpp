/*
** classic_atof() and classic_strtod() (platform.h) on Windows: _atof_l()
** and _strtod_l() with a "C" locale object made for the call.
*/
#include "platform.h"

#include <locale.h>
#include <stdlib.h>

namespace tessarin {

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

}  // namespace tessarin
