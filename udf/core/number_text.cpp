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
**
** The short texts of everyday numbers (below 2^53, fraction bits no finer
** than 2^-60, few digits: the minutes and seconds of the angle texts) are
** written from the exact binary value in integers, rounded to nearest and
** a tie to even as printf and std::to_chars round; every other number goes
** to std::to_chars.  The tests hold both to the same bytes.
*/
#include "number_text.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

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

const int kFastDigits = 12;      // decimals the integer writers produce at most
const int kFinestFraction = 60;  // 2^-60: ten times a fraction fits 64 bits

/* A number 0 <= value < 2^53 as its whole part and its decimal digits,
   exact up to the digits asked for and then rounded like printf. */
struct ExactDecimal {
  std::uint64_t whole;
  char digits[kFastDigits];
};

/* The whole part and `decimals` digits of value, rounded to nearest with
   a tie to even; false where value is out of the fast range. */
bool exact_decimal(double value, int decimals, ExactDecimal &d) {
  if (!(value >= 0.0 && value < 9007199254740992.0) || decimals > kFastDigits) return false;
  d.whole = static_cast<std::uint64_t>(value);
  const double fraction = value - static_cast<double>(d.whole);  // exact
  std::uint64_t rest = 0;
  int k = 0;
  if (fraction != 0.0) {
    std::uint64_t bits;
    std::memcpy(&bits, &fraction, sizeof bits);
    const int biased_exponent = static_cast<int>(bits >> 52);  // 0 < fraction < 1
    k = 1075 - biased_exponent;  // fraction = rest / 2^k
    if (biased_exponent == 0 || k > kFinestFraction) return false;
    rest = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  }
  const std::uint64_t mask = k == 0 ? 0 : (std::uint64_t{1} << k) - 1;
  for (int i = 0; i < decimals; ++i) {
    rest *= 10;
    d.digits[i] = static_cast<char>('0' + (k == 0 ? 0 : rest >> k));
    rest &= mask;
  }
  if (k == 0) return true;
  const std::uint64_t half = std::uint64_t{1} << (k - 1);
  const int last = decimals > 0 ? d.digits[decimals - 1] - '0' : static_cast<int>(d.whole % 10);
  if (rest < half || (rest == half && last % 2 == 0)) return true;
  int i = decimals - 1;
  for (; i >= 0 && d.digits[i] == '9'; --i) d.digits[i] = '0';
  if (i >= 0)
    ++d.digits[i];
  else
    ++d.whole;
  return true;
}

void append_whole(std::string &out, std::uint64_t whole) {
  char digits[24];
  const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, whole);
  out.append(digits, static_cast<std::size_t>(r.ptr - digits));
}

bool append_fixed_fast(std::string &out, double value, int decimals) {
  ExactDecimal d;
  if (!exact_decimal(std::fabs(value), decimals, d)) return false;
  if (std::signbit(value)) out += '-';
  append_whole(out, d.whole);
  if (decimals > 0) {
    out += '.';
    out.append(d.digits, static_cast<std::size_t>(decimals));
  }
  return true;
}

/* printf("%.*g") of 2^-8 <= value < 10^digits that needs no exponent:
   `digits` significant digits, the trailing zeros removed. */
bool append_general_fast(std::string &out, double value, int digits) {
  if (!(value >= 0.00390625) || value >= kPowersOfTen[digits] || std::signbit(value)) return false;
  int whole_digits = 0;
  while (whole_digits < digits && value >= kPowersOfTen[whole_digits]) ++whole_digits;
  int decimals = digits - whole_digits;
  if (whole_digits == 0)  // 0.00390625 <= value < 1: up to two zeros lead
    decimals += value < 0.01 ? 2 : value < 0.1 ? 1 : 0;
  ExactDecimal d;
  if (!exact_decimal(value, decimals, d)) return false;
  if (d.whole >= static_cast<std::uint64_t>(kPowersOfTen[digits])) return false;  // 1e+06 and up
  append_whole(out, d.whole);
  int kept = decimals;
  while (kept > 0 && d.digits[kept - 1] == '0') --kept;
  if (kept > 0) {
    out += '.';
    out.append(d.digits, static_cast<std::size_t>(kept));
  }
  return true;
}

}  // namespace

void append_fixed(std::string &out, double value, int decimals) {
  const int count = decimals < 0 ? 6 : decimals;
  if (append_fixed_fast(out, value, count)) return;
  append_with(out, value, std::chars_format::fixed, count);
}

void append_general(std::string &out, double value, int precision) {
  const int digits = precision < 0 ? 6 : precision == 0 ? 1 : precision;
  if (digits <= 15 && !std::signbit(value) && value == std::floor(value) &&
      value < kPowersOfTen[digits]) {
    append_integer(out, static_cast<long long>(value));
    return;
  }
  if (digits <= 9 && append_general_fast(out, value, digits)) return;
  append_with(out, value, std::chars_format::general, digits);
}

void append_integer(std::string &out, long long value) {
  char digits[24];
  const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, static_cast<std::size_t>(r.ptr - digits));
}

}  // namespace tessarin
