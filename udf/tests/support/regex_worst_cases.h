/*
** The pathological regular-expression calls: patterns whose work grows
** faster than the number of items the engine steps through, or that
** back-track below the per-position bound at thousands of start
** positions, each over the subject that makes it slowest (about 8 KB).
**
** regex_worst_cases() is the table: a name, the pattern, the subject and
** a description of it, and the answer regex_substring (bytes) and
** regex_substring_utf8 give with the fallback "x" (empty for an entry
** point the case is not meant for).  The
** regex tests assert the answers, the load test sends them through SQL,
** and the worst-case benchmark times them.
*/
#ifndef TESSARIN_TESTS_REGEX_WORST_CASES_H
#define TESSARIN_TESTS_REGEX_WORST_CASES_H

#include <string>
#include <vector>

struct RegexWorstCase {
  std::string name;
  std::string pattern;
  std::string subject;
  std::string subject_description;
  std::string expected_bytes;
  std::string expected_utf8;
};

inline std::string regex_repeated(const std::string &piece, std::size_t bytes) {
  std::string text;
  while (text.size() + piece.size() <= bytes) text += piece;
  return text;
}

inline std::vector<RegexWorstCase> regex_worst_cases() {
  const std::string limit = "match limit exceeded";
  std::string blocks;
  while (blocks.size() < 8184) blocks += std::string(21, 'x') + " ";
  blocks.resize(8184);
  const std::string runs = regex_repeated(std::string(20, 'a') + "!", 8000) + "b";
  const std::string cyrillic_a = "\xD0\xB0";
  const std::string combining_acute = "\xCC\x81";
  std::vector<RegexWorstCase> cases;
  for (std::size_t n : {1000, 2000, 4000, 8191}) {
    const std::string size = std::to_string(n);
    cases.push_back({"(?i)(a*)\\1[^a] on " + size, "(?i)(a*)\\1[^a]",
                     std::string(n, 'a'), size + " a", n <= 2000 ? "x" : limit,
                     n <= 1000 ? "x" : limit});
  }
  cases.push_back({"(a*)\\1[^a]", "(a*)\\1[^a]", std::string(8191, 'a'),
                   "8191 a", limit, limit});
  cases.push_back({"(?i)(\\u0430*)\\1[^\\u0430]", "(?i)(\\u0430*)\\1[^\\u0430]",
                   regex_repeated(cyrillic_a, 8190), "4095 Cyrillic a (8190 bytes)",
                   "", limit});
  cases.push_back({"a*(?=a*+b)", "a*(?=a*+b)", std::string(8191, 'a'), "8191 a",
                   limit, limit});
  cases.push_back({"a*?(?=a{4000}[^a])", "a*?(?=a{4000}[^a])",
                   std::string(8191, 'a'), "8191 a", limit, limit});
  cases.push_back({"a*(?<=a{4000})[^a] (lookbehind)", "a*(?<=a{4000})[^a]",
                   std::string(8191, 'a'), "8191 a", limit, limit});
  cases.push_back({"(x+x+)+\\d", "(x+x+)+\\d", blocks, "8184 bytes in blocks of 21 x",
                   limit, limit});
  cases.push_back({"(x+x+)+y", "(x+x+)+y", blocks + "y",
                   "the same blocks and a y", limit, limit});
  cases.push_back({"(a|a?)+b", "(a|a?)+b", runs, "8000 bytes in runs of 20 a, a b",
                   limit, limit});
  cases.push_back({"(a(?1)?)+[^a] (recursion)", "(a(?1)?)+[^a]", std::string(8191, 'a'),
                   "8191 a", "matching depth limit exceeded", "matching depth limit exceeded"});
  cases.push_back({"\\X*\\d over one grapheme", "\\X*\\d",
                   "a" + regex_repeated(combining_acute, 8190),
                   "a and 4095 combining accents", "", "x"});
  return cases;
}

#endif
