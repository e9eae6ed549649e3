// The number writers of the cores (core/number_text.h) against their
// first form, std::to_chars with the precision (which writes printf's
// digits), and printf itself: the same bytes for the values the integer
// writers take (everyday sizes, the seconds and minutes of the angle
// texts) and for those they hand on, rounding ties and carries included.
#include "number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

std::string first_form(double value, std::chars_format form, int precision) {
  char buffer[2000];
  const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value, form, precision);
  return std::string(buffer, r.ptr);
}

std::string printf_form(const char *format, int precision, double value) {
  char buffer[2000];
  std::snprintf(buffer, sizeof buffer, format, precision, value);
  return buffer;
}

std::string fixed(double value, int decimals) {
  std::string out = "x";  // appended to what is there
  tessarin::append_fixed(out, value, decimals);
  return out.substr(1);
}

std::string general(double value, int precision) {
  std::string out = "x";
  tessarin::append_general(out, value, precision);
  return out.substr(1);
}

void expect_like_first_forms(double value) {
  for (int decimals = 0; decimals <= 14; ++decimals) {
    const std::string text = fixed(value, decimals);
    EXPECT_EQ(text, first_form(value, std::chars_format::fixed, decimals))
        << value << " with " << decimals << " decimals";
    if (std::fabs(value) < 1e20) {
      EXPECT_EQ(text, printf_form("%.*f", decimals, value)) << value << " with " << decimals;
    }
  }
  for (int precision = 1; precision <= 10; ++precision) {
    const std::string text = general(value, precision);
    EXPECT_EQ(text, first_form(value, std::chars_format::general, precision))
        << value << " in " << precision << " digits";
    EXPECT_EQ(text, printf_form("%.*g", precision, value)) << value << " in " << precision;
  }
}

// Ties at the written digit (binary fractions of few bits), carries over
// nines into the whole part and into a new digit, the edges of the
// integer writers' range (2^-8, 2^53, 10^precision) and the angle table's
// seconds.
const double kEdges[] = {
    0.0,       -0.0,       0.5,        1.5,        2.5,         0.125,      0.375,
    0.0625,    0.1875,     0.03125,    59.9375,    59.9995,     59.99949999999999,
    59.9999995, 9.9999995, 99.999995,  999999.5,   999999.4999, 0.00390625,
    0.0039062499999999996, 0.009999996, 0.0999999996, 0.9999996, 9007199254740991.0,
    9007199254740992.0, 9007199254740993.0, 4503599627370495.5, 37.2094, 1.02318e-11,
    26.20156, 13.64369,  29.61246,   60.0,       0.000499999, 0.0005,   0.0004999999999,
    1e-5,      123456.5,   12345.65,   1234.565,   -0.0004,     -2.5,       -59.9995,
    DBL_MIN,   DBL_TRUE_MIN, 1e15,     1e16,       0.1,         0.2,        0.3};

TEST(NumberText, EdgesAsTheFirstFormsWroteThem) {
  for (double value : kEdges) expect_like_first_forms(value);
}

// Random values of the sizes the angle texts write (seconds and minutes
// below 60), of every size up to 2^60, and binary fractions that tie.
TEST(NumberText, RandomValuesAsTheFirstFormsWroteThem) {
  std::mt19937_64 random(20261217);
  std::uniform_real_distribution<double> below_sixty(0.0, 60.0);
  for (int i = 0; i < 20000 && !HasFailure(); ++i) {
    expect_like_first_forms(below_sixty(random));
    const double unit = std::ldexp(static_cast<double>(random() >> 11), -53);
    expect_like_first_forms(std::ldexp(unit, static_cast<int>(random() % 70) - 10));
    const double tie = std::ldexp(static_cast<double>(random() % 4096), -static_cast<int>(random() % 12));
    expect_like_first_forms(tie);
  }
}

}  // namespace
