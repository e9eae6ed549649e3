/*
** Fuzz harness: regex_substring with subject, pattern and fallback drawn
** from the input (three texts separated by zero bytes).
**
** Checked for every input: the result is never null, and it is one of
**   - a piece of the subject (the match),
**   - the fallback text,
**   - one of PCRE2's own error messages (a refused pattern, an engine
**     bound reached).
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
  check(subject.find(text) != std::string::npos || text == fallback ||
            engine_messages().count(text) == 1,
        "the result is a match, the fallback or an engine message");
  return 0;
}
