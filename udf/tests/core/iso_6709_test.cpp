// format_latitude_iso_6709 and format_longitude_iso_6709 called directly.
#include "tessarin.h"

#include "owned_result.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <string>

namespace {

// One row of the table: an angle in radians and the exact texts expected for it as a latitude and
// as a longitude, both read from the same double.
struct Case {
  double radians;
  const char *latitude;
  const char *longitude;
};

// A row traced: 1.5 radians are 85.943669 degrees, so 85 whole degrees and 0.943669 × 60 =
// 56.620156 minutes, after a sign; the longitude pads the degrees to three digits, "+085".
// Negative zero still gets "+".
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

// EXPECT rather than ASSERT lets every row and both entry points report, so one failing text does
// not hide the others.
TEST(Iso6709, TextsOfTheTable) {
  for (const Case &c : kCases) {
    // The streamed radians name the row that failed.
    EXPECT_EQ(take_result(format_latitude_iso_6709(&c.radians)), c.latitude)
        << c.radians;
    EXPECT_EQ(take_result(format_longitude_iso_6709(&c.radians)), c.longitude)
        << c.radians;
  }
}

// Coordinates whose |r| * 180 overflows: all the digits of the whole
// degrees (beyond the largest double from about 3.1e306 on), minutes 0.
const char kDegreesOf1e306[] =
    "57295779513082322929354675797969360495463359700607495184648242811968303991002291"
    "29400854578215935327866902713621982237482231770579259828115727195180504047065151"
    "45111583323157807468293414087197992980522935966448241217193186303218671539963237"
    "24364104745195382492526313218453416358160303384563357909317981306880";
const char kDegreesOfDblMax[] =
    "10300022948725300433705215093124038113614563089048741801517133007388756597898910"
    "78893360179196801751289102389423754747485467058275864909288992090335350548001674"
    "55057158129141199475799940817047772292030257608827572308413099057433243132219892"
    "41125908813068521406168555750756406742629448756927834061913460347764736";

TEST(Iso6709, HugeCoordinatesGiveEveryDigitOfTheirDegrees) {
  const struct {
    double radians;
    std::string text;
  } cases[] = {
      {1e306, std::string("+") + kDegreesOf1e306 + "00.000000"},
      {-1e306, std::string("-") + kDegreesOf1e306 + "00.000000"},
      {DBL_MAX, std::string("+") + kDegreesOfDblMax + "00.000000"},
      {-DBL_MAX, std::string("-") + kDegreesOfDblMax + "00.000000"},
  };
  for (const auto &c : cases) {
    // Latitude and longitude give the same text here, because the degrees have more digits than
    // either minimum width.
    EXPECT_EQ(take_result(format_latitude_iso_6709(&c.radians)), c.text) << c.radians;
    EXPECT_EQ(take_result(format_longitude_iso_6709(&c.radians)), c.text) << c.radians;
  }
  // These lengths check the constants themselves: 1e306 radians are about 5.7e307 degrees, 308
  // digits, and DBL_MAX radians about 1.03e310 degrees, 311 digits.
  EXPECT_EQ(std::string(kDegreesOf1e306).size(), 308u);
  EXPECT_EQ(std::string(kDegreesOfDblMax).size(), 311u);  // 321 bytes: declared 330
}

TEST(Iso6709, NaNAndInfinityHaveNoText) {
  const double inf = std::numeric_limits<double>::infinity();
  for (double r : {std::numeric_limits<double>::quiet_NaN(), inf, -inf}) {
    // The raw pointers are compared, not passed to take_result, since no text is expected at all.
    EXPECT_EQ(format_latitude_iso_6709(&r), nullptr) << r;
    EXPECT_EQ(format_longitude_iso_6709(&r), nullptr) << r;
  }
}

TEST(Iso6709, NullArgumentGivesNullResult) {
  EXPECT_EQ(format_latitude_iso_6709(nullptr), nullptr);
  EXPECT_EQ(format_longitude_iso_6709(nullptr), nullptr);
}

}  // namespace
