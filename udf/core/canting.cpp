/*
** Canting: an inclination held as a plain ratio, written as a unit fraction.
**
**   format_canting(x)  "0" when -0.002 < x < 0.002; otherwise "1/N" for
**       x >= 0 and "-1/N" for x < 0, with N = lround(|1.0 / x|), the
**       reciprocal rounded to nearest, halves away from zero (0 to 500)
**       for every x that is not NaN: a finite x of 2.0 or more in size
**       gives 1/0 or -1/0 (its reciprocal rounds to 0), and so does an
**       infinite one; a NaN x has no text (SQL NULL)
**   parse_canting(s)  a / b for a text "a/b"
**
** parse_canting splits s at its first "/" (a later "/" belongs to the
** denominator text) and reads each part like atof() in the classic locale:
** leading white space skipped, the longest leading number taken, the rest
** ignored, no number reading as 0.  A denominator that reads as zero gives
** 0.0, and so does a text without "/" (also the empty text); otherwise the
** result is the numerator divided by the denominator.  Integers are written
** in plain decimal, numbers read with "." whatever the process locale.
** A failed allocation is thrown.
*/
#include "function_cores.h"

#include "platform.h"
#include "number_text.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <string>

namespace tessarin {

/* Past the band |x| is at least 0.002, so |1.0 / x| is at most 500 and
   lround() cannot overflow; only NaN (whose lround() is unspecified) is
   refused. */
std::optional<std::string> format_canting(double x) {
  if (std::isnan(x)) return std::nullopt;
  if (x > -0.002 && x < 0.002) return std::string("0");
  const long denominator = std::lround(std::fabs(1.0 / x));
  std::string out(x >= 0 ? "1/" : "-1/");
  append_integer(out, denominator);
  return out;
}

double parse_canting(const char *s) {
  const char *slash = std::strchr(s, '/');
  if (slash == nullptr) return 0.0;
  const std::string numerator_text(s, static_cast<std::size_t>(slash - s));
  const double numerator = classic_atof(numerator_text.c_str());
  const double denominator = classic_atof(slash + 1);
  if (denominator == 0.0) return 0.0;
  return numerator / denominator;
}

}  // namespace tessarin
