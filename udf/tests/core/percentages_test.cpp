// percent_change, percent_difference and percent_ratio called directly.
#include "tessarin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Case {
  double a, b, expected;
};

// The expected values fit |a − b| / a × 100 with halves rounded upward: (8, 9) gives 12.5 → 13,
// (−8, −9) gives −12.5 → −12, and the sign follows the reference a.
const Case kChange[] = {
    // 1 and 1.005: the change is 0.4999999999999893 in double arithmetic.
    {200, 150, 25}, {150, 200, 33}, {8, 9, 13},     {-8, -9, -12},
    {-50, -25, -50}, {7, 7, 0},     {-3.5, -3.5, 0}, {1, 1.005, 0}, {0.1, 0.3, 200},
};

// The expected values fit |a − b| / (|a + b| / 2) × 100, rounded: (100, 50) gives 50 / 75 = 66.7 →
// 67, in either order and with both signs negated.
const Case kDifference[] = {
    {100, 50, 67}, {50, 100, 67}, {-100, -50, 67}, {1, 3, 100},
    {4, 4, 0},     {-2, -2, 0},   {3, 1, 100},     {0, 10, 200},
};

TEST(PercentChange, TableOfCases) {
  for (const Case &c : kChange)
    EXPECT_EQ(percent_change(&c.a, &c.b), c.expected) << c.a << ", " << c.b;
}

// The reference's zero decides the sign: +0 gives +∞, −0 gives −∞, and 0 against 0 gives NaN
// rather than an error.
TEST(PercentChange, ZeroReferenceGivesIeeeResults) {
  const double zero = 0, five = 5, minus_zero = -0.0;
  EXPECT_EQ(percent_change(&zero, &five), std::numeric_limits<double>::infinity());
  EXPECT_EQ(percent_change(&minus_zero, &five), -std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(percent_change(&zero, &zero)));
}

TEST(PercentDifference, TableOfCases) {
  for (const Case &c : kDifference)
    EXPECT_EQ(percent_difference(&c.a, &c.b), c.expected) << c.a << ", " << c.b;
}

// Opposite arguments make the mean zero, and both orders give +∞, as an absolute sum in the
// denominator would.
TEST(PercentDifference, ZeroSumGivesIeeeResults) {
  const double five = 5, minus_five = -5, zero = 0;
  EXPECT_EQ(percent_difference(&five, &minus_five),
            std::numeric_limits<double>::infinity());
  EXPECT_EQ(percent_difference(&minus_five, &five),
            std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(percent_difference(&zero, &zero)));
}

TEST(PercentRatio, IsTheSameEntryPointAsPercentDifference) {
#ifndef _WIN32
  // On Windows the two names reach the module through two import stubs;
  // the alias test compares the addresses the loader binds.
  EXPECT_EQ(reinterpret_cast<void *>(&percent_ratio),
            reinterpret_cast<void *>(&percent_difference));
#endif
  // The table must also hold on Windows, where the address check is skipped.
  for (const Case &c : kDifference)
    EXPECT_EQ(percent_ratio(&c.a, &c.b), c.expected) << c.a << ", " << c.b;
}

// A null argument on either side yields NaN.
TEST(Percentages, NullArgumentGivesNaN) {
  const double one = 1;
  EXPECT_TRUE(std::isnan(percent_change(nullptr, &one)));
  EXPECT_TRUE(std::isnan(percent_change(&one, nullptr)));
  EXPECT_TRUE(std::isnan(percent_difference(nullptr, &one)));
  EXPECT_TRUE(std::isnan(percent_difference(&one, nullptr)));
}

}  // namespace
