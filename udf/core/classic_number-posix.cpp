/*
** classic_atof() and classic_strtod() (platform.h) on POSIX systems:
** strtod_l() with a "C" locale object made for the call.  classic_strtod()
** reads a text that is one decimal number and nothing more (an optional
** "-", then a digit or ".") whole by std::from_chars, which rounds
** correctly to nearest as glibc's strtod does: the same value at a
** fraction of the cost.  Every other text (white space, "+",
** hexadecimal, infinity and NaN, trailing characters, out of range, and
** any rounding mode but to nearest) goes to strtod_l().
*/
#include "platform.h"

#include <cfenv>
#include <charconv>
#include <cstring>
#include <locale.h>
#include <stdlib.h>
#include <system_error>

namespace tessarin {

namespace {

bool read_plain_decimal(const char *text, double *value, std::size_t *used) {
  const char first = text[0] == '-' ? text[1] : text[0];
  if (!((first >= '0' && first <= '9') || first == '.')) return false;
  if (std::fegetround() != FE_TONEAREST) return false;
  const std::size_t length = std::strlen(text);
  double read = 0;
  const std::from_chars_result result = std::from_chars(text, text + length, read);
  if (result.ec != std::errc() || result.ptr != text + length) return false;
  *value = read;
  *used = length;
  return true;
}

}  // namespace

double classic_atof(const char *text) {
  locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  if (c_locale == static_cast<locale_t>(0)) return 0.0;
  const double value = strtod_l(text, nullptr, c_locale);
  freelocale(c_locale);
  return value;
}

double classic_strtod(const char *text, std::size_t *used) {
  *used = 0;
  double plain = 0;
  if (read_plain_decimal(text, &plain, used)) return plain;
  locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  if (c_locale == static_cast<locale_t>(0)) return 0.0;
  char *end = nullptr;
  const double value = strtod_l(text, &end, c_locale);
  freelocale(c_locale);
  *used = static_cast<std::size_t>(end - text);
  return value;
}

}  // namespace tessarin
