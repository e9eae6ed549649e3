/*
** The string-stream forms of the number-writing entry points, kept as the
** reference that the stream-free implementations must match byte for
** byte: a fresh std::stringstream per call, imbued with the named locale,
** exactly as each family describes its text.
**
**   oracle_fixed(value, decimals, locale)      fixed, precision = decimals
**   oracle_read_c(text)                        operator>> in locale "C"
**   oracle_angle(r), oracle_coordinate(r, positive, negative),
**   oracle_iso_6709(r, degree_digits), oracle_canting(x)
**
** oracle_strings_are_equal(first, second) compares with the codecvt and
** ctype facets of std::locale("") (the classic locale when it cannot be
** made): the reference strings_are_equal is held to.
**
** oracle_time_text(record, format) is format_time's text for a decoded
** moment: std::put_time on a stream imbued with the "C" locale.
**
** oracle_user_fixed(value, decimals) writes under std::locale(""), but
** with the whole group separator that the numeric category defines where
** libstdc++ narrows a multibyte separator to one byte.
*/
#ifndef TESSARIN_TESTS_STREAM_ORACLE_H
#define TESSARIN_TESTS_STREAM_ORACLE_H

#include <cmath>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <iomanip>
#include <memory>
#include <locale>
#include <sstream>
#include <string>

#ifndef _WIN32
#include <langinfo.h>
#include <locale.h>
#endif

inline std::string oracle_fixed(double value, short decimals, const std::locale &loc) {
  std::stringstream out;
  out.imbue(loc);
  out.setf(std::ios_base::fixed, std::ios_base::floatfield);
  out.precision(decimals);
  out << value;
  return out.str();
}

inline double oracle_read_c(const char *text) {
  std::stringstream in;
  in.imbue(std::locale("C"));
  in << text;
  double value = 0.0;
  in >> value;
  return value;
}

// The user locale by its POSIX numeric conventions: POSIX systems only.
#ifndef _WIN32
inline std::string oracle_user_fixed(double value, short decimals) {
  const std::locale user("");
  std::string text = oracle_fixed(value, decimals, user);
  const auto &punct = std::use_facet<std::numpunct<char>>(user);
  locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (numeric == static_cast<locale_t>(0)) return text;
  const std::string whole = nl_langinfo_l(THOUSEP, numeric);
  freelocale(numeric);
  if (whole.size() <= 1 || punct.grouping().empty()) return text;
  const char narrowed = punct.thousands_sep();
  std::string::size_type end = text.find(punct.decimal_point());
  if (end == std::string::npos) end = text.size();
  std::string mended;
  for (std::string::size_type i = 0; i < text.size(); ++i) {
    if (i < end && text[i] == narrowed)
      mended += whole;
    else
      mended += text[i];
  }
  return mended;
}
#endif

namespace oracle_detail {
// The double nearest pi, from the C library rather than a written constant.
inline double pi() { return std::acos(-1.0); }
struct Parts {
  double degrees, minutes, seconds;
};
// The fraction a whole part leaves, by modf; NaN for an infinity, whose
// whole part is itself (infinity minus infinity).
inline double fraction_of(double x, double *whole) {
  const double fraction = std::modf(x, whole);
  return std::isinf(x) ? x - *whole : fraction;
}
// The sexagesimal parts of |r| in degrees: the whole degrees and minutes
// and the fractions they leave, each fraction times 60.
inline Parts decompose(double r) {
  const double x = std::fabs(r) * 180.0 / pi();
  Parts p;
  const double m = fraction_of(x, &p.degrees) * 60.0;
  p.seconds = fraction_of(m, &p.minutes) * 60.0;
  return p;
}
}  // namespace oracle_detail

inline std::string oracle_angle(double r) {
  const oracle_detail::Parts p = oracle_detail::decompose(r);
  std::stringstream out;
  out.imbue(std::locale::classic());
  out.precision(6);
  if (r < 0) out << '-';
  out << p.degrees << static_cast<char>(0xB0) << p.minutes << '\'' << p.seconds << '"';
  return out.str();
}

inline std::string oracle_coordinate(double r, char positive, char negative) {
  const oracle_detail::Parts p = oracle_detail::decompose(r);
  std::stringstream out;
  out.imbue(std::locale::classic());
  out.precision(6);
  out << p.degrees << static_cast<char>(0xB0);
  out << std::setfill('0') << std::setw(2) << p.minutes << '\'';
  out << std::fixed << std::setprecision(3) << p.seconds << '"';
  out << (r < 0 ? negative : positive);
  return out.str();
}

inline std::string oracle_iso_6709(double r, int degree_digits) {
  const double x = std::fabs(r) * 180.0 / oracle_detail::pi();
  double d = 0.0;
  const double m = oracle_detail::fraction_of(x, &d) * 60.0;
  std::stringstream out;
  out.imbue(std::locale::classic());
  out << (r < 0 ? '-' : '+') << std::fixed << std::setfill('0');
  out << std::setprecision(0) << std::setw(degree_digits) << d;
  out << std::setprecision(6) << std::setw(9) << m;
  return out.str();
}

inline std::string oracle_canting(double x) {
  std::stringstream out;
  out.imbue(std::locale::classic());
  if (x > -0.002 && x < 0.002) {
    out << '0';
  } else {
    const long numerator = x >= 0 ? 1 : -1;
    const long denominator = std::lround(std::fabs(1.0 / x));
    out << numerator << '/' << denominator;
  }
  return out.str();
}

namespace oracle_detail {
using WideCodecvt = std::codecvt<wchar_t, char, std::mbstate_t>;
const std::size_t kCompareLimit = 255;
// The text read by the codecvt of `reading` and mapped by the ctype of
// `casing`.
inline bool to_upper_wide(const char *text, wchar_t *buffer, const std::locale &reading,
                          const std::locale &casing) {
  const WideCodecvt &codecvt = std::use_facet<WideCodecvt>(reading);
  std::mbstate_t state{};
  const char *from_end = text + std::strlen(text);
  const char *from_next = text;
  wchar_t *to_end = buffer + kCompareLimit;
  wchar_t *to_next = buffer;
  const auto result = codecvt.in(state, text, from_end, from_next, buffer, to_end, to_next);
  const bool whole = (result == WideCodecvt::ok || result == WideCodecvt::noconv) &&
                     from_next == from_end && std::mbsinit(&state) != 0;
  const bool buffer_full = result == WideCodecvt::partial && to_next == to_end;
  if (!whole && !buffer_full) return false;
  std::use_facet<std::ctype<wchar_t>>(casing).toupper(buffer, to_next);
  return true;
}
}  // namespace oracle_detail

// The texts in UTF-8 when both are valid UTF-8, otherwise in the user
// locale's encoding; case by the user locale.
inline int oracle_strings_are_equal(const char *first, const char *second) {
  std::locale loc = std::locale::classic();
  try {
    loc = std::locale("");
  } catch (const std::runtime_error &) {
  }
  const std::locale utf8("C.UTF-8");
  const std::size_t n = oracle_detail::kCompareLimit;
  const std::locale *const readings[] = {&utf8, &loc};
  for (const std::locale *reading : readings) {
    std::unique_ptr<wchar_t[]> a(new wchar_t[n]());
    std::unique_ptr<wchar_t[]> b(new wchar_t[n]());
    if (!oracle_detail::to_upper_wide(first, a.get(), *reading, loc) ||
        !oracle_detail::to_upper_wide(second, b.get(), *reading, loc))
      continue;
    for (std::size_t i = 0; i < n; ++i) {
      if (a[i] != b[i]) return 0;
      if (a[i] == L'\0') return 1;
    }
    return 1;
  }
  return std::strcmp(first, second) == 0 ? 1 : 0;
}

inline std::string oracle_time_text(const std::tm &record, const std::string &format) {
  std::ostringstream out;
  out.imbue(std::locale("C"));
  out << std::put_time(&record, format.c_str());
  return out.str();
}

#endif
