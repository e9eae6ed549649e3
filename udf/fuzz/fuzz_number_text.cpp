/*
** Fuzz harness: the number texts of format_float_c, format_float_locale and
** parse_canting as arbitrary bytes, with every SMALLINT for the decimals.
**
** Input: 2 bytes of a short d, then the text (up to the first zero byte).
** Checked for every input:
**   - format_float_c(text, d) equals format_float(x, _, d), where x is the
**     value a stream extraction in the classic locale reads from the text
**     (0 when it reads nothing, the largest double of its sign on
**     overflow), so both entry points agree on every number text;
**   - format_float_locale(text, d), with the user-default locale's
**     thousands separator taken out and its decimal point turned into ".",
**     is that same text;
**   - parse_canting(text) is 0 for a text without "/", else the quotient of
**     strtod() of both sides (0 for a zero denominator).
** The harness never changes the process locale, so strtod() reads "C".
*/
#include "tessarin.h"

#include "fuzz_bytes.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <sstream>
#include <string>

namespace {

void check(bool ok, const char *what) {
  if (!ok) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

std::string text_of(char *result) {
  std::string text;
  check(take_result_text(result, &text), "a text result is not null");
  return text;
}

double stream_read(const std::string &text) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  double value = 0.0;
  in >> value;
  return value;
}

std::string as_c_number(const std::string &localized) {
  std::locale user;
  try {
    user = std::locale("");
  } catch (const std::runtime_error &) {
    user = std::locale::classic();
  }
  const auto &punct = std::use_facet<std::numpunct<char>>(user);
  std::string plain;
  for (char c : localized) {
    if (!punct.grouping().empty() && c == punct.thousands_sep()) continue;
    plain += c == punct.decimal_point() ? '.' : c;
  }
  return plain;
}

bool same_double(double x, double y) {
  return std::memcmp(&x, &y, sizeof x) == 0 || (std::isnan(x) && std::isnan(y));
}

double expected_canting(const std::string &text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string::npos) return 0.0;
  const double numerator = std::strtod(text.substr(0, slash).c_str(), nullptr);
  const double denominator = std::strtod(text.c_str() + slash + 1, nullptr);
  if (denominator == 0.0) return 0.0;
  return numerator / denominator;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  FuzzBytes in(data, size);
  const short d = in.take_short();
  const std::string text = in.rest();

  const double value = stream_read(text);
  const std::string c_text = text_of(format_float_c(text.c_str(), &d));
  check(c_text == text_of(format_float(&value, nullptr, &d)),
        "format_float_c reads like a classic stream");
  const std::string locale_text = text_of(format_float_locale(text.c_str(), &d));
  check(as_c_number(locale_text) == c_text,
        "format_float_locale is format_float_c in the user's conventions");

  check(same_double(parse_canting(text.c_str()), expected_canting(text)),
        "parse_canting is numerator / denominator");
  return 0;
}
