/*
** Fuzz harness: regex_substring and regex_substring_utf8 with subject,
** pattern and fallback drawn from the input (three texts separated by zero
** bytes).
**
** Checked for every input and both entry points: the result is never
** null, and it is one of
**   - a piece of the subject (the match),
**   - the fallback text,
**   - one of PCRE2's own error messages (a refused pattern, an engine
**     bound reached).
** regex_substring_utf8 never splits a character: with a valid UTF-8
** fallback its result is valid UTF-8, whatever bytes the subject holds.
** Every call is bounded by the engine limits, so a slow input shows as a
** libFuzzer timeout.
*/
#define PCRE2_CODE_UNIT_WIDTH 8

#include "tessarin.h"

#include "fuzz_bytes.h"

#include <pcre2.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

void check(bool ok, const char *what) {
  if (!ok) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

const std::set<std::string> &engine_messages() {
  static const std::set<std::string> messages = [] {
    std::set<std::string> all;
    for (int code = -100; code < 300; ++code) {
      PCRE2_UCHAR message[256];
      const int n = pcre2_get_error_message(code, message, sizeof message);
      if (n > 0)
        all.insert(std::string(reinterpret_cast<const char *>(message),
                               static_cast<std::size_t>(n)));
    }
    return all;
  }();
  return messages;
}

// Whether text is well-formed UTF-8 (shortest forms, no surrogates, at most
// U+10FFFF).
bool valid_utf8(const std::string &text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t n;
    unsigned long code;
    if (c < 0x80) { ++i; continue; }
    if (c >= 0xC2 && c <= 0xDF) { n = 1; code = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { n = 2; code = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { n = 3; code = c & 0x07; }
    else return false;
    if (i + n >= text.size()) return false;
    for (std::size_t k = 1; k <= n; ++k) {
      const unsigned char d = static_cast<unsigned char>(text[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      code = (code << 6) | (d & 0x3F);
    }
    if ((n == 2 && code < 0x800) || (n == 3 && code < 0x10000) ||
        code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      return false;
    i += n + 1;
  }
  return true;
}

void check_answer(const std::string &text, const std::string &subject,
                  const std::string &fallback) {
  check(subject.find(text) != std::string::npos || text == fallback ||
            engine_messages().count(text) == 1,
        "the result is a match, the fallback or an engine message");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  FuzzBytes in(data, size);
  const std::string pattern = in.take_text();
  const std::string fallback = in.take_text();
  const std::string subject = in.rest();

  std::string text;
  check(take_result_text(
            regex_substring(subject.c_str(), pattern.c_str(), fallback.c_str()),
            &text),
        "regex_substring is not null");
  check_answer(text, subject, fallback);

  std::string utf8_text;
  check(take_result_text(regex_substring_utf8(subject.c_str(), pattern.c_str(),
                                              fallback.c_str()),
                         &utf8_text),
        "regex_substring_utf8 is not null");
  check_answer(utf8_text, subject, fallback);
  // Invalid bytes of the subject are never part of a match, and \C is
  // refused: with a valid fallback the answer is valid UTF-8, whatever
  // the subject holds.
  if (valid_utf8(fallback))
    check(valid_utf8(utf8_text), "regex_substring_utf8 keeps characters whole");
  return 0;
}
