/*
** The pathological regular-expression calls: patterns whose work grows
** faster than the number of items the engine steps through, that
** back-track below the per-position bound at thousands of start
** positions, whose single steps scan the subject or compare each
** character with a large class, or that are too large to carry the
** whole call's budget, each over the subject that makes it slowest
** (about 8 KB; the characters the SQL declarations allow).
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

/* The UTF-8 form of one code point. */
inline std::string regex_utf8(char32_t c) {
  std::string text;
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (c >> 18));
    text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
  return text;
}

inline std::string regex_utf8_times(char32_t c, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += regex_utf8(c);
  return text;
}

/* 900 CJK letters, every other one from U+4E02 on and U+4E00 last: a
   class that PCRE2 walks to its end for every U+4E00 it tests. */
inline std::string regex_cjk_class_letters() {
  std::string letters;
  for (char32_t c = 0x4E02; c < 0x4E02 + 2 * 899; c += 2) letters += regex_utf8(c);
  return letters + regex_utf8(0x4E00);
}

/* 990 letters that have another case (Latin, Greek, Cyrillic, Armenian,
   Glagolitic, Coptic, Deseret): a case-blind class of twice as many. */
inline std::string regex_cased_letters(std::size_t count) {
  const char32_t ranges[][2] = {{0x0400, 0x045F}, {0x048A, 0x04FF}, {0x1E00, 0x1E95},
                                {0x1EA0, 0x1EFF}, {0x0100, 0x0137}, {0x0391, 0x03A1},
                                {0x03A3, 0x03A9}, {0x0531, 0x0556}, {0x2C00, 0x2C2E},
                                {0x2C80, 0x2CE3}, {0x10400, 0x1044F}};
  std::string letters;
  std::size_t n = 0;
  for (const auto &range : ranges)
    for (char32_t c = range[0]; c <= range[1] && n < count; ++c, ++n) letters += regex_utf8(c);
  return letters;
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
  // Items whose one step is a scan: a lookahead that runs to the end of
  // the subject 990 times at every start position.  With a tail that
  // makes it too large to compile with the callouts it is refused.
  const std::string too_large = "regular expression is too large";
  const std::string scans = "(?:(?=[^b]*+)){990}(*FAIL)";
  cases.push_back({"lookahead scans", scans, std::string(8191, 'a'), "8191 a", limit, limit});
  cases.push_back({"lookahead scans and a large tail", scans + "|b(?:x){3000}",
                   std::string(8191, 'a'), "8191 a", too_large, too_large});
  // The same scans through a class of 900 CJK letters that each subject
  // letter is compared with one by one, reached through (?1) (400 times:
  // each call takes two levels of the 1,000), with and without the tail.
  const std::string cjk_scans =
      "(?(DEFINE)([" + regex_cjk_class_letters() + "]*+))(?:(?=(?1))){400}(*FAIL)";
  for (std::size_t n : {250, 8191})
    cases.push_back({"lookahead scans of a CJK class on " + std::to_string(n), cjk_scans,
                     regex_utf8_times(0x4E00, n), std::to_string(n) + " U+4E00", "", limit});
  for (std::size_t n : {250, 500, 8191})
    cases.push_back({"lookahead scans of a CJK class and a large tail on " + std::to_string(n),
                     cjk_scans + "|b(?:x){3000}", regex_utf8_times(0x4E00, n),
                     std::to_string(n) + " U+4E00", "", too_large});
  // A counted repeat of a case-blind class of 1,980 letters at every
  // start position, without the start optimisations.
  cases.push_back({"(*NO_START_OPT)(?i)[^990 cased letters]{8191}x",
                   "(*NO_START_OPT)(?i)[^" + regex_cased_letters(990) + "]{8191}x",
                   regex_utf8_times(0x4E00, 8191), "8191 U+4E00", "", limit});
  // A class of 160 Unicode properties, each looked up for every letter.
  std::string properties;
  for (int i = 0; i < 16; ++i)
    for (const char *name : {"Lu", "Ll", "Lt", "Lm", "Nd", "Nl", "No", "Pc", "Pd", "Ps"})
      properties += std::string("\\p{") + name + "}";
  cases.push_back({"(*NO_START_OPT)[^160 properties]*+x",
                   "(*NO_START_OPT)[^" + properties + "]*+x", regex_utf8_times(0x4E00, 8191),
                   "8191 U+4E00", "", limit});
  // \X compares each regional indicator with all those before it: the
  // CPU bound ends it.
  cases.push_back({"\\X*\\d over regional indicators", "\\X*\\d",
                   regex_utf8_times(0x1F1E6, 2047), "2047 U+1F1E6 (8188 bytes)", "", limit});
  return cases;
}

#endif
