// format_angle, format_latitude and format_longitude called directly.
#include "tessarin.h"

#include "owned_result.h"

#include <gtest/gtest.h>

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
