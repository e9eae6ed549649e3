/*
** Percentages.
**
**   percent_change(a, b)      = floor(|a - b| * 100 / a + 0.5)
**   percent_difference(a, b)  = floor(|(a - b) * 200 / (a + b)| + 0.5)
**   percent_ratio(a, b)       is the same entry point as percent_difference
**
** SQL: DOUBLE PRECISION NULL, DOUBLE PRECISION NULL
**      RETURNS DOUBLE PRECISION BY VALUE.
**
** Every step is one double-precision operation in the order written, so a
** value exactly half-way between two whole numbers goes to the higher one
** (12.5 gives 13, -12.5 gives -12).  percent_change keeps the sign of its
** reference value a.  The divisor is not tested: a division by zero gives
** the IEEE result (an infinity, or NaN when both values are zero), which is
** returned unchanged.  A null argument pointer (SQL NULL) gives NaN, which
** the server refuses with an error instead of returning a made-up number.
*/
#include "tessarin.h"

#include <cmath>
#include <limits>

namespace {

double not_a_number() { return std::numeric_limits<double>::quiet_NaN(); }

}  // namespace

extern "C" {

double percent_change(const double *a, const double *b) {
  if (a == nullptr || b == nullptr) return not_a_number();
  double d = *a - *b;
  d = std::fabs(d);
  d = d * 100.0;
  d = d / *a;
  d = d + 0.5;
  return std::floor(d);
}

double percent_difference(const double *a, const double *b) {
  if (a == nullptr || b == nullptr) return not_a_number();
  double d = *a - *b;
  d = d * 200.0;
  const double s = *b + *a;
  d = d / s;
  d = std::fabs(d);
  d = d + 0.5;
  return std::floor(d);
}

#if !defined(_WIN32)
/* A second exported name of percent_difference; tessarin.def does the same
   on Windows. */
double percent_ratio(const double *a, const double *b)
    __attribute__((alias("percent_difference")));
#endif

}  // extern "C"
