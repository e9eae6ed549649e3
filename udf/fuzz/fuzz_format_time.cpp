/*
** Fuzz harness: format_time with any timestamp bits and any format bytes.
**
** Input: 4 bytes of the date, 4 bytes of the time of day (any bits, also
** beyond one day), then the format text.  Checked for every input:
**   - the result is never null;
**   - a format in which some "%" is followed by a byte outside
**     "aAbBcCdDeFgGhHIjmMnprRStTuUVwWxXyYzZ%" gives exactly
**     "incorrect time format string";
**   - a format of up to 255 bytes (its declared SQL length) gives at most
**     4096 bytes, the declared length of the result;
**   - the same call twice gives the same text;
**   - an accepted format without a zero byte gives what std::put_time on a
**     stream imbued with the "C" locale writes for the decoded moment.
*/
#include "tessarin.h"

#include "fuzz_bytes.h"
#include "../tests/core/stream_oracle.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void check(bool ok, const char *what) {
  if (!ok) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

bool refused(const std::string &format) {
  static const char kAllowed[] = "aAbBcCdDeFgGhHIjmMnprRStTuUVwWxXyYzZ%";
  for (std::size_t i = 0; i + 1 < format.size(); ++i)
    if (format[i] == '%' && std::strchr(kAllowed, format[i + 1]) == nullptr)
      return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  FuzzBytes in(data, size);
  ISC_TIMESTAMP moment;
  moment.timestamp_date = static_cast<ISC_DATE>(in.take_bits32());
  moment.timestamp_time = static_cast<ISC_TIME>(in.take_bits32());
  const std::string format = in.rest();

  std::string text;
  check(take_result_text(format_time(&moment, format.c_str()), &text),
        "format_time is not null");
  if (refused(format)) check(text == "incorrect time format string", "refusal text");
  if (format.size() <= 255) check(text.size() <= 4096, "result fits 4096 bytes");
  if (!refused(format) && format.find('\0') == std::string::npos) {
    std::tm record{};
    isc_decode_timestamp(&moment, &record);
    check(text == oracle_time_text(record, format), "text of the time facet");
  }
  std::string again;
  check(take_result_text(format_time(&moment, format.c_str()), &again) &&
            again == text,
        "format_time is repeatable");
  return 0;
}
