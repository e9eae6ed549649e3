// Direct calls of regex_substring: results, ECMAScript behaviour, refused
// patterns and engine bounds on a small thread stack.
#include "tessarin.h"
#include "text_result.h"

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <locale>
#include <string>

namespace {

std::string search(const std::string &subject, const std::string &pattern,
                   const std::string &fallback = "<none>") {
  return take_result(regex_substring(subject.c_str(), pattern.c_str(),
                                   fallback.c_str()))
      .value_or("<null>");
}

struct Case {
  const char *subject;
  const char *pattern;
  const char *expected;
};

// Each row gets its own EXPECT_EQ, so one wrong row still lets the others run, and the failure
// message names that row's subject and pattern.
void expect_cases(const Case *begin, const Case *end) {
  for (const Case *c = begin; c != end; ++c)
    EXPECT_EQ(c->expected, search(c->subject, c->pattern))
        << "subject '" << c->subject << "' pattern '" << c->pattern << "'";
}

TEST(RegexSubstring, FirstMatchFallbackOrEmptyText) {
  const Case cases[] = {
      {"order 12345 shipped", "[0-9]+", "12345"},
      {"tel 555-1234", "(\\d+)-(\\d+)", "555-1234"},
      {"ab", "a|ab", "a"},
      {"abc", "x*", ""},
      {"abc", "", ""},
      {"", "", ""},
      {"ABC", "abc", "<none>"},
      {"", "a", "<none>"},
  };
  expect_cases(std::begin(cases), std::end(cases));
}

// Calls the entry point directly: an empty fallback must still come back as a buffer, not as null,
// and that buffer is freed here because take_result is not used.
TEST(RegexSubstring, EmptyFallbackGivesOneZeroByte) {
  char *result = regex_substring("abc", "x", "");
  ASSERT_NE(nullptr, result);
  EXPECT_EQ('\0', result[0]);
  std::free(result);
}

// Traced example: "ab|abc" on "abc" gives "ab", because the first alternative that matches wins,
// not the longest one.
TEST(RegexSubstring, BehavesLikeEcmaScript) {
  const Case cases[] = {
      // alternatives in written order, not the longest match
      {"abc", "ab|abc", "ab"},
      {"abc", "(a|ab)(c|bcd)", "abc"},
      // greedy and lazy quantifiers
      {"aaa", "a+", "aaa"},
      {"aaa", "a+?", "a"},
      {"aaaa", "a{2,3}", "aaa"},
      {"aaaa", "a{2,3}?", "aa"},
      {"<b>x</b>", "<.*>", "<b>x</b>"},
      {"<b>x</b>", "<.*?>", "<b>"},
      // empty matches at the first position that matches
      {"abc", "b*", ""},
      {"abc", "b*c", "bc"},
      // classes
      {"123abc456", "[[:alpha:]]+", "abc"},
      {"ab 42", "\\d+", "42"},
      {"  foo_bar9 !", "\\w+", "foo_bar9"},
      {"a \t\nb", "\\s+", " \t\n"},
      {"a\x0b\x0c" "b", "\\s+", "\x0b\x0c"},
      {"xfooo fo", "\\bfo+\\b", "fo"},
      {"foo", "\\Bo+", "oo"},
      {"a-b", "[^\\w]", "-"},
      // back-references, unset ones matching the empty text
      {"xaay", "(a)\\1", "aa"},
      {"the the cat", "(\\w+) \\1", "the the"},
      {"b", "(a)?b\\1", "b"},
      {"bc", "(?:(a)|b)\\1c", "bc"},
      // anchors: no multi-line mode, "$" only at the very end
      {"xabc", "^abc", "<none>"},
      {"abc", "c$", "c"},
      {"abc\n", "abc$", "<none>"},
      {"ab\ncd", "^cd", "<none>"},
      {"", "^$", ""},
      // "." matches neither line feed nor carriage return
      {"a\nc", "a.c", "<none>"},
      {"a\rc", "a.c", "<none>"},
      {"a\tc", "a.c", "a\tc"},
      // empty classes, ECMAScript escapes
      {"a", "a[]", "<none>"},
      {"\n", "[^]", "\n"},
      {"xAy", "\\x41", "A"},
      {"xAy", "\\u0041", "A"},
      // groups and assertions
      {"ababx", "(?:ab)+", "abab"},
      {"xcab", "\\w(?=b)", "a"},
      {"abac", "a(?!b)\\w", "ac"},
      // case counts
      {"ABC", "abc", "<none>"},
      {"ABC", "[a-z]+", "<none>"},
  };
  expect_cases(std::begin(cases), std::end(cases));
}

// "fallback" is passed so that a refused pattern cannot be mistaken for a miss: the answer must be
// the engine's compile message.
TEST(RegexSubstring, RefusedPatternGivesTheEngineMessage) {
  const Case cases[] = {
      {"(", "(", "missing closing parenthesis"},
      {"a)", "a)", "unmatched closing parenthesis"},
      {"[a", "[a", "missing terminating ] for character class"},
      {"a", "*a", "quantifier does not follow a repeatable item"},
      {"a", "a{2,1}", "numbers out of order in {} quantifier"},
      {"a", "[z-a]", "range out of order in character class"},
      {"a", "a\\", "\\ at end of pattern"},
      {"a", "(?<x", "syntax error in subpattern name (missing terminator?)"},
      {"a", "[[:nope:]]", "unknown POSIX class name"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.expected, search(c.subject, c.pattern, "fallback")) << c.pattern;
  }
}

// "(a*)*" can split 30 a's in a number of ways that grows exponentially, and "(b|d)" never
// matches, so the step limit is reached.
TEST(RegexSubstring, StepLimitGivesTheEngineMessage) {
  EXPECT_EQ("match limit exceeded",
            search(std::string(30, 'a'), "(a*)*(b|d)"));
}

// The depth used by "(a|b)*" grows with the subject: 100 a's match whole, while 5000 a's exceed
// the depth limit.
TEST(RegexSubstring, NestingLimitGivesTheEngineMessage) {
  EXPECT_EQ(std::string(100, 'a'), search(std::string(100, 'a'), "(a|b)*"));
  EXPECT_EQ("matching depth limit exceeded",
            search(std::string(5000, 'a'), "(a|b)*"));
}

// Named C++ locales: the C++ library of the Windows build has only the
// classic one, under which the built-in tables serve.
#ifndef _WIN32
TEST(RegexSubstring, ClassesFollowTheGlobalLocaleWithoutChangingIt) {
  // std::locale::global returns the previous global locale; every value is captured before the
  // restore, and the checks come after it, so the process locale is back to normal whatever the
  // checks find.
  const std::locale saved = std::locale::global(std::locale("de_DE.UTF-8"));
  // setlocale with a null name only queries; comparing with c_after shows the searches left the C
  // locale as it was.
  const std::string c_before = std::setlocale(LC_ALL, nullptr);
  const std::string word = search("12 Wort 34", "[[:alpha:]]+");
  const std::string digits = search("12 Wort 34", "\\d+$");
  const std::string upper = search("12 Wort 34", "[[:upper:]]\\w+");
  const std::string name_after = std::locale().name();
  const std::string c_after = std::setlocale(LC_ALL, nullptr);
  std::locale::global(saved);
  EXPECT_EQ("Wort", word);
  EXPECT_EQ("34", digits);
  EXPECT_EQ("Wort", upper);
  EXPECT_EQ("de_DE.UTF-8", name_after);
  EXPECT_EQ(c_before, c_after);
}

TEST(RegexSubstring, ClassesWorkUnderAGlobalLocaleOfMixedCategories) {
  // Takes only the ctype facet from de_DE.UTF-8 and keeps the other categories classic.
  const std::locale mixed(std::locale::classic(), "de_DE.UTF-8",
                          std::locale::ctype);
  const std::locale saved = std::locale::global(mixed);
  const std::string word = search("12 Wort 34", "[[:alpha:]]+");
  const std::string space = search("12 Wort 34", "\\s\\w");
  std::locale::global(saved);
  EXPECT_EQ("Wort", word);
  EXPECT_EQ(" W", space);
}

#endif

// The second check shows that "^..$" needs both bytes of the one letter.
TEST(RegexSubstring, OneByteIsOneCharacter) {
  // "ä" in UTF-8 is two bytes; "." takes one of them.
  EXPECT_EQ("\xc3", search("\xc3\xa4", "."));
  EXPECT_EQ("\xc3\xa4", search("\xc3\xa4", "^..$"));
}

// Any one null argument gives a null result; nothing is freed because nothing is returned.
TEST(RegexSubstring, NullArgumentsGiveNull) {
  EXPECT_EQ(nullptr, regex_substring(nullptr, "a", "f"));
  EXPECT_EQ(nullptr, regex_substring("a", nullptr, "f"));
  EXPECT_EQ(nullptr, regex_substring("a", "a", nullptr));
}

// Each call runs on a thread with a 256 KiB stack, smaller than a server
// thread's, and must come back with a text within its bound: a second for
// inputs that the engine settles at once, ten for those that run up to the
// step or heap limit.
struct SafetyCase {
  const char *name;
  std::string subject;
  std::string pattern;
  std::string expected;
  // Each case's limit on wall-clock time, measured from thread start to join.
  std::chrono::seconds bound;
};

// A count of zero or less gives the empty string.
std::string repeated(const std::string &piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// nested_groups(3) is "(((a)))". The table shows the nesting limit lies between 100 groups, which
// compile, and 101, which are refused.
std::string nested_groups(int depth) {
  return std::string(static_cast<std::size_t>(depth), '(') + "a" +
         std::string(static_cast<std::size_t>(depth), ')');
}

TEST(RegexSubstringSafety, PathologicalInputsOnASmallStack) {
  const std::size_t kMegabyte = 1024 * 1024;
  const std::chrono::seconds kSecond(1);
  std::string ab;
  // Every third byte, starting at index 0, is 'b', so the subject runs "baabaa…" for 1 MiB.
  for (std::size_t i = 0; i < kMegabyte; ++i) ab += (i % 3 == 0) ? 'b' : 'a';
  const SafetyCase cases[] = {
      {"(a|b)* over 1 MB", ab, "(a|b)*", "matching depth limit exceeded", kSecond},
      {".* over 1 MB", std::string(kMegabyte, 'x'), ".*",
       std::string(kMegabyte, 'x'), kSecond},
      {"(a*)*c against 30 a's", std::string(30, 'a'), "(a*)*c", "<none>", kSecond},
      {"10,000 nested groups", "a", nested_groups(10000),
       "parentheses are too deeply nested", kSecond},
      {"101 nested groups", "a", nested_groups(101),
       "parentheses are too deeply nested", kSecond},
      {"100 nested groups", "a", nested_groups(100), "a", kSecond},
      {"(a*)*(b|d) against 30 a's", std::string(30, 'a'), "(a*)*(b|d)",
       "match limit exceeded", 10 * kSecond},
      {"2,000 groups back-tracking over 3,000 a's", std::string(3000, 'a'),
       repeated("(x)?", 2000) + "(a|b)*", "heap limit exceeded", 10 * kSecond},
  };
  for (const SafetyCase &c : cases) {
    // Written by the other thread; it is read only after run_on_small_stack has joined that
    // thread.
    std::string result;
    const auto start = std::chrono::steady_clock::now();
    // The measured time also covers creating the thread and joining it.
    run_on_small_stack(256 * 1024, [&] { result = search(c.subject, c.pattern); });
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Sizes are compared first, and the equality check prints at most 80 bytes, so a megabyte
    // answer never fills the failure output.
    EXPECT_EQ(c.expected.size(), result.size()) << c.name;
    EXPECT_TRUE(c.expected == result) << c.name << ": " << result.substr(0, 80);
    EXPECT_LT(elapsed, c.bound) << c.name;
  }
}

}  // namespace
