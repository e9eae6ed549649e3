/*
** append_fixed() and append_general(): contract in fixed_text.h.
**
** std::to_chars with an explicit precision produces exactly the text of
** printf() with that precision in the "C" locale (both are exact decimal
** conversions rounded to nearest), so it is used directly.  The largest
** finite double has 309 integer digits, which bounds the room needed.
*/
#include "fixed_text.h"

#include <charconv>
#include <cstddef>

namespace {

const std::size_t kIntegerRoom = 330;  // sign, 309 digits, point, margin

void append_with(std::string &out, double value, std::chars_format form,
                 int precision) {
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
  append_with(out, value, std::chars_format::general,
              precision < 0 ? 6 : precision);
}

void append_integer(std::string &out, long value) {
  char digits[24];
  const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, static_cast<std::size_t>(r.ptr - digits));
}
