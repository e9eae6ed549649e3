/*
** append_fixed_scaled() and append_general_scaled(): contract in
** number_text.h.
**
** The exact digits of |whole| (printf's %.0f of a whole double is exact)
** are multiplied by 2 binary_exponent times, as decimal digits, which
** gives the exact digits of the number; the general form rounds them to
** the precision as printf does (to nearest, a tie to even) and writes
** d.ddddde+XX with the trailing zeros removed, or the plain digits when the
** number has no more digits than the precision.
*/
#include "number_text.h"

#include <cmath>
#include <cstddef>
#include <string>

namespace tessarin {

namespace {

/* The decimal digits of |whole| * 2^binary_exponent, most significant first. */
std::string exact_digits(double whole, int binary_exponent) {
  std::string digits;
  append_fixed(digits, std::fabs(whole), 0);
  for (int i = 0; i < binary_exponent; ++i) {
    int carry = 0;
    for (std::size_t k = digits.size(); k-- > 0;) {
      const int twice = (digits[k] - '0') * 2 + carry;
      digits[k] = static_cast<char>('0' + twice % 10);
      carry = twice / 10;
    }
    if (carry != 0) digits.insert(digits.begin(), '1');
  }
  return digits;
}

/* Rounds digits (more than `kept` of them) to their first `kept` digits,
   to nearest and a tie to even; returns whether the rounding carried into
   a new leading digit (digits is then "1" and kept - 1 zeros). */
bool round_to(std::string &digits, std::size_t kept) {
  bool up = false;
  if (digits[kept] > '5') {
    up = true;
  } else if (digits[kept] == '5') {
    up = digits.find_first_not_of('0', kept + 1) != std::string::npos ||
         (digits[kept - 1] - '0') % 2 == 1;
  }
  digits.resize(kept);
  if (!up) return false;
  for (std::size_t k = kept; k-- > 0;) {
    if (digits[k] != '9') {
      ++digits[k];
      return false;
    }
    digits[k] = '0';
  }
  digits.insert(digits.begin(), '1');
  digits.resize(kept);
  return true;
}

}  // namespace

void append_fixed_scaled(std::string &out, double whole, int binary_exponent) {
  if (std::signbit(whole)) out += '-';
  out += exact_digits(whole, binary_exponent);
}

void append_general_scaled(std::string &out, double whole, int binary_exponent,
                           int precision) {
  const std::size_t kept = static_cast<std::size_t>(
      precision < 0 ? 6 : precision == 0 ? 1 : precision);
  std::string digits = exact_digits(whole, binary_exponent);
  if (std::signbit(whole)) out += '-';
  if (digits.size() <= kept) {
    out += digits;
    return;
  }
  std::size_t exponent = digits.size() - 1;  // at least kept: the exponent form
  if (round_to(digits, kept)) ++exponent;
  const std::size_t last = digits.find_last_not_of('0');
  out += digits[0];
  if (last != std::string::npos && last > 0) {
    out += '.';
    out.append(digits, 1, last);
  }
  out += exponent < 10 ? "e+0" : "e+";
  out += std::to_string(exponent);
}

}  // namespace tessarin
