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
**   - the angle and coordinate texts are NULL exactly for a NaN or infinite
**     input; for every finite one they have their documented shape (the
**     numbers of printf's forms, no "nan" or "inf" piece) and fit their
**     declared SQL lengths (32 and 330 bytes);
**   - format_canting(a) is NULL exactly for a NaN, "0" inside
**     (-0.002, 0.002) and "1/N" or "-1/N" with N = lround(|1/a|), 0 to
**     500, for every other a (an infinity's N is 0);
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

// A number as printf's %g or %f writes a finite one: digits, at most one
// ".", and an exponent "e" with its sign and digits.
bool is_number(const std::string &text) {
  const std::size_t e = text.find('e');
  const std::string mantissa = text.substr(0, e);
  if (mantissa.empty() || mantissa.find_first_not_of("0123456789.") != std::string::npos ||
      mantissa.find('.') != mantissa.rfind('.') || mantissa[0] == '.' ||
      mantissa.back() == '.')
    return false;
  if (e == std::string::npos) return true;
  const std::string exponent = text.substr(e + 1);
  return exponent.size() >= 3 && (exponent[0] == '+' || exponent[0] == '-') &&
         exponent.find_first_not_of("0123456789", 1) == std::string::npos;
}

// The pieces of an angle text: degrees, minutes and seconds as numbers
// between the degree sign, the apostrophe and the quotation mark.
bool is_angle_text(const std::string &text, std::size_t minute_digits,
                   bool fixed_seconds) {
  const std::size_t degree = text.find('\xB0');
  const std::size_t minute = text.find('\'', degree);
  if (degree == std::string::npos || minute == std::string::npos || text.back() != '"')
    return false;
  const std::string minutes = text.substr(degree + 1, minute - degree - 1);
  const std::string seconds = text.substr(minute + 1, text.size() - minute - 2);
  return is_number(text.substr(0, degree)) && is_number(minutes) &&
         minutes.size() >= minute_digits && is_number(seconds) &&
         (!fixed_seconds || seconds.find('e') == std::string::npos);
}

void check_angles(double a) {
  const bool finite = std::isfinite(a);
  char *angle_result = format_angle(&a);
  check((angle_result == nullptr) == !finite, "format_angle is NULL exactly for NaN and infinity");
  if (!finite) {
    for (char *result : {format_latitude(&a), format_longitude(&a),
                         format_latitude_iso_6709(&a), format_longitude_iso_6709(&a)})
      check(result == nullptr, "a coordinate of NaN or infinity is NULL");
    return;
  }
  std::string angle = text_of(angle_result);
  check(angle.size() <= 32, "format_angle fits 32 bytes");
  check((a < 0) == (angle[0] == '-'), "format_angle sign");
  if (a < 0) angle.erase(0, 1);
  check(is_angle_text(angle, 1, false), "format_angle is D°M'S\"");

  const char hemispheres[2][2] = {{'N', 'S'}, {'E', 'W'}};
  char *coordinates[2] = {format_latitude(&a), format_longitude(&a)};
  for (int i = 0; i < 2; ++i) {
    std::string text = text_of(coordinates[i]);
    check(text.size() <= 32, "a coordinate fits 32 bytes");
    check(text.back() == hemispheres[i][a < 0 ? 1 : 0], "a coordinate's hemisphere");
    text.pop_back();
    check(is_angle_text(text, 2, true), "a coordinate is D°MM'S.SSS\"");
  }

  const char sign = a < 0 ? '-' : '+';
  const std::size_t degree_digits[2] = {2, 3};
  char *iso[2] = {format_latitude_iso_6709(&a), format_longitude_iso_6709(&a)};
  for (int i = 0; i < 2; ++i) {
    const std::string text = text_of(iso[i]);
    check(text.size() <= 330, "ISO 6709 fits 330 bytes");
    check(text[0] == sign, "ISO 6709 sign");
    const std::size_t point = text.find('.');
    check(point != std::string::npos && point >= 3 + degree_digits[i] &&
              text.size() == point + 7 &&
              text.find_first_not_of("0123456789.", 1) == std::string::npos &&
              text.find('.', point + 1) == std::string::npos,
          "ISO 6709 is a sign, DD(D)MM.MMMMMM");
  }
}

void check_canting(double a) {
  char *result = format_canting(&a);
  check((result == nullptr) == std::isnan(a), "format_canting is NULL exactly for NaN");
  if (result == nullptr) return;
  const std::string text = text_of(result);
  if (a > -0.002 && a < 0.002) {
    check(text == "0", "format_canting of a tiny ratio is 0");
    return;
  }
  const long n = std::isinf(a) ? 0 : std::lround(std::fabs(1.0 / a));
  check(n >= 0 && n <= 500, "format_canting's denominator is 0 to 500");
  const std::string expected = std::string(a >= 0 ? "1/" : "-1/") + std::to_string(n);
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
