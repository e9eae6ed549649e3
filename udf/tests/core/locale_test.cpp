// The entry points write "." and no digit grouping while the C locale and
// the C++ global locale of the process are German (decimal comma, "." as
// the group separator); only format_float_locale follows the user locale.
#include "tessarin.h"

#include "owned_result.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <locale>
#include <optional>
#include <sstream>
#include <string>

namespace {

const char *const kGerman = "de_DE.UTF-8";
// The same German conventions by the process locale name of the platform's
// C library.
#ifdef _WIN32
const char *const kGermanProcessLocale = "German_Germany.1252";
#else
const char *const kGermanProcessLocale = kGerman;
#endif

class GermanProcessLocale : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    set_environment("LC_ALL", kGerman);
    ready_ = std::setlocale(LC_ALL, kGermanProcessLocale) != nullptr;
#ifndef _WIN32
    // The C++ library of the Windows build has only the classic locale.
    if (ready_) std::locale::global(std::locale(kGerman));
#endif
  }
  void SetUp() override {
    ASSERT_TRUE(ready_) << kGerman << " is not installed (scripts/setup.sh makes it)";
    // The process really formats the German way now.
    char c_text[32];
    std::snprintf(c_text, sizeof c_text, "%.1f", 1.5);
    ASSERT_STREQ(c_text, "1,5");
#ifndef _WIN32
    std::ostringstream cpp_text;
    cpp_text << 1234.5;
    ASSERT_EQ(cpp_text.str(), "1.234,5");
#endif
  }
  static bool ready_;
};

bool GermanProcessLocale::ready_ = false;

struct Case {
  const char *call;
  std::function<char *()> run;
  const char *expected;
};

const double kLarge = 1234567.25;
const double kRadians = 1.5;
const double kCant = 0.004;
const short kTwo = 2;
#define DEG "\xB0"

ISC_TIMESTAMP leap_day_afternoon() {
  struct tm t {};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 1;
  t.tm_mday = 29;
  t.tm_hour = 13;
  t.tm_min = 5;
  t.tm_sec = 9;
  ISC_TIMESTAMP moment;
  isc_encode_timestamp(&t, &moment);
  return moment;
}

const ISC_TIMESTAMP kMoment = leap_day_afternoon();

const Case kCases[] = {
    {"format_float(1234567.25, _, 2)",
     [] { return format_float(&kLarge, nullptr, &kTwo); }, "1234567.25"},
    {"format_float_c('1234567.25', 2)",
     [] { return format_float_c("1234567.25", &kTwo); }, "1234567.25"},
    {"format_float_c('1,5', 2)", [] { return format_float_c("1,5", &kTwo); }, "1.00"},
    {"format_angle(1.5)", [] { return format_angle(&kRadians); },
     "85" DEG "56'37.2094\""},
    {"format_latitude(1.5)", [] { return format_latitude(&kRadians); },
     "85" DEG "56'37.209\"N"},
    {"format_longitude(1.5)", [] { return format_longitude(&kRadians); },
     "85" DEG "56'37.209\"E"},
    {"format_latitude_iso_6709(1.5)",
     [] { return format_latitude_iso_6709(&kRadians); }, "+8556.620156"},
    {"format_longitude_iso_6709(1.5)",
     [] { return format_longitude_iso_6709(&kRadians); }, "+08556.620156"},
    {"format_canting(0.004)", [] { return format_canting(&kCant); }, "1/250"},
    {"format_time(2024-02-29 13:05:09, '%a %d %b %Y %H:%M')",
     [] { return format_time(&kMoment, "%a %d %b %Y %H:%M"); },
     "Thu 29 Feb 2024 13:05"},
    {"regex_substring('x 1234.5 y', '[0-9.]+', '')",
     [] { return regex_substring("x 1234.5 y", "[0-9.]+", ""); }, "1234.5"},
};

TEST_F(GermanProcessLocale, TextsKeepThePointAndNoGrouping) {
  for (const Case &c : kCases) EXPECT_EQ(take_result(c.run()), c.expected) << c.call;
}

TEST_F(GermanProcessLocale, ParseCantingReadsThePoint) {
  EXPECT_EQ(parse_canting("0.5/2"), 0.25);
  EXPECT_EQ(parse_canting("1/2.5"), 0.4);
}

TEST_F(GermanProcessLocale, FormatFloatLocaleFollowsTheUserLocale) {
  in_user_locale(kGerman, [] {
    EXPECT_EQ(take_result(format_float_locale("1234567.25", &kTwo)), "1.234.567,25");
  });
}

}  // namespace
