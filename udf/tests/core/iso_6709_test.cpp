// format_latitude_iso_6709 and format_longitude_iso_6709 called directly.
#include "tessarin.h"

#include "owned_result.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  double radians;
  const char *latitude;
  const char *longitude;
};

const Case kCases[] = {
    {1.5, "+8556.620156", "+08556.620156"},
    {-0.25, "-1419.436693", "-01419.436693"},
    {0, "+0000.000000", "+00000.000000"},
    {-0.0, "+0000.000000", "+00000.000000"},
    {1.5707963267948966, "+9000.000000", "+09000.000000"},
    {3.141592653589793, "+18000.000000", "+18000.000000"},
    {-3.141592653589793, "-18000.000000", "-18000.000000"},
    // The widths are minimums: three degree digits make a longer latitude.
    {2.0, "+11435.493542", "+11435.493542"},
    // pi/6 lies just below 30 degrees: the minutes round up to 60, no carry.
    {0.5235987755982988, "+2960.000000", "+02960.000000"},
    {0.001, "+0003.437747", "+00003.437747"},
};

TEST(Iso6709, TextsOfTheTable) {
  for (const Case &c : kCases) {
    EXPECT_EQ(take_result(format_latitude_iso_6709(&c.radians)), c.latitude)
        << c.radians;
    EXPECT_EQ(take_result(format_longitude_iso_6709(&c.radians)), c.longitude)
        << c.radians;
  }
}

TEST(Iso6709, NullArgumentGivesNullResult) {
  EXPECT_EQ(format_latitude_iso_6709(nullptr), nullptr);
  EXPECT_EQ(format_longitude_iso_6709(nullptr), nullptr);
}

}  // namespace
