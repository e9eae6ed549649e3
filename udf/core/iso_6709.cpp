/*
** Coordinates in the ISO 6709 form of signed degrees and decimal minutes.
**
**   format_latitude_iso_6709(r)   ("+" | "-") DD MM.MMMMMM
**   format_longitude_iso_6709(r)  ("+" | "-") DDD MM.MMMMMM
**
** Every finite input gives a text; a NaN or infinite r has none (SQL
** NULL).
**
** r is in radians.  The sign is "-" for r < 0, else "+" (also for -0.0).
** With x = |r| * 180.0 / pi, D = floor(x) is written like printf's %.0f
** padded with "0" to at least 2 (latitude) or 3 (longitude) characters, and
** m = (x - D) * 60.0 like %.6f padded with "0" to at least 9 characters.
** The widths are minimums; there is no range check, no reduction and no
** carry (minutes that round up to 60 are written as 60.000000).  Degrees
** beyond the largest double (|r| above about 3.1e306) are written as the
** whole number they are, all their digits (up to 311, so a text of up to
** 321 bytes), with minutes of 00.000000.  Nothing
** precedes the sign or follows the last digit.  Numbers use "." whatever
** the process locale.  A failed allocation is thrown.
**
** The text is that of a classic-locale string stream in fixed notation
** with fill "0", written by number_text.h.
*/
#include "function_cores.h"

#include "number_text.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <optional>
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

/* The degrees of a finite r whose |r| * 180.0 overflows, written as the
   same operations scaled by 2^-8 give them (the same roundings), times
   2^8; minutes of 0. */
void append_huge_degrees(std::string &out, double r) {
  const int kScale = 8;
  double y = std::fabs(r);
  y = y * (180.0 / 256);
  y = y / kPi;
  if (y <= DBL_MAX / 256)
    append_fixed(out, y * 256, 0);
  else
    append_fixed_scaled(out, y, kScale);
  out += "00.000000";  // m = 0, padded to 9 characters
}

std::optional<std::string> write_iso_6709(double r, std::size_t degree_digits) {
  if (!std::isfinite(r)) return std::nullopt;
  double x = std::fabs(r);
  x = x * 180.0;
  x = x / kPi;
  std::string out(1, r < 0 ? '-' : '+');
  if (std::isinf(x)) {
    append_huge_degrees(out, r);
    return out;
  }
  const double d = std::floor(x);
  const double m = (x - d) * 60.0;
  append_padded_fixed(out, d, 0, degree_digits);
  append_padded_fixed(out, m, 6, 9);
  return out;
}

}  // namespace

std::optional<std::string> format_latitude_iso_6709(double radians) {
  return write_iso_6709(radians, 2);
}

std::optional<std::string> format_longitude_iso_6709(double radians) {
  return write_iso_6709(radians, 3);
}

}  // namespace tessarin
