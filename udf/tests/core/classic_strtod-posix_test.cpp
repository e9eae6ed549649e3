// The cores' classic_strtod() (core/platform.h) against the C library's own
// strtod_l() in a "C" locale object: the same double, bit for bit, and the
// same count of characters taken, for plain decimal numbers (read another
// way than strtod_l where that is faster) and for every other text.
#include "platform.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <random>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

void expect_as_strtod_l(const std::string &text) {
  locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  ASSERT_NE(c_locale, static_cast<locale_t>(0));
  char *end = nullptr;
  const double expected = strtod_l(text.c_str(), &end, c_locale);
  freelocale(c_locale);
  std::size_t used = 99;
  const double value = tessarin::classic_strtod(text.c_str(), &used);
  std::uint64_t expected_bits, bits;
  std::memcpy(&expected_bits, &expected, sizeof expected);
  std::memcpy(&bits, &value, sizeof value);
  EXPECT_EQ(bits, expected_bits) << text;
  EXPECT_EQ(used, static_cast<std::size_t>(end - text.c_str())) << text;
}

TEST(ClassicStrtod, ReadsEveryTextAsStrtodInTheCLocale) {
  const std::vector<std::string> texts = {
      // Plain decimal numbers, ties and the edges of the doubles included.
      "0", "-0", "1", "0.1", ".5", "5.", "-.5e1", "1e23", "1E+5", "2.5e-0", "123458.345",
      "9007199254740993", "9007199254740993.0000000000000000001",
      "2.2250738585072011e-308", "2.2250738585072012e-308", "4.9406564584124654e-324",
      "2.4703282292062327e-324", "2.4703282292062328e-324", "1.7976931348623157e308",
      "1.7976931348623158e308", "1.7976931348623159e308", "1e309", "-1e309", "1e-400",
      "0e999", std::string("1") + std::string(400, '0'), std::string("0.") + std::string(400, '0') + "1",
      std::string("9007199254740992") + std::string(800, '0') + "1e-800",
      // Texts strtod_l reads its own way, or partly.
      "", "-", ".", "e5", "1e", "1e+", "+5", " 7", "\t-7.5", "0x1p3", "0X1.8p1", "inf",
      "-infinity", "nan", "nan(123)", "12abc", "1.2.3", "1,5", "--1", "5e5e5"};
  for (const std::string &text : texts) expect_as_strtod_l(text);
}

TEST(ClassicStrtod, ReadsRandomDecimalNumbersAsStrtodInTheCLocale) {
  std::mt19937_64 random(20261217);
  for (int i = 0; i < 20000; ++i) {
    std::string text = random() % 2 ? "-" : "";
    const int digits = 1 + static_cast<int>(random() % 30);
    for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
    if (random() % 2) {
      text += '.';
      const int decimals = static_cast<int>(random() % 25);
      for (int d = 0; d < decimals; ++d) text += static_cast<char>('0' + random() % 10);
    }
    if (random() % 2) text += "e" + std::to_string(static_cast<int>(random() % 700) - 350);
    expect_as_strtod_l(text);
  }
}

// Under another rounding mode strtod_l rounds that way, and so must the
// reading.
TEST(ClassicStrtod, FollowsTheRoundingModeAsStrtodDoes) {
  for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    ASSERT_EQ(std::fesetround(mode), 0);
    for (const char *text : {"0.1", "-0.1", "1e23", "123458.345", "2.4703282292062328e-324"})
      expect_as_strtod_l(text);
    std::fesetround(FE_TONEAREST);
  }
}

}  // namespace
