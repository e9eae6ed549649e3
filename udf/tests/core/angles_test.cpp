// format_angle, format_latitude and format_longitude called directly.
#include "tessarin.h"

#include "owned_result.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <optional>
#include <string>

namespace {

// The degree sign of the texts is the single byte 0xB0.
#define DEG "\xB0"

struct Case {
  double radians;
  const char *angle;
  const char *latitude;
  const char *longitude;
};

const Case kCases[] = {
    {1.5, "85" DEG "56'37.2094\"", "85" DEG "56'37.209\"N", "85" DEG "56'37.209\"E"},
    {-0.25, "-14" DEG "19'26.2016\"", "14" DEG "19'26.202\"S", "14" DEG "19'26.202\"W"},
    {0, "0" DEG "0'0\"", "0" DEG "00'0.000\"N", "0" DEG "00'0.000\"E"},
    {-0.0, "0" DEG "0'0\"", "0" DEG "00'0.000\"N", "0" DEG "00'0.000\"E"},
    {7.0, "401" DEG "4'13.6437\"", "401" DEG "04'13.644\"N", "401" DEG "04'13.644\"E"},
    {2.0, "114" DEG "35'29.6125\"", "114" DEG "35'29.612\"N", "114" DEG "35'29.612\"E"},
    {-2.0, "-114" DEG "35'29.6125\"", "114" DEG "35'29.612\"S", "114" DEG "35'29.612\"W"},
    // pi/6 lies just below 30 degrees: seconds round up to 60, no carry.
    {0.5235987755982988, "29" DEG "59'60\"", "29" DEG "59'60.000\"N",
     "29" DEG "59'60.000\"E"},
    // A hair above 37.2 degrees: %g writes the seconds with an exponent.
    {0.6492624817418906, "37" DEG "12'1.02318e-11\"", "37" DEG "12'0.000\"N",
     "37" DEG "12'0.000\"E"},
};

TEST(Angles, TextsOfTheTable) {
  for (const Case &c : kCases) {
    EXPECT_EQ(take_result(format_angle(&c.radians)), c.angle) << c.radians;
    EXPECT_EQ(take_result(format_latitude(&c.radians)), c.latitude) << c.radians;
    EXPECT_EQ(take_result(format_longitude(&c.radians)), c.longitude) << c.radians;
  }
}

// Angles whose r * 180 overflows: the degrees are the number they are
// (beyond the largest double from about 3.1e306 on), in general form; the
// minutes and seconds of such a whole number are 0.
struct HugeCase {
  double radians;
  const char *degrees;
};

const HugeCase kHuge[] = {
    {1e306, "5.72958e+307"},  {-1e306, "5.72958e+307"},  {5e306, "2.86479e+308"},
    {7e307, "4.0107e+309"},   {1.75e308, "1.00268e+310"}, {DBL_MAX, "1.03e+310"},
    {-DBL_MAX, "1.03e+310"},  {9.99e305, "5.72385e+307"},
};

TEST(Angles, HugeAnglesGiveTheirWholeDegrees) {
  for (const HugeCase &c : kHuge) {
    const std::string d = c.degrees;
    const std::string sign = c.radians < 0 ? "-" : "";
    EXPECT_EQ(take_result(format_angle(&c.radians)), sign + d + DEG "0'0\"") << c.radians;
    EXPECT_EQ(take_result(format_latitude(&c.radians)),
              d + DEG "00'0.000\"" + (c.radians < 0 ? "S" : "N"))
        << c.radians;
    EXPECT_EQ(take_result(format_longitude(&c.radians)),
              d + DEG "00'0.000\"" + (c.radians < 0 ? "W" : "E"))
        << c.radians;
  }
}

TEST(Angles, NaNAndInfinityHaveNoText) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double r : {nan, -nan, inf, -inf}) {
    EXPECT_EQ(format_angle(&r), nullptr) << r;
    EXPECT_EQ(format_latitude(&r), nullptr) << r;
    EXPECT_EQ(format_longitude(&r), nullptr) << r;
  }
}

TEST(Angles, DegreeSignIsTheSingleByteB0) {
  const double r = 1.5;
  const std::optional<std::string> text = take_result(format_angle(&r));
  ASSERT_TRUE(text);
  ASSERT_EQ(text->size(), 14u);  // 85, 0xB0, 56, apostrophe, 37.2094, quote
  EXPECT_EQ(static_cast<unsigned char>((*text)[2]), 0xB0);
}

TEST(Angles, NullArgumentGivesNullResult) {
  EXPECT_EQ(format_angle(nullptr), nullptr);
  EXPECT_EQ(format_latitude(nullptr), nullptr);
  EXPECT_EQ(format_longitude(nullptr), nullptr);
}

}  // namespace
