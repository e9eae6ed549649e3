/*
** append_fixed() and append_general(): contract in number_text.h.
**
** std::to_chars with an explicit precision produces exactly the text of
** printf() with that precision in the "C" locale (both are exact decimal
** conversions rounded to nearest), so it is used directly.  The largest
** finite double has 309 integer digits, which bounds the room needed.
** Texts of up to kStackPrecision digits after the point are written in a
** buffer on the stack first, so that a short text never makes out grow
** beyond what it holds.  printf("%.*g") of a whole number below
** 10^precision (not -0.0) is its integer digits, written directly.
*/
#include "number_text.h"

#include <charconv>
#include <cmath>
#include <cstddef>

namespace tessarin {

namespace {

const std::size_t kIntegerRoom = 330;  // sign, 309 digits, point, margin
const int kStackPrecision = 64;
const double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

void append_with(std::string &out, double value, std::chars_format form,
                 int precision) {
  if (precision <= kStackPrecision) {
    char buffer[kIntegerRoom + kStackPrecision];
    const std::to_chars_result r =
        std::to_chars(buffer, buffer + sizeof buffer, value, form, precision);
    out.append(buffer, static_cast<std::size_t>(r.ptr - buffer));
    return;
  }
  const std::size_t start = out.size();
  out.resize(start + kIntegerRoom + static_cast<std::size_t>(precision));
  char *first = &out[start];
  const std::to_chars_result r =
      std::to_chars(first, first + (out.size() - start), value, form, precision);
  out.resize(static_cast<std::size_t>(r.ptr - out.data()));
}

}  // namespace

void append_fixed(std::string &out, double value, int decimals) {
  append_with(out, value, std::chars_format::fixed, decimals < 0 ? 6 : decimals);
}

void append_general(std::string &out, double value, int precision) {
  const int digits = precision < 0 ? 6 : precision == 0 ? 1 : precision;
  if (digits <= 15 && !std::signbit(value) && value == std::floor(value) &&
      value < kPowersOfTen[digits]) {
    append_integer(out, static_cast<long long>(value));
    return;
  }
  append_with(out, value, std::chars_format::general, digits);
}

void append_integer(std::string &out, long long value) {
  char digits[24];
  const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, static_cast<std::size_t>(r.ptr - digits));
}

}  // namespace tessarin
