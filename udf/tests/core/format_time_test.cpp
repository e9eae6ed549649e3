// Direct calls of format_time with timestamps built by the client library.
#include "tessarin.h"
#include "text_result.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <ctime>
#include <locale>
#include <string>

namespace {

const char kRefused[] = "incorrect time format string";

ISC_TIMESTAMP moment(int year, int month, int day, int hour, int minute,
                     int second, unsigned ten_thousandths) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  ISC_TIMESTAMP ts{};
  isc_encode_timestamp(&t, &ts);
  ts.timestamp_time += ten_thousandths;
  return ts;
}

// 29 February 2024 13:05:09.5000
const ISC_TIMESTAMP kLeapDay = moment(2024, 2, 29, 13, 5, 9, 5000);

std::string formatted(const char *format, const ISC_TIMESTAMP &ts = kLeapDay) {
  return take_result(format_time(&ts, format)).value_or("<null>");
}

struct Case {
  const char *format;
  const char *expected;
};

TEST(FormatTime, ExpandsAllowedConversionsInTheCLocale) {
  const Case cases[] = {
      {"%Y-%m-%d %H:%M:%S", "2024-02-29 13:05:09"},
      {"%A, %d %B %Y", "Thursday, 29 February 2024"},
      {"%I:%M:%S %p", "01:05:09 PM"},
      {"%j", "060"},
      {"%S", "09"},
      {"%a %b", "Thu Feb"},
      {"%%", "%"},
      {"%n", "\n"},
      {"%t", "\t"},
      {"%e|%D|%F|%R|%T|%r|%h", "29|02/29/24|2024-02-29|13:05|13:05:09|01:05:09 PM|Feb"},
      {"%u %w %C %y %G %g %V %U %W", "4 4 20 24 2024 24 09 08 09"},
#ifdef _WIN32
      // The platform's C library decides %c: the Microsoft runtime's "C"
      // locale writes the date and time in the %x and %X forms.
      {"%c", "02/29/24 13:05:09"},
#else
      {"%c", "Thu Feb 29 13:05:09 2024"},
#endif
      {"%x %X", "02/29/24 13:05:09"},
      {"no conversion at all", "no conversion at all"},
      {"", ""},
  };
  for (const Case &c : cases) EXPECT_EQ(c.expected, formatted(c.format)) << c.format;
}

TEST(FormatTime, EmptyFormatGivesOneZeroByte) {
  char *result = format_time(&kLeapDay, "");
  ASSERT_NE(nullptr, result);
  EXPECT_EQ('\0', result[0]);
  std::free(result);
}

TEST(FormatTime, RefusesEveryConversionOutsideTheAllowedSet) {
  const char *refused[] = {"%Q",    "%s",    "%f",      "%Ey",   "%Od",
                           "%5Y",   "%-d",   "% d",     "%%s",   "%Y %k",
                           "%E",    "%O",    "%i",      "%J",    "%K",
                           "%l",    "%L",    "%N",      "%o",    "%P",
                           "%q",    "%v",    "%:z",     "%\xe9", "%%%%%Q",
                           "ok %Y then %+"};
  for (const char *format : refused) EXPECT_EQ(kRefused, formatted(format)) << format;
}

TEST(FormatTime, LetsEveryAllowedConversionThrough) {
  const std::string allowed = "aAbBcCdDeFgGhHIjmMnprRStTuUVwWxXyYzZ%";
  for (char c : allowed) {
    const std::string format = std::string("%") + c;
    EXPECT_NE(kRefused, formatted(format.c_str())) << format;
  }
}

TEST(FormatTime, LonePercentAtTheEndPassesTheCheck) {
  const std::string text = formatted("100%");
  EXPECT_NE(kRefused, text);
  EXPECT_EQ(0u, text.rfind("100", 0)) << text;
}

#ifdef _WIN32
// The C++ library of the Windows build has only the classic locale; what a
// host process can change there is the C runtime's process-wide locale.
TEST(FormatTime, NamesStayEnglishUnderAnotherProcessLocale) {
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(nullptr, std::setlocale(LC_ALL, "German_Germany.1252"));
  const std::string text = formatted("%A %B %p %c");
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ("Thursday February PM 02/29/24 13:05:09", text);
}
#else
TEST(FormatTime, NamesStayEnglishUnderAnotherGlobalLocale) {
  const std::locale saved = std::locale::global(std::locale("de_DE.UTF-8"));
  const std::string text = formatted("%A %B %p");
  std::locale::global(saved);
  EXPECT_EQ("Thursday February PM", text);
}
#endif

TEST(FormatTime, DropsTheFractionAndHandlesOtherDates) {
  EXPECT_EQ("1999-12-31 23:59:59 Fri",
            formatted("%Y-%m-%d %H:%M:%S %a", moment(1999, 12, 31, 23, 59, 59, 9999)));
  EXPECT_EQ("1858-11-17 00:00:00 Wed",
            formatted("%Y-%m-%d %H:%M:%S %a", moment(1858, 11, 17, 0, 0, 0, 0)));
}

// The calendar-time record carries no zone of its own: %Z prints the
// platform's zone abbreviation and %z a numeric offset, never anything
// read from an uninitialised record.
TEST(FormatTime, TimeZoneConversionsPrintAZoneAndAnOffset) {
  const std::string text = formatted("[%Z|%z]");
  ASSERT_GE(text.size(), 9u) << text;
#ifdef _WIN32
  // The runtime names the zone in full ("W. Europe Standard Time").
  ASSERT_LT(text.size(), 80u) << text;
#else
  ASSERT_LT(text.size(), 24u) << text;
#endif
  const std::string offset = text.substr(text.size() - 6, 5);
  EXPECT_EQ('[', text.front());
  EXPECT_EQ("|", text.substr(text.size() - 7, 1)) << text;
  EXPECT_TRUE(offset[0] == '+' || offset[0] == '-') << text;
  EXPECT_EQ(std::string::npos, offset.find_first_not_of("+-0123456789")) << text;
  EXPECT_EQ(']', text.back());
}

// The entry point the declarations name writes the zone's name in UTF-8;
// a name in ASCII (every zone abbreviation of POSIX systems, the English
// names of Windows) is the same in both, and so is every other conversion.
TEST(FormatTime, TheUtf8EntryPointWritesWhatTheOtherDoesInAscii) {
  for (const char *format : {"[%Z|%z]", "%Z", "%A, %d %B %Y %H:%M:%S", "%c %x %X", "100%", ""}) {
    const std::string old_text = formatted(format);
    const std::string utf8_text = take_result(format_time_utf8(&kLeapDay, format)).value_or("<null>");
    const bool ascii = std::all_of(old_text.begin(), old_text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
      EXPECT_EQ(old_text, utf8_text) << format;
    }
  }
  EXPECT_EQ(kRefused, take_result(format_time_utf8(&kLeapDay, "%Q")).value_or(""));
  EXPECT_EQ(nullptr, format_time_utf8(nullptr, "%Y"));
}

TEST(FormatTime, NullArgumentsGiveNull) {
  EXPECT_EQ(nullptr, format_time(nullptr, "%Y"));
  EXPECT_EQ(nullptr, format_time(&kLeapDay, nullptr));
}

}  // namespace
