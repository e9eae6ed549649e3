/*
** Fuzz harness: every entry point that takes doubles or a SMALLINT, with
** arbitrary bit patterns (NaN, infinities, subnormals, the extremes) and
** every SMALLINT value.
**
** Input: 8 bytes of a double a, 8 bytes of a double b, 2 bytes of a short d.
** Checked for every input:
**   - percent_difference and percent_ratio give the same bits;
**   - format_float(a, _, d) is the fixed-point text that printf's "%.*f"
**     gives in the C locale (six decimals for negative d), whatever the
**     second argument holds;
**   - format_degree(d) is "1" to "4" for the codes 1 to 4, else empty;
**   - the angle and coordinate texts have their documented shape and, for a
**     finite input, fit their declared SQL lengths (32 and 320 bytes);
**   - format_canting(a) is "0" inside (-0.002, 0.002) and "1/N" or "-1/N"
**     with N = lround(|1/a|) for every other finite a;
**   - every entry point of the table whose arguments are all numbers
**     (visit_entry_points, tessarin_entry_points.h: a new one too) is
**     called on a, b and d and answers without a fault.
** A broken check aborts, which libFuzzer reports as a crash.
*/
#include "tessarin.h"

#include "fuzz_bytes.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

void check(bool ok, const char *what) {
  if (!ok) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

std::string printf_fixed(double value, int decimals) {
  const int n = std::snprintf(nullptr, 0, "%.*f", decimals, value);
  std::vector<char> buffer(static_cast<std::size_t>(n) + 1);
  std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value);
  return std::string(buffer.data(), static_cast<std::size_t>(n));
}

std::string text_of(char *result) {
  std::string text;
  check(take_result_text(result, &text), "a text result is not null");
  return text;
}

bool same_double(double x, double y) {
  return std::memcmp(&x, &y, sizeof x) == 0 || (std::isnan(x) && std::isnan(y));
}

bool ends_with(const std::string &text, const std::string &tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

void check_percentages(double a, double b) {
  check(same_double(percent_difference(&a, &b), percent_ratio(&a, &b)),
        "percent_ratio is percent_difference");
  const double change = percent_change(&a, &b);
  if (std::isfinite(a) && std::isfinite(b) && a != 0 && std::isfinite(change))
    check(change == std::floor(change), "percent_change is a whole number");
}

void check_format_float(double a, double junk, short d) {
  ISC_LONG unused;  // any bits
  std::memcpy(&unused, &junk, sizeof unused);
  const std::string text = text_of(format_float(&a, &unused, &d));
  check(text == printf_fixed(a, d < 0 ? 6 : d), "format_float is %.*f");
  const ISC_LONG other = -1;
  check(text == text_of(format_float(&a, &other, &d)),
        "format_float ignores its second argument");
}

void check_format_degree(short d) {
  char *result = format_degree(&d);
  check(result != nullptr, "format_degree is not null");
  const bool code = d >= 1 && d <= 4;
  check(result[0] == (code ? '0' + d : 0) && result[1] == 0,
        "format_degree text");
  std::free(result);
}

void check_angles(double a) {
  const bool finite = std::isfinite(a);
  const std::string angle = text_of(format_angle(&a));
  check(ends_with(angle, "\""), "format_angle ends with '\"'");
  check(!finite || angle.size() <= 32, "format_angle fits 32 bytes");
  const char north_south = a < 0 ? 'S' : 'N';
  const char east_west = a < 0 ? 'W' : 'E';
  const std::string latitude = text_of(format_latitude(&a));
  check(ends_with(latitude, std::string("\"") + north_south),
        "format_latitude hemisphere");
  check(!finite || latitude.size() <= 32, "format_latitude fits 32 bytes");
  const std::string longitude = text_of(format_longitude(&a));
  check(ends_with(longitude, std::string("\"") + east_west),
        "format_longitude hemisphere");
  check(!finite || longitude.size() <= 32, "format_longitude fits 32 bytes");

  const char sign = a < 0 ? '-' : '+';
  for (char *result : {format_latitude_iso_6709(&a), format_longitude_iso_6709(&a)}) {
    const std::string iso = text_of(result);
    check(!iso.empty() && iso[0] == sign, "ISO 6709 sign");
    check(!finite || iso.size() <= 320, "ISO 6709 fits 320 bytes");
  }
}

void check_canting(double a) {
  const std::string text = text_of(format_canting(&a));
  if (!std::isfinite(a)) return;
  if (a > -0.002 && a < 0.002) {
    check(text == "0", "format_canting of a tiny ratio is 0");
    return;
  }
  const std::string expected = std::string(a >= 0 ? "1/" : "-1/") +
                               std::to_string(std::lround(std::fabs(1.0 / a)));
  check(text == expected, "format_canting is 1/N");
}

}  // namespace

// Calls each entry point whose arguments are all numbers: its doubles a,
// b, a, ... in turn, its SMALLINTs and INTEGERs d; a text result is freed.
struct EveryNumberEntryPoint {
  double a, b;
  short d;
  ISC_LONG l;

  template <class Parameter>
  static constexpr bool is_number() {
    return std::is_same_v<Parameter, const double *> || std::is_same_v<Parameter, const short *> ||
           std::is_same_v<Parameter, const ISC_LONG *>;
  }
  template <class Parameter, std::size_t I>
  Parameter argument() const {
    if constexpr (std::is_same_v<Parameter, const double *>)
      return I % 2 == 0 ? &a : &b;
    else if constexpr (std::is_same_v<Parameter, const short *>)
      return &d;
    else
      return &l;
  }
  template <class Result, class... Parameters, std::size_t... I>
  void call(Result (*entry)(Parameters...), std::index_sequence<I...>) const {
    if constexpr ((is_number<Parameters>() && ...)) {
      const Result result = entry(argument<Parameters, I>()...);
      if constexpr (std::is_pointer_v<Result>) std::free(result);
    }
  }
  template <auto entry>
  void visit(const char *) const {
    call(entry, std::make_index_sequence<parameter_count(entry)>());
  }
  template <class Result, class... Parameters>
  static constexpr std::size_t parameter_count(Result (*)(Parameters...)) {
    return sizeof...(Parameters);
  }
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  FuzzBytes in(data, size);
  const double a = in.take_double();
  const double b = in.take_double();
  const short d = in.take_short();
  check_percentages(a, b);
  check_percentages(b, a);
  check_format_float(a, b, d);
  check_format_degree(d);
  check_angles(a);
  check_canting(a);
  EveryNumberEntryPoint every{a, b, d, d};
  tessarin_legacy::visit_entry_points(every);
  return 0;
}
