// format_float, format_float_c, format_float_locale and format_degree
// called directly.
#include "tessarin.h"

#include "owned_result.h"

#include <gtest/gtest.h>

#include "test_support.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#ifndef _WIN32
#include <langinfo.h>
#include <locale.h>
#endif
#include <optional>
#include <string>
#include <thread>

namespace {

std::optional<std::string> float_text(double value, short decimals) {
  const ISC_LONG unused = 0;
  return take_result(format_float(&value, &unused, &decimals));
}

std::optional<std::string> float_c_text(const char *number, short decimals) {
  return take_result(format_float_c(number, &decimals));
}

std::optional<std::string> float_locale_text(const char *number, short decimals) {
  return take_result(format_float_locale(number, &decimals));
}

std::optional<std::string> float_locale_utf8_text(const char *number, short decimals) {
  return take_result(format_float_locale_utf8(number, &decimals));
}

struct ValueCase {
  double value;
  short decimals;
  const char *expected;
};

const ValueCase kFixed[] = {
    {12.3456, 2, "12.35"},
    {3, 0, "3"},
    {-0.001, 2, "-0.00"},
    {1.5, -1, "1.500000"},
    {2.5, 0, "2"},  // round half to even, as the fixed conversion rounds
    {0.125, 2, "0.12"},
    {-1234567.891, 1, "-1234567.9"},
    {1e21, 0, "1000000000000000000000"},
    {0, 3, "0.000"},
    {-0.0, 1, "-0.0"},
};

TEST(FormatFloat, WritesFixedPointWithTheGivenDecimals) {
  for (const ValueCase &c : kFixed)
    EXPECT_EQ(float_text(c.value, c.decimals), c.expected)
        << c.value << " with " << c.decimals << " decimals";
}

TEST(FormatFloat, LargeDecimalsGiveThatManyDigits) {
  const std::optional<std::string> text = float_text(0.5, 400);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "0.5" + std::string(399, '0'));
}

TEST(FormatFloat, NeverReadsItsSecondArgument) {
  const double value = 12.3456;
  const short decimals = 2;
  const ISC_LONG other = -99;
  EXPECT_EQ(take_result(format_float(&value, nullptr, &decimals)), "12.35");
  EXPECT_EQ(take_result(format_float(&value, &other, &decimals)), "12.35");
}

TEST(FormatFloat, NullArgumentGivesNullResult) {
  const double value = 1;
  const ISC_LONG unused = 1;
  const short decimals = 2;
  EXPECT_EQ(take_result(format_float(nullptr, &unused, &decimals)), std::nullopt);
  EXPECT_EQ(take_result(format_float(&value, &unused, nullptr)), std::nullopt);
}

struct TextCase {
  const char *number;
  short decimals;
  const char *expected;
};

const TextCase kFromText[] = {
    {"  12.345 m", 1, "12.3"},
    {"n/a", 2, "0.00"},
    {"1,5", 2, "1.00"},
    {"-7e2", 0, "-700"},
    {"", 1, "0.0"},
    {"+0.125", 3, "0.125"},
    {"\t\n42", -1, "42.000000"},
};

TEST(FormatFloatC, ReadsTheLeadingNumberOfTheText) {
  for (const TextCase &c : kFromText)
    EXPECT_EQ(float_c_text(c.number, c.decimals), c.expected)
        << "'" << c.number << "' with " << c.decimals << " decimals";
}

TEST(FormatFloatC, AgreesWithFormatFloatOnTheNumberTheTextHolds) {
  for (const ValueCase &c : kFixed) {
    char number[64];
    std::snprintf(number, sizeof number, "%.17g", c.value);
    EXPECT_EQ(float_c_text(number, c.decimals), float_text(c.value, c.decimals))
        << number;
  }
}

TEST(FormatFloatC, ANumberBeyondTheDoublesReadsAsTheLargestOne) {
  const double largest = std::numeric_limits<double>::max();
  EXPECT_EQ(float_c_text("1e999", 0), float_text(largest, 0));
  EXPECT_EQ(float_c_text("-1e999 and more", 1), float_text(-largest, 1));
  EXPECT_EQ(float_c_text("1e-999", 2), "0.00");
}

TEST(FormatFloatC, NullArgumentGivesNullResult) {
  const short decimals = 2;
  EXPECT_EQ(take_result(format_float_c(nullptr, &decimals)), std::nullopt);
  EXPECT_EQ(take_result(format_float_c("1", nullptr)), std::nullopt);
}

TEST(FormatFloatLocale, GroupsAndSeparatesAsTheUserLocaleDoes) {
  in_user_locale("de_DE.UTF-8", [] {
    EXPECT_EQ(float_locale_text("1234567.891", 2), "1.234.567,89");
    EXPECT_EQ(float_locale_text("-1234.5", 0), "-1.234");
    EXPECT_EQ(float_locale_text("999.5", 1), "999,5");
    // The input always uses "." as its decimal point; a comma ends it.
    EXPECT_EQ(float_locale_text("1,5", 2), "1,00");
  });
}

// A user locale whose separators the system's locale tables define apart
// from the German ones: Russian groups with a no-break space (as bytes of
// the locale's encoding, and through format_float_locale_utf8 in UTF-8)
// and separates with a comma.
TEST(FormatFloatLocale, WritesTheSeparatorsAsBytesOfTheLocalesEncoding) {
  in_user_locale("ru_RU.UTF-8", [] {
    const std::string text = float_locale_text("1234567.891", 2).value_or("");
    const std::string utf8_text = float_locale_utf8_text("1234567.891", 2).value_or("");
#ifdef _WIN32
    // Code page 1251: the no-break space is the byte 0xA0; in UTF-8 C2 A0.
    EXPECT_EQ(text, "1\xA0" "234\xA0" "567,89");
    EXPECT_EQ(utf8_text, "1\xC2\xA0" "234\xC2\xA0" "567,89");
#else
    EXPECT_EQ(text, "1\xE2\x80\xAF" "234\xE2\x80\xAF" "567,89");
    EXPECT_EQ(utf8_text, text);
#endif
  });
}

// The entry point the declarations name writes the locale's separators in
// UTF-8 whatever the locale's own encoding; format_float_locale, kept for
// declarations without a character set, in that encoding.
TEST(FormatFloatLocale, TheUtf8EntryPointWritesTheGermanSeparators) {
  in_user_locale("de_DE.UTF-8", [] {
    EXPECT_EQ(float_locale_utf8_text("1234567.891", 2), "1.234.567,89");
    EXPECT_EQ(float_locale_utf8_text("-0.5", 1), "-0,5");
  });
}

// Locale names that only POSIX systems have, and the classic locale, which
// a Windows user cannot have as a default.
#ifndef _WIN32
TEST(FormatFloatLocale, ALocaleOfAnotherEncodingWritesItsSeparatorsInUtf8) {
  in_user_locale("ru_RU.ISO-8859-5", [] {
    EXPECT_EQ(float_locale_utf8_text("1234567.891", 2), "1\xC2\xA0" "234\xC2\xA0" "567,89");
    EXPECT_EQ(float_locale_text("1234567.891", 2), "1\xA0" "234\xA0" "567,89");
  });
  in_user_locale("de_DE.ISO-8859-1", [] {
    EXPECT_EQ(float_locale_utf8_text("1234567.891", 2), "1.234.567,89");
    EXPECT_EQ(float_locale_text("1234567.891", 2), "1.234.567,89");
  });
}

TEST(FormatFloatLocale, WithoutGroupingMatchesFormatFloatC) {
  for (const char *name : {"C", "POSIX"}) {
    in_user_locale(name, [name] {
      EXPECT_EQ(float_locale_text("1234567.891", 2), float_c_text("1234567.891", 2))
          << name;
      EXPECT_EQ(float_locale_text("1234567.891", 2), "1234567.89") << name;
    });
  }
}

TEST(FormatFloatLocale, AnUnknownUserLocaleFallsBackToTheClassicOne) {
  in_user_locale("xx_NOWHERE.UTF-8", [] {
    EXPECT_EQ(float_locale_text("1234567.891", 2), "1234567.89");
  });
}
#endif

TEST(FormatFloatLocale, LeavesTheProcessLocaleAloneWhileOthersFormat) {
  in_user_locale("de_DE.UTF-8", [] {
  const std::string c_locale_before = std::setlocale(LC_ALL, nullptr);
  const std::string global_before = std::locale().name();
  int locale_mismatches = 0, classic_mismatches = 0;
  std::thread localised([&] {
    for (int i = 0; i < 2000; ++i)
      if (float_locale_text("1234567.891", 2) != "1.234.567,89") ++locale_mismatches;
  });
  std::thread classic([&] {
    for (int i = 0; i < 2000; ++i)
      if (float_text(1234567.891, 2) != "1234567.89") ++classic_mismatches;
  });
  localised.join();
  classic.join();
  EXPECT_EQ(locale_mismatches, 0);
  EXPECT_EQ(classic_mismatches, 0);
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), c_locale_before);
  EXPECT_EQ(std::locale().name(), global_before);
  });
}

// The locale data of one name stays loaded between calls; a changed
// environment must still be seen at the very next call, back and forth,
// including names that are not in the C library's archive (C.UTF-8) and
// one that does not exist.  (POSIX: a Windows process's user locale is
// fixed when it starts.)
#ifndef _WIN32
TEST(FormatFloatLocale, FollowsEveryChangeOfTheEnvironmentAtTheNextCall) {
  const struct {
    const char *locale;
    const char *expected;
  } steps[] = {
      {"de_DE.UTF-8", "1.234.567,89"},
      {"C.UTF-8", "1234567.89"},
      {"fr_FR.UTF-8", "1\u202f234\u202f567,89"},
      {"C.UTF-8", "1234567.89"},
      {"xx_NOWHERE.UTF-8", "1234567.89"},
      {"de_DE.UTF-8", "1.234.567,89"},
      {"C", "1234567.89"},
      {"de_DE.UTF-8", "1.234.567,89"},
  };
  for (int round = 0; round < 2; ++round) {
    for (const auto &step : steps) {
      in_user_locale(step.locale, [&step] {
        EXPECT_EQ(float_locale_text("1234567.891", 2), step.expected) << step.locale;
        EXPECT_EQ(float_locale_text("1234567.891", 2), step.expected) << step.locale;
      });
    }
  }
}

// What the C library itself makes of the environment's numeric locale:
// the German text when it makes a locale of German conventions, else the
// classic one.
std::string c_library_text() {
  const locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (user == static_cast<locale_t>(0)) return "1234567.89";
  const bool german = std::strcmp(nl_langinfo_l(RADIXCHAR, user), ",") == 0 &&
                      std::strcmp(nl_langinfo_l(THOUSEP, user), ".") == 0;
  freelocale(user);
  return german ? "1.234.567,89" : "1234567.89";
}

// Each variable that names the numeric locale, in its order (LC_ALL, then
// LC_NUMERIC, then LANG; an empty value counts as none), and the folder
// the locales are looked up in (LOCPATH; a folder without locales makes
// the C library look past its archive), seen at the next call, both
// entry points alike.  The character category's own variable names
// nothing here.
TEST(FormatFloatLocale, FollowsEachVariableThatNamesTheLocale) {
  const char *const de = "de_DE.UTF-8";
  const char *const fr = "fr_FR.UTF-8";
  const char *const none = nullptr;
  const struct {
    const char *all, *numeric, *ctype, *lang, *path;
    const char *expected;  // nullptr: as the C library makes it
  } steps[] = {
      {de, none, none, none, none, "1.234.567,89"},
      {none, de, none, "C", none, "1.234.567,89"},
      {"", "C", none, de, none, "1234567.89"},
      {none, none, none, de, none, "1.234.567,89"},
      {none, "", none, fr, none, "1\u202f234\u202f567,89"},
      {none, none, de, none, none, "1234567.89"},
      {none, none, none, none, none, "1234567.89"},
      {none, none, none, de, "/nonexistent-locale-folder", nullptr},
      {none, none, none, de, "", "1.234.567,89"},
      {de, none, none, none, "/nonexistent-locale-folder", nullptr},
      {de, none, none, none, none, "1.234.567,89"},
  };
  for (int round = 0; round < 2; ++round) {
    for (const auto &step : steps) {
      with_environment({{"LC_ALL", step.all},
                        {"LC_NUMERIC", step.numeric},
                        {"LC_CTYPE", step.ctype},
                        {"LANG", step.lang},
                        {"LOCPATH", step.path}},
                       [&step] {
                         const std::string expected =
                             step.expected != nullptr ? step.expected : c_library_text();
                         const std::string where = std::string("step ") +
                                                   (step.all ? step.all : "-") + " " +
                                                   (step.numeric ? step.numeric : "-") + " " +
                                                   (step.lang ? step.lang : "-") + " " +
                                                   (step.path ? step.path : "-");
                         EXPECT_EQ(float_locale_text("1234567.891", 2), expected) << where;
                         EXPECT_EQ(float_locale_utf8_text("1234567.891", 2), expected) << where;
                         EXPECT_EQ(float_locale_text("1234567.891", 2), expected) << where;
                       });
    }
  }
}
#endif

TEST(FormatDegree, GivesTheDigitOfCodesOneToFour) {
  const struct {
    short code;
    const char *expected;
  } cases[] = {{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
               {0, ""},  {5, ""},  {-1, ""}, {std::numeric_limits<short>::min(), ""}};
  for (const auto &c : cases) {
    char *result = format_degree(&c.code);
    ASSERT_NE(result, nullptr) << c.code;
    // Always two bytes: the digit and a zero byte, or two zero bytes.
    const char expected_bytes[2] = {c.expected[0], 0};
    EXPECT_EQ(std::memcmp(result, expected_bytes, 2), 0) << c.code;
    std::free(result);
  }
}

TEST(FormatDegree, NullArgumentGivesNullResult) {
  EXPECT_EQ(format_degree(nullptr), nullptr);
}

}  // namespace
