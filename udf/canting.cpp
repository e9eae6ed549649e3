/*
** Canting: an inclination held as a plain ratio, written as a unit fraction.
**
**   format_canting(x)  "0" when -0.002 < x < 0.002; otherwise "1/N" for
**       x >= 0 and "-1/N" for x < 0, with N = lround(|1.0 / x|), the
**       reciprocal rounded to nearest, halves away from zero (0 to 500)
**       SQL: DOUBLE PRECISION NULL RETURNS CSTRING(32) FREE_IT
**   parse_canting(s)  a / b for a text "a/b"
**       SQL: CSTRING(255) NULL RETURNS DOUBLE PRECISION BY VALUE
**
** parse_canting splits s at its first "/" (a later "/" belongs to the
** denominator text) and reads each part like atof() in the classic locale:
** leading white space skipped, the longest leading number taken, the rest
** ignored, no number reading as 0.  A denominator that reads as zero gives
** 0.0, and so does a text without "/" (also the empty text); otherwise the
** result is the numerator divided by the denominator.  Integers are written
** in plain decimal, numbers read with "." whatever the process locale.
**
** A null argument pointer (SQL NULL) gives a null result from
** format_canting and NaN from parse_canting, which the server refuses with
** an error instead of returning a made-up number.  A failed allocation or
** any other failure in format_canting gives a null result.
*/
#include "tessarin.h"

#include "classic_number.h"
#include "entry_guard.h"
#include "fixed_text.h"
#include "result_buffer.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

/* append_integer() lives in its own unit, so the compiler cannot assume
   that lround() of a magnitude is never negative: for NaN it is LONG_MIN. */
char *write_canting(double x) {
  if (x > -0.002 && x < 0.002) return copy_to_result("0", 1);
  const long denominator = std::lround(std::fabs(1.0 / x));
  std::string out(x >= 0 ? "1/" : "-1/");
  append_integer(out, denominator);
  return copy_to_result(out);
}

double read_canting(const char *s) {
  const char *slash = std::strchr(s, '/');
  if (slash == nullptr) return 0.0;
  const std::string numerator_text(s, static_cast<std::size_t>(slash - s));
  const double numerator = classic_atof(numerator_text.c_str());
  const double denominator = classic_atof(slash + 1);
  if (denominator == 0.0) return 0.0;
  return numerator / denominator;
}

}  // namespace

extern "C" {

char *format_canting(const double *ratio) {
  if (ratio == nullptr) return nullptr;
  return guarded_text([&] { return write_canting(*ratio); });
}

double parse_canting(const char *text) {
  if (text == nullptr) return std::numeric_limits<double>::quiet_NaN();
  try {
    return read_canting(text);
  } catch (...) {
    return std::numeric_limits<double>::quiet_NaN();
  }
}

}  // extern "C"
