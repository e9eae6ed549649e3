/*
** Percentages.
**
**   percent_change(a, b)      = floor(|a - b| * 100 / a + 0.5)
**   percent_difference(a, b)  = floor(|(a - b) * 200 / (a + b)| + 0.5)
**   percent_ratio(a, b)       is the same entry point as percent_difference
**
** Every step is one double-precision operation in the order written, so a
** value exactly half-way between two whole numbers goes to the higher one
** (12.5 gives 13, -12.5 gives -12).  percent_change keeps the sign of its
** reference value a.  The divisor is not tested: a division by zero gives
** the IEEE result (an infinity, or NaN when both values are zero), which is
** returned unchanged; each interface decides what a non-finite result
** becomes in SQL.
*/
#include "function_cores.h"

#include <cmath>

namespace tessarin {

double percent_change(double a, double b) {
  double d = a - b;
  d = std::fabs(d);
  d = d * 100.0;
  d = d / a;
  d = d + 0.5;
  return std::floor(d);
}

double percent_difference(double a, double b) {
  double d = a - b;
  d = d * 200.0;
  const double s = b + a;
  d = d / s;
  d = std::fabs(d);
  d = d + 0.5;
  return std::floor(d);
}

}  // namespace tessarin
