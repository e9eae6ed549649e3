// format_canting and parse_canting called directly.
#include "tessarin.h"

#include "owned_result.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const double kInfinity = std::numeric_limits<double>::infinity();

// Pairs a ratio with the exact text format_canting must give for it.
struct FormatCase {
  double ratio;
  const char *text;
};

// The texts follow round(1/ratio): 0.4 gives 2.5, which rounds to 3, so "1/3"; 2.5 gives 0.4,
// which rounds to 0, so "1/0". A magnitude below 0.002 would need a denominator over 500 and gives
// "0": 0.0019999 gives 500.02.
const FormatCase kFormat[] = {
    {0.025, "1/40"},     {0.004, "1/250"},   {-0.004, "-1/250"},
    {0.0021, "1/476"},   {0.002, "1/500"},   {-0.002, "-1/500"},
    {0.0019999, "0"},    {-0.0013, "0"},     {0, "0"},
    {-0.0, "0"},         {0.4, "1/3"},       {2.0, "1/1"},
    {2.5, "1/0"},        {-3.0, "-1/0"},     {kInfinity, "1/0"},
    {-kInfinity, "-1/0"}, {-0.0019999, "0"}, {1.0, "1/1"},
    // The largest ratios: the reciprocal rounds to 0, never a wrapped integer.
    {1e308, "1/0"},      {-1.7976931348623157e308, "-1/0"},
};

TEST(FormatCanting, TextsOfTheTable) {
  for (const FormatCase &c : kFormat)
    EXPECT_EQ(take_result(format_canting(&c.ratio)), c.text) << c.ratio;
}

struct ParseCase {
  const char *text;
  double ratio;
};

// Expected values are numerator divided by denominator, so "0.5/2" gives 0.25. A zero or
// unreadable side gives 0.
const ParseCase kParse[] = {
    {"1/250", 0.004},
    {"-1/250", -0.004},
    {"1/-250", -0.004},
    {"1/40", 0.025},
    {"3/4/5", 0.75},  // the denominator text "4/5" reads as 4
    {" 1 / 40", 0.025},
    {"1/0", 0},
    {"1/-0", 0},
    {"1/", 0},
    {"/250", 0},
    {"abc/2", 0},
    {"0.5/2", 0.25},
    {"1/476", 0.0021008403361344537},
    // Without a "/" there is no fraction.
    {"0", 0},
    {"", 0},
    {"40", 0},
};

TEST(ParseCanting, ValuesOfTheTable) {
  for (const ParseCase &c : kParse)
    EXPECT_EQ(parse_canting(c.text), c.ratio) << "'" << c.text << "'";
}

// Each ratio's reciprocal is a whole number, so the formatted fraction loses nothing: 0.5 gives
// "1/2" and reads back as exactly 0.5.
TEST(Canting, ParseReadsBackWhatFormatWrites) {
  for (double ratio : {0.004, -0.004, 0.025, 0.5, -0.002}) {
    const auto text = take_result(format_canting(&ratio));
    ASSERT_TRUE(text);
    EXPECT_EQ(parse_canting(text->c_str()), ratio) << *text;
  }
}

TEST(FormatCanting, NaNHasNoText) {
  for (double ratio : {std::numeric_limits<double>::quiet_NaN(),
                       -std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(format_canting(&ratio), nullptr);
}

// A null argument gives a null text from format_canting but NaN from parse_canting, which is
// distinct from the 0 of unreadable text.
TEST(Canting, NullArgument) {
  EXPECT_EQ(format_canting(nullptr), nullptr);
  EXPECT_TRUE(std::isnan(parse_canting(nullptr)));
}

}  // namespace
