// Direct calls of regex_substring_utf8: the search of regex_substring on
// UTF-8 text, one code point one character.
#include "tessarin.h"
#include "regex_cpu_bound.h"
#include "regex_worst_cases.h"
#include "text_result.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

std::string search(const std::string &subject, const std::string &pattern,
                   const std::string &fallback = "<none>") {
  return regex_answer(regex_substring_utf8, subject, pattern, fallback);
}

using Case = RegexCase;

TEST(RegexSubstringUtf8, ACharacterIsACodePoint) {
  const Case cases[] = {
      // "." and a match never take part of a character
      {"\xC3\xA4", ".", "\xC3\xA4"},
      {"\xC3\xA4", "^.$", "\xC3\xA4"},
      {"Gr\xC3\xB6\xC3\x9F" "e", "Gr.", "Gr\xC3\xB6"},
      {"\xD0\xBF\xD1\x80\xD0\xB8", ".", "\xD0\xBF"},
      {"\xF0\x9F\x98\x80!", "^.", "\xF0\x9F\x98\x80"},
      {"12\xC2\xB0" "C", "\\d+.", "12\xC2\xB0"},
      {"\xD0\xB6", "[^]", "\xD0\xB6"},
      {"a\xD0\xB6" "b", "a.{1}b", "a\xD0\xB6" "b"},
      // \uhhhh and \xhh name code points
      {"\xC3\xA4", "\\u00e4", "\xC3\xA4"},
      {"\xC3\xA4", "\\xe4", "\xC3\xA4"},
      // ranges and caseless matching of letters beyond ASCII
      {"\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", "[\xD0\xB0-\xD1\x8F]+",
       "\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0"},
      {"\xD0\xBF\xD1\x80\xD0\xB8", "(?i)\xD0\x9F\xD0\xA0\xD0\x98", "\xD0\xBF\xD1\x80\xD0\xB8"},
      {"\xC3\x9C" "ber", "(?i)\xC3\xBC" "BER", "\xC3\x9C" "ber"},
      // \w and \d are ECMAScript's ASCII classes
      {"Gr\xC3\xB6\xC3\x9F" "e", "\\w+", "Gr"},
      {"\xD9\xA3" "3", "\\d", "3"},
      // ASCII as with regex_substring
      {"order 12345 shipped", "[0-9]+", "12345"},
      {"ab", "a|ab", "a"},
      {"ABC", "abc", "<none>"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.expected, search(c.subject, c.pattern))
        << "subject '" << c.subject << "' pattern '" << c.pattern << "'";
}

TEST(RegexSubstringUtf8, InvalidUtf8NeverMatchesAndABadPatternGivesTheMessage) {
  // A byte that is no UTF-8 character is matched by nothing, not even ".".
  EXPECT_EQ("a", search("a\xC3" "b", "."));
  EXPECT_EQ("<none>", search("a\xC3" "b", "a.b"));
  EXPECT_EQ("b", search("\xC3" "b", "."));
  EXPECT_EQ("<none>", search("\xFF\xFE", "[^]"));
  // A pattern that is not UTF-8 is refused with PCRE2's message.
  const std::string message = search("abc", "a\xC3");
  EXPECT_EQ(0u, message.rfind("UTF-8 error", 0)) << message;
  EXPECT_EQ("missing closing parenthesis", search("abc", "(", "fallback"));
}

bool is_utf8(const std::string &text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

// No match holds part of a character, whatever the pattern asks for: \C
// (one byte) is refused, and lookbehinds, \K, recursion and invalid bytes
// next to the characters still give whole characters.
TEST(RegexSubstringUtf8, AMatchNeverHoldsPartOfACharacter) {
  const std::string refused = "using \\C is disabled by the application";
  const char *const patterns[] = {
      "\\C",     "a\\C",     "(?<=\\C).",        "\\C+?\\K.", "(?:\\C)*",
      "(?1)(\\C)", "(?<=.).",   "(?<=\xD0\xBF).", ".\\K.",      "(?=.\\K)",
      "(?<=^.)\\X", "\\X{2}",  "[^a]",            "\\W+",       "(?s).$",
  };
  const std::string subjects[] = {"\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",
                                  "a\xD0" "b\xD1\x80", "\xF0\x9F\x98\x80\xF0\x9F",
                                  "\xBF\xD0\xBF\xE4\xB8"};
  for (const char *pattern : patterns) {
    const bool backslash_c = std::string(pattern).find("\\C") != std::string::npos;
    for (const std::string &subject : subjects) {
      const std::string answer = search(subject, pattern, "x");
      if (backslash_c) {
        EXPECT_EQ(refused, answer) << pattern;
      }
      EXPECT_TRUE(is_utf8(answer)) << pattern << " over " << subject << ": " << answer;
    }
  }
}

TEST(RegexSubstringUtf8, LimitsAsForBytes) {
  EXPECT_EQ("matching depth limit exceeded", search(std::string(5000, 'a'), "(a|b)*"));
  EXPECT_EQ("match limit exceeded", search(std::string(30, 'a'), "(a*)*(b|d)"));
  std::string cyrillic;
  for (int i = 0; i < 4000; ++i) cyrillic += "\xD0\xB6";
  EXPECT_EQ(cyrillic, search(cyrillic, ".*"));
  EXPECT_EQ("matching depth limit exceeded", search(cyrillic, "(\xD0\xB6|b)*"));
  EXPECT_EQ("parentheses are too deeply nested",
            search("a", std::string(101, '(') + "a" + std::string(101, ')')));
}

// The pathological calls (regex_worst_cases.h), each on a small stack: the
// answer each gives now that the budget counts the work of every item, in
// at most the whole call's CPU bound and a fifth.
TEST(RegexSubstringUtf8, PathologicalPatternsAnswerWithinTheBudget) {
  for (const RegexWorstCase &c : regex_worst_cases()) {
    if (c.expected_utf8.empty()) continue;
    std::string result;
    double cpu = 0;
    run_on_small_stack(256 * 1024, [&] {
      cpu = cpu_seconds_of([&] { result = search(c.subject, c.pattern, std::string("x")); });
    });
    EXPECT_EQ(c.expected_utf8, result.substr(0, 80)) << c.name;
    EXPECT_LE(cpu, kRegexCpuBoundSeconds) << c.name;
  }
}

TEST(RegexSubstringUtf8, NullArgumentsGiveNull) {
  EXPECT_EQ(nullptr, regex_substring_utf8(nullptr, "a", "f"));
  EXPECT_EQ(nullptr, regex_substring_utf8("a", nullptr, "f"));
  EXPECT_EQ(nullptr, regex_substring_utf8("a", "a", nullptr));
}

}  // namespace
