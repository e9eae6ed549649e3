/*
** Coordinates in the ISO 6709 form of signed degrees and decimal minutes.
**
**   format_latitude_iso_6709(r)   ("+" | "-") DD MM.MMMMMM
**   format_longitude_iso_6709(r)  ("+" | "-") DDD MM.MMMMMM
**
** Every finite input gives at most 320 bytes.
**
** r is in radians.  The sign is "-" for r < 0, else "+" (also for -0.0).
** With x = |r| * 180.0 / pi, D = floor(x) is written like printf's %.0f
** padded with "0" to at least 2 (latitude) or 3 (longitude) characters, and
** m = (x - D) * 60.0 like %.6f padded with "0" to at least 9 characters.
** The widths are minimums; there is no range check, no reduction and no
** carry (minutes that round up to 60 are written as 60.000000).  Nothing
** precedes the sign or follows the last digit.  Numbers use "." whatever
** the process locale.  A failed allocation is thrown.
**
** The text is that of a classic-locale string stream in fixed notation
** with fill "0", written by number_text.h.
*/
#include "function_cores.h"

#include "number_text.h"

#include <cmath>
#include <cstddef>
#include <string>

namespace tessarin {

namespace {

const double kPi = 3.141592653589793;

void append_padded_fixed(std::string &out, double value, int decimals,
                         std::size_t width) {
  const std::size_t start = out.size();
  append_fixed(out, value, decimals);
  const std::size_t written = out.size() - start;
  if (written < width) out.insert(start, width - written, '0');
}

std::string write_iso_6709(double r, std::size_t degree_digits) {
  double x = std::fabs(r);
  x = x * 180.0;
  x = x / kPi;
  const double d = std::floor(x);
  const double m = (x - d) * 60.0;
  std::string out(1, r < 0 ? '-' : '+');
  append_padded_fixed(out, d, 0, degree_digits);
  append_padded_fixed(out, m, 6, 9);
  return out;
}

}  // namespace

std::string format_latitude_iso_6709(double radians) {
  return write_iso_6709(radians, 2);
}

std::string format_longitude_iso_6709(double radians) {
  return write_iso_6709(radians, 3);
}

}  // namespace tessarin
