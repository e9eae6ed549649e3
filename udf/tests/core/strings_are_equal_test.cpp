// Direct calls of strings_are_equal under several user default locales
// (set through the environment, as the server process gets it), and beside
// calls of format_float on other threads.
#include "tessarin.h"
#include "text_result.h"

#include <gtest/gtest.h>

#include "test_support.h"

#include <atomic>
#include <clocale>
#ifndef _WIN32
#include <locale.h>
#endif
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <string>
#include <thread>
#include <vector>

namespace {

class StringsAreEqual : public ::testing::Test {
 protected:
  static void use_default_locale(const char *name) {
    set_environment("LC_ALL", name);
  }
  void TearDown() override { unset_environment("LC_ALL"); }
};

struct Case {
  std::string first;
  std::string second;
  int expected;
};

void expect_cases(const std::vector<Case> &cases) {
  for (const Case &c : cases) {
    EXPECT_EQ(c.expected, strings_are_equal(c.first.c_str(), c.second.c_str()))
        << "'" << c.first << "' vs '" << c.second << "'";
    EXPECT_EQ(c.expected, strings_are_equal(c.second.c_str(), c.first.c_str()))
        << "'" << c.second << "' vs '" << c.first << "'";
  }
}

std::string repeat(const std::string &piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// Four threads compare under a Russian default locale (whose decimal
// separator is a comma) while four others format numbers, which must keep
// "." whatever the comparisons do.
void expect_comparisons_beside_numbers(const char *same, const char *same_upper,
                                       const char *one, const char *another) {
  std::atomic<int> wrong_comparisons{0};
  std::atomic<int> wrong_numbers{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 300; ++i) {
        if (strings_are_equal(same, same_upper) != 1 ||
            strings_are_equal(one, another) != 0)
          ++wrong_comparisons;
      }
    });
  }
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      const double value = 1234.5;
      const short decimals = 2;
      for (int i = 0; i < 300; ++i) {
        const std::string text =
            take_result(format_float(&value, nullptr, &decimals)).value_or("");
        char c_text[32];
        std::snprintf(c_text, sizeof c_text, "%.2f", value);
        if (text != "1234.50" || std::string(c_text) != "1234.50")
          ++wrong_numbers;
      }
    });
  }
  for (std::thread &t : threads) t.join();
  EXPECT_EQ(0, wrong_comparisons.load());
  EXPECT_EQ(0, wrong_numbers.load());
}

#ifndef _WIN32
// POSIX systems: texts in the encoding of the locale the environment names.
TEST_F(StringsAreEqual, IgnoresAsciiCaseInTheCLocale) {
  use_default_locale("C");
  expect_cases({
      {"abc", "ABC", 1},
      {"abc", "abd", 0},
      {"", "", 1},
      {"", "a", 0},
      {"abc", "abc ", 0},
      {"Hello, World!", "hELLO, wORLD!", 1},
      // Cyrillic is not valid in the C locale: only identical bytes match
      {"привет", "привет", 1},
      {"привет", "ПРИВЕТ", 0},
  });
}

TEST_F(StringsAreEqual, IgnoresCyrillicCaseInARussianLocale) {
  use_default_locale("ru_RU.UTF-8");
  expect_cases({
      {"привет", "ПРИВЕТ", 1},
      {"Ёлка и ёж", "ёЛКА И ЁЖ", 1},
      {"привет", "пока", 0},
      {"abc", "ABC", 1},
      {"привет", "привет ", 0},
  });
}

// A user locale whose encoding is not UTF-8 gives its case mapping to the
// UTF-8 texts the declarations hand over; a text that is not valid UTF-8
// (a declaration without a character set in a Latin-1 database) is read
// in the locale's own encoding, as the locale's texts.
TEST_F(StringsAreEqual, FoldsUtf8TextsByALocaleOfAnotherEncoding) {
  for (const char *name : {"de_DE.ISO-8859-1", "ru_RU.ISO-8859-5"}) {
    use_default_locale(name);
    expect_cases({
        {"Überprüfung", "ÜBERPRÜFUNG", 1},
        {"Müller", "MÜLLER", 1},
        {"привет", "ПРИВЕТ", 1},
        {"äöü", "ÄÖÜ", 1},
        {"äöü", "ÄÖÖ", 0},
        {"abc", "ABC", 1},
    });
  }
  use_default_locale("de_DE.ISO-8859-1");
  expect_cases({
      {"M\xFCller", "M\xDCLLER", 1},
      {"\xE4\xF6\xFC", "\xC4\xD6\xDC", 1},
      {"\xE4", "\xF6", 0},
      // one text in each encoding: both read in the locale's
      {"M\xFCller", "MÜLLER", 0},
  });
}

TEST_F(StringsAreEqual, OnlyTheFirst255CharactersTakePart) {
  use_default_locale("ru_RU.UTF-8");
  const std::string a254 = repeat("a", 254);
  const std::string a255 = repeat("a", 255);
  const std::string cyr255 = repeat("ж", 255);
  expect_cases({
      {a255 + "tail one", repeat("A", 255) + "other tail", 1},
      {a254, a254 + "x", 0},
      {a254, repeat("A", 254), 1},
      {a255, a255 + "x", 1},
      {a254 + "b", a254 + "c", 0},
      // characters, not bytes: 255 two-byte letters and then a difference
      {cyr255 + "а", repeat("Ж", 255) + "б", 1},
      {repeat("ж", 254), repeat("Ж", 254) + "б", 0},
  });
}

TEST_F(StringsAreEqual, InvalidTextEqualsOnlyItsIdenticalBytes) {
  use_default_locale("ru_RU.UTF-8");
  expect_cases({
      {"abc\xff", "abc\xff", 1},
      {"abc\xff", "ABC\xff", 0},
      {"abc\xff", "abc", 0},
      {"abc\xd0", "abc", 0},
  });
}

TEST_F(StringsAreEqual, FallsBackToTheCLocaleWhenTheDefaultIsMissing) {
  use_default_locale("xx_NOWHERE.UTF-8");
  expect_cases({{"abc", "ABC", 1}, {"abc", "abd", 0}});
}

// The character data of one locale stays loaded between calls; a changed
// environment is still seen at the very next call.
TEST_F(StringsAreEqual, FollowsEveryChangeOfTheEnvironmentAtTheNextCall) {
  const struct {
    const char *locale;
    int cyrillic;  // "привет" against "ПРИВЕТ"
  } steps[] = {
      {"ru_RU.UTF-8", 1}, {"C", 0},       {"C.UTF-8", 1},
      {"POSIX", 0},       {"de_DE.UTF-8", 1}, {"xx_NOWHERE.UTF-8", 0},
      {"C.UTF-8", 1},     {"C", 0},
  };
  for (int round = 0; round < 2; ++round) {
    for (const auto &step : steps) {
      use_default_locale(step.locale);
      EXPECT_EQ(step.cyrillic, strings_are_equal("привет", "ПРИВЕТ")) << step.locale;
      EXPECT_EQ(1, strings_are_equal("abc", "ABC")) << step.locale;
    }
  }
}

// Each variable that names the character locale, in its order (LC_ALL,
// then LC_CTYPE, then LANG; an empty value counts as none), and the folder
// the locales are looked up in (LOCPATH: a folder without locales makes
// the C library look past its archive, where ru_RU.UTF-8 is, but still
// find C.UTF-8 in its own folder), seen at the next call.  The numeric
// category's own variable names nothing here.
TEST_F(StringsAreEqual, FollowsEachVariableThatNamesTheLocale) {
  const char *const ru = "ru_RU.UTF-8";
  const char *const none = nullptr;
  const char *const nowhere = "/nonexistent-locale-folder";
  const struct {
    const char *all, *ctype, *numeric, *lang, *path;
    int cyrillic;  // "привет" against "ПРИВЕТ"; -1: as the C library makes it
  } steps[] = {
      {ru, none, none, none, none, 1},
      {none, ru, none, "C", none, 1},
      {"", "C", none, ru, none, 0},
      {none, none, none, ru, none, 1},
      {none, none, none, ru, nowhere, -1},
      {none, none, none, ru, "", 1},
      {none, "", none, "C.UTF-8", none, 1},
      {none, none, ru, none, none, 0},
      {none, none, none, none, none, 0},
      {"C.UTF-8", none, none, none, none, 1},
      {"C.UTF-8", none, none, none, nowhere, -1},
      {ru, none, none, none, none, 1},
  };
  for (int round = 0; round < 2; ++round) {
    for (const auto &step : steps) {
      with_environment({{"LC_ALL", step.all},
                        {"LC_CTYPE", step.ctype},
                        {"LC_NUMERIC", step.numeric},
                        {"LANG", step.lang},
                        {"LOCPATH", step.path}},
                       [&step] {
                         int expected = step.cyrillic;
                         if (expected < 0) {
                           const locale_t user =
                               newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
                           expected = user != static_cast<locale_t>(0) ? 1 : 0;
                           if (user != static_cast<locale_t>(0)) freelocale(user);
                         }
                         EXPECT_EQ(expected, strings_are_equal("привет", "ПРИВЕТ"))
                             << (step.all ? step.all : "-") << " "
                             << (step.ctype ? step.ctype : "-") << " "
                             << (step.lang ? step.lang : "-") << " "
                             << (step.path ? step.path : "-");
                         EXPECT_EQ(1, strings_are_equal("abc", "ABC"));
                       });
    }
  }
}

TEST_F(StringsAreEqual, LeavesTheProcessWideLocaleAlone) {
  use_default_locale("de_DE.UTF-8");
  const std::string c_before = std::setlocale(LC_ALL, nullptr);
  const std::string cxx_before = std::locale().name();
  EXPECT_EQ(1, strings_are_equal("straße", "STRAßE"));
  EXPECT_EQ(c_before, std::setlocale(LC_ALL, nullptr));
  EXPECT_EQ(cxx_before, std::locale().name());
}

TEST_F(StringsAreEqual, RunsBesideFormatFloatWithoutDisturbingIt) {
  use_default_locale("ru_RU.UTF-8");
  expect_comparisons_beside_numbers("съешь же ещё", "СЪЕШЬ ЖЕ ЕЩЁ", "один", "два");
}

#else
// Windows: texts in UTF-8, as the declarations give them, case by the
// rules of the user's default locale (LCMapStringEx), whatever its ANSI
// code page; a text that is not valid UTF-8 (a declaration without a
// character set in a WIN1252 database) in that code page, as before.

void expect_utf8_texts_folded() {
  expect_cases({
      {"\xC3\xA4\xC3\xB6\xC3\xBC", "\xC3\x84\xC3\x96\xC3\x9C", 1},  // äöü, ÄÖÜ
      {"M\xC3\xBCller", "M\xC3\x9CLLER", 1},
      {"\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",
       "\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2", 1},  // привет, ПРИВЕТ
      {"\xC3\xA4", "\xC3\xB6", 0},
      {"abc", "ABC", 1},
      // 255 two-byte letters and then a difference; 254 and one more
      {repeat("\xD0\xB6", 255) + "\xD0\xB0", repeat("\xD0\x96", 255) + "\xD0\xB1", 1},
      {repeat("\xD0\xB6", 254), repeat("\xD0\x96", 254) + "\xD0\xB1", 0},
  });
}

TEST_F(StringsAreEqual, FoldsUtf8TextsByAGermanUserLocale) {
  in_user_locale("de_DE.UTF-8", expect_utf8_texts_folded);
}

TEST_F(StringsAreEqual, FoldsUtf8TextsByARussianUserLocale) {
  in_user_locale("ru_RU.UTF-8", expect_utf8_texts_folded);
}

// Code page 1251.
#define PRIVET "\xEF\xF0\xE8\xE2\xE5\xF2"
#define PRIVET_UPPER "\xCF\xD0\xC8\xC2\xC5\xD2"
#define YOLKA "\xB8\xEB\xEA\xE0"        /* ёлка */
#define YOLKA_UPPER "\xA8\xCB\xCA\xC0"  /* ЁЛКА */

TEST_F(StringsAreEqual, IgnoresCyrillicCaseInARussianUserLocale) {
  in_user_locale("ru_RU.UTF-8", [] {
    expect_cases({
        {PRIVET, PRIVET_UPPER, 1},
        {YOLKA, YOLKA_UPPER, 1},
        {PRIVET, YOLKA, 0},
        {"abc", "ABC", 1},
        {PRIVET, PRIVET " ", 0},
    });
  });
}

TEST_F(StringsAreEqual, IgnoresAccentedLatinCaseInAGermanUserLocale) {
  in_user_locale("de_DE.UTF-8", [] {
    expect_cases({
        // "Überprüfung" in code page 1252
        {"\xDC" "berpr\xFC" "fung", "\xDC" "BERPR\xDC" "FUNG", 1},
        {"\xE9t\xE9", "\xC9T\xC9", 1},
        {"\xE4", "\xF6", 0},
    });
  });
}

TEST_F(StringsAreEqual, OnlyTheFirst255CharactersTakePart) {
  in_user_locale("ru_RU.UTF-8", [] {
    const std::string a254 = repeat("a", 254);
    const std::string a255 = repeat("a", 255);
    expect_cases({
        {a255 + "tail one", repeat("A", 255) + "other tail", 1},
        {a254, a254 + "x", 0},
        {a254, repeat("A", 254), 1},
        {a255, a255 + "x", 1},
        {a254 + "b", a254 + "c", 0},
        {repeat("\xE6", 255) + "\xE0", repeat("\xC6", 255) + "\xE1", 1},
        {repeat("\xE6", 254), repeat("\xC6", 254) + "\xE1", 0},
    });
  });
}

TEST_F(StringsAreEqual, LeavesTheProcessWideLocaleAlone) {
  in_user_locale("de_DE.UTF-8", [] {
    const std::string c_before = std::setlocale(LC_ALL, nullptr);
    const std::string cxx_before = std::locale().name();
    EXPECT_EQ(1, strings_are_equal("stra\xDF" "e", "STRA\xDF" "E"));
    EXPECT_EQ(c_before, std::setlocale(LC_ALL, nullptr));
    EXPECT_EQ(cxx_before, std::locale().name());
  });
}

TEST_F(StringsAreEqual, RunsBesideFormatFloatWithoutDisturbingIt) {
  in_user_locale("ru_RU.UTF-8",
                 [] { expect_comparisons_beside_numbers(PRIVET, PRIVET_UPPER, PRIVET, YOLKA); });
}
#endif

// A character beyond U+FFFF counts once (on Windows two UTF-16 units),
// and the cut after 255 characters never falls inside one: the 128th
// emoji and the 255th character still take part, the 256th does not.
TEST_F(StringsAreEqual, CharactersBeyondTheBasicPlaneCountOnce) {
  const std::string grin = "\xF0\x9F\x98\x80";       // U+1F600
  const std::string beaming = "\xF0\x9F\x98\x81";    // U+1F601, same high surrogate
  const std::string a254 = repeat("a", 254);
  expect_cases({
      {repeat(grin, 128), repeat(grin, 127) + beaming, 0},
      {repeat(grin, 128), repeat(grin, 128), 1},
      {a254 + grin, a254 + beaming, 0},
      {a254 + grin, repeat("A", 254) + grin + "tail", 1},
      {repeat(grin, 255) + grin, repeat(grin, 255) + beaming, 1},
      {repeat(grin, 254), repeat(grin, 254) + beaming, 0},
      {repeat(grin, 254) + "x", repeat(grin, 254) + "X", 1},
  });
}

TEST_F(StringsAreEqual, NullArgumentsGiveZero) {
  EXPECT_EQ(0, strings_are_equal(nullptr, "a"));
  EXPECT_EQ(0, strings_are_equal("a", nullptr));
  EXPECT_EQ(0, strings_are_equal(nullptr, nullptr));
}

}  // namespace
