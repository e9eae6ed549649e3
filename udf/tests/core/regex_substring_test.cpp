// Direct calls of regex_substring: results, ECMAScript behaviour, refused
// patterns and engine bounds on a small thread stack.
#include "tessarin.h"
#include "regex_cpu_bound.h"
#include "regex_worst_cases.h"
#include "text_result.h"

#include <gtest/gtest.h>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <chrono>
#include <clocale>
#include <cstdint>
#include <locale>
#include <random>
#include <string>

namespace {

std::string search(const std::string &subject, const std::string &pattern,
                   const std::string &fallback = "<none>") {
  return regex_answer(regex_substring, subject, pattern, fallback);
}

using Case = RegexCase;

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

TEST(RegexSubstring, EmptyFallbackGivesOneZeroByte) {
  char *result = regex_substring("abc", "x", "");
  ASSERT_NE(nullptr, result);
  EXPECT_EQ('\0', result[0]);
  std::free(result);
}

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

TEST(RegexSubstring, StepLimitGivesTheEngineMessage) {
  EXPECT_EQ("match limit exceeded",
            search(std::string(30, 'a'), "(a*)*(b|d)"));
}

TEST(RegexSubstring, NestingLimitGivesTheEngineMessage) {
  EXPECT_EQ(std::string(100, 'a'), search(std::string(100, 'a'), "(a|b)*"));
  EXPECT_EQ("matching depth limit exceeded",
            search(std::string(5000, 'a'), "(a|b)*"));
}

// Named C++ locales: the C++ library of the Windows build has only the
// classic one, under which the built-in tables serve.
#ifndef _WIN32
TEST(RegexSubstring, ClassesFollowTheGlobalLocaleWithoutChangingIt) {
  const std::locale saved = std::locale::global(std::locale("de_DE.UTF-8"));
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

TEST(RegexSubstring, OneByteIsOneCharacter) {
  // "ä" in UTF-8 is two bytes; "." takes one of them.
  EXPECT_EQ("\xc3", search("\xc3\xa4", "."));
  EXPECT_EQ("\xc3\xa4", search("\xc3\xa4", "^..$"));
}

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
  std::chrono::seconds bound;
};

std::string repeated(const std::string &piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

std::string nested_groups(int depth) {
  return std::string(static_cast<std::size_t>(depth), '(') + "a" +
         std::string(static_cast<std::size_t>(depth), ')');
}

TEST(RegexSubstringSafety, PathologicalInputsOnASmallStack) {
  const std::size_t kMegabyte = 1024 * 1024;
  const std::chrono::seconds kSecond(1);
  std::string ab;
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
    std::string result;
    const auto start = std::chrono::steady_clock::now();
    run_on_small_stack(256 * 1024, [&] { result = search(c.subject, c.pattern); });
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(c.expected.size(), result.size()) << c.name;
    EXPECT_TRUE(c.expected == result) << c.name << ": " << result.substr(0, 80);
    EXPECT_LT(elapsed, c.bound) << c.name;
  }
}

// Patterns that back-track heavily, but below the per-position step
// bound, at each of thousands of start positions: without a bound on the
// whole call each took a minute or more (the first one 63 s).  The whole
// call's budget ends them with the per-position bound's message; the
// bound here only tells a bounded call from an unbounded one.
TEST(RegexSubstringSafety, TheWholeCallIsBounded) {
  std::string blocks;
  while (blocks.size() < 8184) blocks += std::string(21, 'x') + " ";
  blocks.resize(8184);
  std::string runs;
  while (runs.size() < 8000) runs += std::string(20, 'a') + "!";
  const SafetyCase cases[] = {
      {"(x+x+)+\\d over 8184 bytes in blocks of 21 x", blocks, "(x+x+)+\\d",
       "match limit exceeded", std::chrono::seconds(60)},
      // the same, with the one letter the pattern needs at the very end
      {"(x+x+)+y over the same blocks and a y", blocks + "y", "(x+x+)+y",
       "match limit exceeded", std::chrono::seconds(60)},
      {"(a|a?)+b over 8000 bytes in runs of 20 a and a b", runs + "b", "(a|a?)+b",
       "match limit exceeded", std::chrono::seconds(60)},
  };
  for (const SafetyCase &c : cases) {
    std::string result;
    const auto start = std::chrono::steady_clock::now();
    run_on_small_stack(256 * 1024, [&] { result = search(c.subject, c.pattern); });
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(c.expected, result.substr(0, 80)) << c.name;
    EXPECT_LT(elapsed, c.bound) << c.name;
  }
}

// The pathological calls (regex_worst_cases.h), each on a small stack: the
// answer each gives now that the budget counts the work of every item, in
// at most the whole call's CPU bound and a fifth.
TEST(RegexSubstringSafety, PathologicalPatternsAnswerWithinTheBudget) {
  for (const RegexWorstCase &c : regex_worst_cases()) {
    if (c.expected_bytes.empty()) continue;
    std::string result;
    double cpu = 0;
    run_on_small_stack(256 * 1024, [&] {
      cpu = cpu_seconds_of([&] { result = search(c.subject, c.pattern, std::string("x")); });
    });
    EXPECT_EQ(c.expected_bytes, result.substr(0, 80)) << c.name;
    EXPECT_LE(cpu, kRegexCpuBoundSeconds) << c.name;
  }
}

// Every way of writing a back-reference is charged the capture it
// compares: each form of the cubic pattern ends within the budget.
TEST(RegexSubstringSafety, EveryFormOfBackReferenceIsCharged) {
  const std::string subject(8191, 'a');
  for (const char *pattern :
       {"(?i)(a*)\\1[^a]", "(?i)(a*)\\g1[^a]", "(?i)(a*)\\g{1}[^a]", "(?i)(a*)\\g{-1}[^a]",
        "(?i)(?<n>a*)\\k<n>[^a]", "(?i)(?<n>a*)\\k'n'[^a]", "(?i)(?<n>a*)\\k{n}[^a]",
        "(?i)(?P<n>a*)(?P=n)[^a]", "(?i)(?<n>a*)\\g{n}[^a]", "(?i)(?|(?<n>a*)|(?<n>b))\\k<n>[^a]"}) {
    std::string result;
    const auto start = std::chrono::steady_clock::now();
    run_on_small_stack(256 * 1024, [&] { result = search(subject, pattern, std::string("x")); });
    EXPECT_EQ("match limit exceeded", result) << pattern;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60)) << pattern;
  }
}

// The engine driven without the whole call's budget: the same options and
// per-position bounds, no callouts.  The budget must
// change no answer of a call that stays within it.
std::string reference_search(const std::string &subject, const std::string &pattern,
                             const std::string &fallback) {
  auto message = [](int code) {
    PCRE2_UCHAR text[256];
    const int n = pcre2_get_error_message(code, text, sizeof text);
    return std::string(reinterpret_cast<const char *>(text), n < 0 ? 0 : n);
  };
  pcre2_compile_context *cc = pcre2_compile_context_create(nullptr);
  pcre2_set_newline(cc, PCRE2_NEWLINE_ANYCRLF);
  pcre2_set_parens_nest_limit(cc, 100);
  pcre2_set_compile_extra_options(cc, PCRE2_EXTRA_ALT_BSUX);
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code *code = pcre2_compile(
      reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
      PCRE2_ALT_BSUX | PCRE2_MATCH_UNSET_BACKREF | PCRE2_ALLOW_EMPTY_CLASS |
          PCRE2_DOLLAR_ENDONLY,
      &error, &offset, cc);
  pcre2_compile_context_free(cc);
  if (code == nullptr) return message(error);
  pcre2_match_context *mc = pcre2_match_context_create(nullptr);
  pcre2_set_match_limit(mc, 10000000);
  pcre2_set_depth_limit(mc, 1000);
  pcre2_set_heap_limit(mc, 16 * 1024);
  pcre2_match_data *md = pcre2_match_data_create_from_pattern(code, nullptr);
  const int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject.data()),
                             subject.size(), 0, 0, md, mc);
  std::string result;
  if (rc == PCRE2_ERROR_NOMATCH) {
    result = fallback;
  } else if (rc < 0) {
    result = message(rc);
  } else {
    const PCRE2_SIZE *ov = pcre2_get_ovector_pointer(md);
    if (ov[1] > ov[0]) result = subject.substr(ov[0], ov[1] - ov[0]);
  }
  pcre2_match_data_free(md);
  pcre2_match_context_free(mc);
  pcre2_code_free(code);
  return result;
}

// Ordinary patterns over long subjects answer as they always did: the
// match, the fallback, or a per-position bound's message.
TEST(RegexSubstring, OrdinaryPatternsOverLongSubjectsAreUnchanged) {
  const std::string filler(8000, 'a');
  const std::string words = repeated("lorem ipsum dolor sit amet ", 300);
  const struct {
    std::string subject;
    std::string pattern;
    std::string expected;
  } cases[] = {
      {filler + " order 12345 shipped", "[0-9]+", "12345"},
      {filler + " mail bob@example.com now", "\\w+@\\w+\\.com", "bob@example.com"},
      {filler + "tel 555-1234", "(\\d+)-(\\d+)", "555-1234"},
      {filler, "(a|b)*c", "<none>"},
      {filler, ".*foo", "<none>"},
      {filler, "a{3}$", "aaa"},
      {filler, "^a*$", filler},
      {words + "END", "[A-Z]+", "END"},
      {words, "(\\w+) (\\w+) \\2", "<none>"},
      {words, "(?i)DOLOR\\s+\\w+", "dolor sit"},
      {words + "x", "(?<=amet )x", "x"},
      {words, "\\b(\\w)\\w*\\1\\b", "<none>"},
      {words, "ipsum|dolor", "ipsum"},
      {std::string(300, 'a') + "b", "(a|aa)+b", std::string(300, 'a') + "b"},
      {filler + "b", "(a|aa)+b", "matching depth limit exceeded"},
      {std::string(4000, 'x') + "y", "(x+x+)+y", std::string(4000, 'x') + "y"},
      // the per-position bound: at the first position already
      {std::string(30, 'a') + filler, "(a*)*(b|d)", "match limit exceeded"},
      {std::string(5000, 'a'), "(a|b)*", "matching depth limit exceeded"},
  };
  for (const auto &c : cases) {
    const std::string result = search(c.subject, c.pattern);
    EXPECT_EQ(c.expected.size(), result.size()) << c.pattern;
    EXPECT_TRUE(c.expected == result) << c.pattern << ": " << result.substr(0, 80);
    EXPECT_TRUE(reference_search(c.subject, c.pattern, "<none>") == result) << c.pattern;
  }
}

// A pattern that compiles only without the automatic callouts (they make
// its compiled form longer than PCRE2 allows) is refused: no match runs
// outside the whole call's budget.  One that fits with them is searched.
bool compiles(const std::string &pattern, uint32_t options) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code *code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()),
                                   pattern.size(), options, &error, &offset, nullptr);
  pcre2_code_free(code);
  return code != nullptr;
}

TEST(RegexSubstring, APatternTooLargeWithCalloutsIsRefused) {
  std::string pattern;
  int classes = 0;
  while (classes < 4000 && (!compiles(pattern, 0) ||
                            compiles(pattern, PCRE2_AUTO_CALLOUT))) {
    pattern += "[ab]";
    ++classes;
  }
  ASSERT_LT(classes, 4000) << "no pattern length compiles without callouts only";
  const std::string subject = "x" + repeated("ba", classes) + "x";
  for (const auto entry : {regex_substring, regex_substring_utf8}) {
    EXPECT_EQ("regular expression is too large", regex_answer(entry, subject, pattern, "<none>"));
    const std::string fits = pattern.substr(0, pattern.size() - 4);
    EXPECT_EQ(subject.substr(1, fits.size() / 4), regex_answer(entry, subject, fits, "<none>"));
  }
}

// Random patterns of groups, alternatives, quantifiers, classes,
// assertions, back-references and verbs over random subjects (some of them
// running into the per-position bounds): every answer equals the
// reference's.
TEST(RegexSubstring, AnswersAsWithoutTheBudgetOnRandomPatterns) {
  const char *const atoms[] = {"a",   "b",     "x",     "\\d", ".",      "[ab]", "[^a]",
                               "(",   "(",     "(?:",   ")",     ")",      "|",    "*",
                               "+",   "?",     "*?",    "+?",    "{2,3}",  "^",    "$",
                               "\\b", "(?=a)", "(?!b)", "\\1", "(*SKIP)", "(*COMMIT)", "\\G",
                               "(?>", "a++",   "\\K",   "(?C1)", "(a*)*",  "(?i)"};
  const char subject_chars[] = "abxA1 \n";
  std::mt19937 random(20261216);
  for (int i = 0; i < 3000; ++i) {
    std::string pattern;
    const int atoms_in_pattern = 1 + static_cast<int>(random() % 10);
    for (int k = 0; k < atoms_in_pattern; ++k)
      pattern += atoms[random() % (sizeof atoms / sizeof atoms[0])];
    std::string subject;
    const int length = static_cast<int>(random() % 24);
    for (int k = 0; k < length; ++k) subject += subject_chars[random() % (sizeof subject_chars - 1)];
    if (i % 10 == 0) subject = std::string(200, 'a') + subject;
    EXPECT_EQ(reference_search(subject, pattern, "<none>"), search(subject, pattern))
        << "pattern '" << pattern << "' subject '" << subject << "'";
  }
}

}  // namespace
