/*
** Angles and geographic coordinates in degrees, minutes and seconds.
**
**   format_angle(r)      ["-"] D 0xB0 M "'" S '"'
**   format_latitude(r)   D 0xB0 MM "'" S.SSS '"' ("N" | "S")
**   format_longitude(r)  D 0xB0 MM "'" S.SSS '"' ("E" | "W")
**
** r is in radians.  With x = |r * 180.0 / pi|, D = floor(x),
** m = (x - D) * 60.0, M = floor(m) and S = (m - M) * 60.0, each one double
** operation in that order.  The angle is neither reduced nor range-checked
** and nothing is carried: seconds that round up to 60 are written as 60.
** format_angle writes D, M and S like printf's %g (six significant digits)
** and "-" only for r < 0 (not for -0.0).  The coordinates write D like %g,
** M like %g padded with "0" to two characters, S like %.3f, and the letter
** S or W for r < 0, else N or E.  0xB0 is the degree sign of Windows-1252
** and ISO 8859-1; numbers use "." and no grouping whatever the process
** locale.  Every finite input gives a text of at most 32 bytes, also one
** whose degrees lie beyond the largest double (|r| above about 3.1e306):
** they are written as the number they are (r = 1e308 gives
** 5.72958e+309 degrees, 0 minutes and 0 seconds).  A NaN or infinite r has
** no text (SQL NULL).  A failed allocation is thrown.
**
** The texts are those of a classic-locale string stream (precision 6, and
** width 2 with fill "0" for the minutes, fixed with precision 3 for the
** seconds of a coordinate), written by number_text.h.
*/
#include "function_cores.h"

#include "number_text.h"

#include <cfloat>
#include <cmath>
#include <optional>
#include <string>

namespace tessarin {

namespace {

const double kPi = 3.141592653589793;
const char kDegreeSign = static_cast<char>(0xB0);

/* The degrees are degrees * 2^degrees_scale: a scale above 0 only for
   degrees beyond the largest double, whose minutes and seconds are 0. */
struct Sexagesimal {
  double degrees;
  int degrees_scale;
  double minutes;
  double seconds;
};

/* |r * 180.0 / pi| of a finite r whose product overflows, as
   |r * (180.0 / 256) / pi| * 256: the same operations scaled by a power of
   two, so the same roundings, and exact where the result is a double.
   Such degrees (far above 2^52) are whole: their minutes and seconds are
   0 however they are computed. */
Sexagesimal decompose_huge(double r) {
  const int kScale = 8;
  double y = r * (180.0 / 256);
  y = std::fabs(y / kPi);
  if (y <= DBL_MAX / 256) return Sexagesimal{y * 256, 0, 0.0, 0.0};
  return Sexagesimal{y, kScale, 0.0, 0.0};
}

/* The parts of a finite r. */
Sexagesimal decompose(double r) {
  double x = r * 180.0;
  x = x / kPi;
  x = std::fabs(x);
  if (std::isinf(x)) return decompose_huge(r);
  Sexagesimal parts;
  parts.degrees = std::floor(x);
  parts.degrees_scale = 0;
  const double m = (x - parts.degrees) * 60.0;
  parts.minutes = std::floor(m);
  parts.seconds = (m - parts.minutes) * 60.0;
  return parts;
}

void append_degrees(std::string &out, const Sexagesimal &p) {
  if (p.degrees_scale == 0)
    append_general(out, p.degrees, 6);
  else
    append_general_scaled(out, p.degrees, p.degrees_scale, 6);
}

void append_padded_general(std::string &out, double value, std::size_t width) {
  const std::size_t start = out.size();
  append_general(out, value, 6);
  const std::size_t written = out.size() - start;
  if (written < width) out.insert(start, width - written, '0');
}

}  // namespace

std::optional<std::string> format_angle(double r) {
  if (!std::isfinite(r)) return std::nullopt;
  const Sexagesimal p = decompose(r);
  std::string out;
  if (r < 0) out += '-';
  append_degrees(out, p);
  out += kDegreeSign;
  append_general(out, p.minutes, 6);
  out += '\'';
  append_general(out, p.seconds, 6);
  out += '"';
  return out;
}

namespace {

std::optional<std::string> write_coordinate(double r, char positive, char negative) {
  if (!std::isfinite(r)) return std::nullopt;
  const Sexagesimal p = decompose(r);
  std::string out;
  append_degrees(out, p);
  out += kDegreeSign;
  append_padded_general(out, p.minutes, 2);
  out += '\'';
  append_fixed(out, p.seconds, 3);
  out += '"';
  out += (r < 0 ? negative : positive);
  return out;
}

}  // namespace

std::optional<std::string> format_latitude(double radians) {
  return write_coordinate(radians, 'N', 'S');
}

std::optional<std::string> format_longitude(double radians) {
  return write_coordinate(radians, 'E', 'W');
}

}  // namespace tessarin
