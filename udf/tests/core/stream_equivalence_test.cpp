// The stream-free number writers against their string-stream forms
// (stream_oracle.h): byte-identical texts for random doubles of every bit
// pattern, every decimals value from -5 to 40 and the extremes, number
// texts of every shape, and several user-default locales.
//
// TESSARIN_EQUIVALENCE_COUNT sets how many random values each test draws
// (default 300000, 30000 under AddressSanitizer; the angle test draws a
// quarter, twice, the locale test a hundredth); TESSARIN_EQUIVALENCE_SEED sets the seed.
#include "tessarin.h"

#include "owned_result.h"
#include "stream_oracle.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define TESSARIN_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSARIN_UNDER_ASAN 1
#endif
#endif

namespace {

long setting(const char *name, long fallback) {
  const char *text = std::getenv(name);
  return text != nullptr ? std::strtol(text, nullptr, 10) : fallback;
}

long random_count() {
#ifdef TESSARIN_UNDER_ASAN
  return setting("TESSARIN_EQUIVALENCE_COUNT", 30000);
#else
  return setting("TESSARIN_EQUIVALENCE_COUNT", 300000);
#endif
}

std::mt19937_64 seeded() {
  return std::mt19937_64(
      static_cast<std::uint64_t>(setting("TESSARIN_EQUIVALENCE_SEED", 20261215)));
}

double from_bits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string bits_of(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  char text[32];
  std::snprintf(text, sizeof text, "0x%016" PRIx64, bits);
  return text;
}

// Half the draws are arbitrary bit patterns (NaNs with payloads,
// subnormals, huge values), half are values of everyday size whose
// digits sit near the rounding points of few decimals.
double random_double(std::mt19937_64 &random) {
  const std::uint64_t bits = random();
  if (bits & 1) return from_bits(random());
  const double unit = std::ldexp(static_cast<double>(random() >> 11), -53);
  const int exponent = static_cast<int>(random() % 41) - 20;
  const double value = unit * std::pow(10.0, exponent);
  return (bits & 2) ? -value : value;
}

std::vector<double> special_values() {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  return {0.0,      -0.0,     inf,       -inf,     nan,        -nan,
          DBL_MAX,  -DBL_MAX, DBL_MIN,   -DBL_MIN, DBL_TRUE_MIN, -DBL_TRUE_MIN,
          0.5,      1.5,      2.5,       -2.5,     0.125,      1e21,
          1e22,     123456789.0, 0.0049999999999999999, 9.9999999999999999e-5,
          3.141592653589793, -3.141592653589793 / 2, 1.0 / 3.0, 999999.5,
          from_bits(0x7ff0000000000001), from_bits(0xfff8000000000123)};
}

short random_decimals(std::mt19937_64 &random) {
  return static_cast<short>(static_cast<int>(random() % 46) - 5);
}

// The streams of the Windows build's C++ library write a NaN without its
// sign, where the module (on every system) and the GNU C library write
// "-nan" for a negative one: on Windows the sign before "nan" is not
// compared.

std::optional<std::string> nan_sign_aside(std::optional<std::string> text) {
#ifdef _WIN32
  if (text) {
    for (std::string::size_type at = text->find("-nan"); at != std::string::npos;
         at = text->find("-nan", at))
      text->erase(at, 1);
  }
#endif
  return text;
}

std::optional<std::string> float_text(double value, short decimals) {
  const ISC_LONG unused = 0;
  return take_result(format_float(&value, &unused, &decimals));
}

void expect_format_float_like_stream(double value, short decimals) {
  EXPECT_EQ(nan_sign_aside(float_text(value, decimals)),
            nan_sign_aside(oracle_fixed(value, decimals, std::locale::classic())))
      << bits_of(value) << " with " << decimals << " decimals";
}

TEST(StreamEquivalence, FormatFloatForRandomDoubles) {
  std::mt19937_64 random = seeded();
  for (long i = 0; i < random_count() && !HasFailure(); ++i)
    expect_format_float_like_stream(random_double(random), random_decimals(random));
}

TEST(StreamEquivalence, FormatFloatForEveryDecimalsAndTheExtremes) {
  std::vector<short> decimals;
  for (int d = -5; d <= 40; ++d) decimals.push_back(static_cast<short>(d));
  for (short d : {std::numeric_limits<short>::min(), short(-1000), short(330),
                  short(1100), std::numeric_limits<short>::max()})
    decimals.push_back(d);
  for (double value : special_values())
    for (short d : decimals) expect_format_float_like_stream(value, d);
}

// Where the stream forms have a text without "nan" or "inf" (a finite r
// whose degrees are a finite double), the module writes the same bytes; a
// NaN or infinite r has no text, and the degrees of a finite r beyond the
// doubles are a number (huge values: angles_test.cpp, iso_6709_test.cpp).
bool degrees_are_a_double(double r) { return std::isfinite(r * 180.0); }

void expect_angles_like_stream(double r) {
  const std::string at = bits_of(r);
  if (!std::isfinite(r)) {
    EXPECT_EQ(take_result(format_angle(&r)), std::nullopt) << at;
    EXPECT_EQ(take_result(format_latitude(&r)), std::nullopt) << at;
    EXPECT_EQ(take_result(format_longitude(&r)), std::nullopt) << at;
    EXPECT_EQ(take_result(format_latitude_iso_6709(&r)), std::nullopt) << at;
    EXPECT_EQ(take_result(format_longitude_iso_6709(&r)), std::nullopt) << at;
  } else if (degrees_are_a_double(r)) {
    EXPECT_EQ(take_result(format_angle(&r)), oracle_angle(r)) << at;
    EXPECT_EQ(take_result(format_latitude(&r)), oracle_coordinate(r, 'N', 'S')) << at;
    EXPECT_EQ(take_result(format_longitude(&r)), oracle_coordinate(r, 'E', 'W')) << at;
    EXPECT_EQ(take_result(format_latitude_iso_6709(&r)), oracle_iso_6709(r, 2)) << at;
    EXPECT_EQ(take_result(format_longitude_iso_6709(&r)), oracle_iso_6709(r, 3)) << at;
  }
  if (std::isnan(r))
    EXPECT_EQ(take_result(format_canting(&r)), std::nullopt) << at;
  else
    EXPECT_EQ(take_result(format_canting(&r)), oracle_canting(r)) << at;
}

TEST(StreamEquivalence, AnglesCoordinatesAndCantingForRandomDoubles) {
  std::mt19937_64 random = seeded();
  std::uniform_real_distribution<double> radians(-7.0, 7.0);
  for (double value : special_values()) expect_angles_like_stream(value);
  // Six entry points per value: a quarter of the draws, twice.
  for (long i = 0; i < random_count() / 4 && !HasFailure(); ++i) {
    expect_angles_like_stream(random_double(random));
    expect_angles_like_stream(radians(random));
  }
}

// Number texts: a double written in one of printf's forms, or a random run
// of the characters that matter to the reader, or both joined.
std::string random_number_text(std::mt19937_64 &random) {
  static const char kPieces[] = " \t\v+-.eE0123456789,x/na";
  std::string text;
  const std::uint64_t shape = random() % 4;
  if (shape != 0) {
    const double value = random_double(random);
    const int precision = static_cast<int>(random() % 20);
    static const char *const kForms[] = {"%.*g", "%.*e", "%.*f", "%.*a"};
    const char *form = kForms[random() % 4];
    if (std::strcmp(form, "%.*f") == 0 && std::fabs(value) > 1e30) form = "%.*e";
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, form, precision, value);
    text = buffer;
  }
  if (shape != 1) {
    const std::size_t length = static_cast<std::size_t>(random() % 12);
    for (std::size_t i = 0; i < length; ++i)
      text += kPieces[random() % (sizeof kPieces - 1)];
  }
  return text;
}

const char *const kReaderCases[] = {
    "",        "   ",     "\t\n\v\f\r7", "1e",     "1e+",     "1E-",     ".",
    "-",       "+",       "+.5",     "-.5e-3x", ".e3",     "0x10",    "00012.50",
    "-0",      "1.2.3",   "1e5e6",   "1e5.5",   "inf",     "-nan",    "1e400",
    "-1e400",  "1e-400",  "4.9e-324", "2.4703282292062328e-324", "1,5",
    "12.345 m", "n/a",    "-7e2",    "000",     "0.000e0", "9" "99999999999999999999",
    "1.7976931348623157e308", "1.7976931348623159e308", "  -  5", "5-"};

std::string c_oracle(const char *text, short decimals) {
  return oracle_fixed(oracle_read_c(text), decimals, std::locale("C"));
}

TEST(StreamEquivalence, FormatFloatCReadsLikeTheStreamExtraction) {
  // 1100 decimals show every digit of a subnormal.
  for (const char *text : kReaderCases)
    for (short decimals : {short(0), short(3), short(1100)}) {
      const short d = decimals;
      EXPECT_EQ(take_result(format_float_c(text, &d)), c_oracle(text, d))
          << '"' << text << "\" with " << d << " decimals";
    }
}

TEST(StreamEquivalence, FormatFloatCForRandomNumberTexts) {
  std::mt19937_64 random = seeded();
  for (long i = 0; i < random_count() && !HasFailure(); ++i) {
    const std::string text = random_number_text(random);
    const short decimals = random_decimals(random);
    EXPECT_EQ(take_result(format_float_c(text.c_str(), &decimals)),
              c_oracle(text.c_str(), decimals))
        << '"' << text << "\" with " << decimals << " decimals";
  }
}

// The user locales by POSIX names and the time facet, which on Windows
// writes what the C runtime's strftime() writes: POSIX systems only.
#ifndef _WIN32
bool locale_available(const char *name) {
  locale_t probe = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(0));
  if (probe == static_cast<locale_t>(0)) return false;
  freelocale(probe);
  return true;
}

class UserLocaleEquivalence : public ::testing::TestWithParam<const char *> {
 protected:
  void SetUp() override {
    if (const char *old = std::getenv("LC_ALL")) saved_ = old;
    if (!locale_available(GetParam())) GTEST_SKIP() << GetParam() << " is not installed";
    setenv("LC_ALL", GetParam(), 1);
  }
  void TearDown() override {
    if (saved_) setenv("LC_ALL", saved_->c_str(), 1);
    else unsetenv("LC_ALL");
  }

 private:
  std::optional<std::string> saved_;
};

void expect_locale_like_stream(const std::string &text, short decimals) {
  EXPECT_EQ(take_result(format_float_locale(text.c_str(), &decimals)),
            oracle_user_fixed(oracle_read_c(text.c_str()), decimals))
      << '"' << text << "\" with " << decimals << " decimals";
}

TEST_P(UserLocaleEquivalence, FormatFloatLocaleWritesWhatTheLocaleDefines) {
  for (const char *text : kReaderCases)
    for (int d = -5; d <= 40; ++d) expect_locale_like_stream(text, static_cast<short>(d));
  for (const char *text : {"-1234567.891", "1e300", "-0.5", "999999.999"})
    for (short d : {std::numeric_limits<short>::min(), std::numeric_limits<short>::max()})
      expect_locale_like_stream(text, d);
  std::mt19937_64 random = seeded();
  for (long i = 0; i < random_count() / 100 && !HasFailure(); ++i)
    expect_locale_like_stream(random_number_text(random), random_decimals(random));
}

// Texts of letters whose case mapping differs between locales, invalid and
// cut-off sequences, and lengths on both sides of the 255 characters that
// are compared; the second text is the first with some letters' case
// swapped or one byte changed.
std::string random_letters(std::mt19937_64 &random) {
  static const char *const kPieces[] = {
      "a", "Z", "5", " ", "\xC3\xA4", "\xC3\x84", "\xC3\x9F", "\xE1\xBA\x9E", "\xD0\xBF",
      "\xD0\x9F", "\xC4\xB1", "I", "i", "\xC4\xB0", "\xCE\xA3", "\xCF\x82", "\xFF",
      "\xC3", "\xE2\x82", "\xF0\x9F\x98\x80", "\xC2\xA0"};
  const std::size_t kinds = sizeof kPieces / sizeof kPieces[0];
  std::size_t length = static_cast<std::size_t>(random() % 8);
  if (random() % 4 == 0) length = 250 + static_cast<std::size_t>(random() % 10);
  std::string text;
  for (std::size_t i = 0; i < length; ++i) {
    // Mostly valid pieces, so that most texts convert.
    const std::size_t piece = static_cast<std::size_t>(random() % (random() % 8 == 0 ? kinds : kinds - 5));
    text += kPieces[piece];
  }
  return text;
}

std::string varied(const std::string &text, std::mt19937_64 &random) {
  std::string other = text;
  for (char &c : other) {
    if (random() % 3 != 0) continue;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    else if (c == '\xA4') c = '\x84';
    else if (c == '\xBF') c = '\x9F';
  }
  if (!other.empty() && random() % 4 == 0)
    other[static_cast<std::size_t>(random() % other.size())] ^= 0x20;
  return other;
}

TEST_P(UserLocaleEquivalence, StringsAreEqualComparesAsTheLocaleFacetsDid) {
  std::mt19937_64 random = seeded();
  // std::locale("") of a locale read from files (C.UTF-8) costs most of a
  // millisecond: a thousand pairs per locale.
  long equal = 0, pairs = 0;
  for (long i = 0; i < random_count() / 300 && !HasFailure(); ++i, ++pairs) {
    const std::string first = random_letters(random);
    const std::string second = varied(first, random);
    const int answer = strings_are_equal(first.c_str(), second.c_str());
    EXPECT_EQ(answer, oracle_strings_are_equal(first.c_str(), second.c_str()))
        << '"' << first << "\" and \"" << second << '"';
    equal += answer;
  }
  // Both answers occur, or the texts do not probe the comparison.
  EXPECT_GT(equal, 0);
  EXPECT_LT(equal, pairs);
}

INSTANTIATE_TEST_SUITE_P(Locales, UserLocaleEquivalence,
                         ::testing::Values("de_DE.UTF-8", "C.UTF-8", "fr_FR.UTF-8",
                                           "en_US.UTF-8", "C", "de_DE.ISO-8859-1",
                                           "ru_RU.ISO-8859-5"));

TEST(FormatFloatLocaleSeparators, AMultibyteGroupSeparatorIsWrittenWhole) {
  if (!locale_available("fr_FR.UTF-8")) GTEST_SKIP() << "fr_FR.UTF-8 is not installed";
  const char *old = std::getenv("LC_ALL");
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  setenv("LC_ALL", "fr_FR.UTF-8", 1);
  const short decimals = 2;
  const std::optional<std::string> text = take_result(format_float_locale("-1234567.891", &decimals));
  if (saved) setenv("LC_ALL", saved->c_str(), 1);
  else unsetenv("LC_ALL");
  // U+202F NARROW NO-BREAK SPACE between the groups, a comma before the
  // decimals.
  EXPECT_EQ(text, "-1\xE2\x80\xAF" "234\xE2\x80\xAF" "567,89");
}

#endif
}  // namespace

#ifndef _WIN32

namespace {

// A format of allowed conversions and plain characters in random order,
// sometimes ending in a lone "%".
std::string random_time_format(std::mt19937_64 &random) {
  static const char kConversions[] = "aAbBcCdDeFgGhHIjmMnprRStTuUVwWxXyYzZ%";
  static const char kPlain[] = " -:/,.xT|";
  std::string format;
  const int parts = static_cast<int>(random() % 12);
  for (int i = 0; i < parts; ++i) {
    if (random() % 3 == 0) {
      format += kPlain[random() % (sizeof kPlain - 1)];
    } else {
      format += '%';
      format += kConversions[random() % (sizeof kConversions - 1)];
    }
  }
  if (random() % 5 == 0) format += '%';
  return format;
}

ISC_TIMESTAMP random_moment(std::mt19937_64 &random) {
  ISC_TIMESTAMP moment;
  const std::uint64_t bits = random();
  switch (random() % 3) {
    case 0:  // any bits
      moment.timestamp_date = static_cast<ISC_DATE>(bits >> 32);
      moment.timestamp_time = static_cast<ISC_TIME>(bits);
      break;
    default:  // days 0001-01-01 to 9999-12-31, times within the day
      moment.timestamp_date = static_cast<ISC_DATE>(bits % 3652059) - 678575;
      moment.timestamp_time = static_cast<ISC_TIME>((bits >> 32) % 864000000u);
  }
  return moment;
}

// format_time's text as it was made with the time facet: the refusal text
// when some "%" is followed by a character outside the allowed set.
std::string expected_time_text(const ISC_TIMESTAMP &moment, const std::string &format) {
  static const char kAllowed[] = "aAbBcCdDeFgGhHIjmMnprRStTuUVwWxXyYzZ%";
  for (std::size_t i = 0; i + 1 < format.size(); ++i)
    if (format[i] == '%' && std::strchr(kAllowed, format[i + 1]) == nullptr)
      return "incorrect time format string";
  std::tm record{};
  isc_decode_timestamp(&moment, &record);
  return oracle_time_text(record, format);
}

}  // namespace

TEST(StreamEquivalence, FormatTimeWritesWhatTheTimeFacetWrites) {
  std::mt19937_64 random = seeded();
  const long count = random_count() / 10;
  for (long i = 0; i < count && !HasFailure(); ++i) {
    const ISC_TIMESTAMP moment = random_moment(random);
    const std::string format = random_time_format(random);
    EXPECT_EQ(take_result(format_time(&moment, format.c_str())),
              expected_time_text(moment, format))
        << "format \"" << format << "\", date " << moment.timestamp_date
        << ", time " << moment.timestamp_time;
  }
}

TEST(StreamEquivalence, FormatTimeForEveryConversionAlone) {
  const char kConversions[] = "aAbBcCdDeFgGhHIjmMnprRStTuUVwWxXyYzZ%";
  std::mt19937_64 random = seeded();
  for (int i = 0; i < 200; ++i) {
    const ISC_TIMESTAMP moment = random_moment(random);
    for (const char *c = kConversions; *c != '\0'; ++c) {
      for (const std::string &format :
           {std::string("%") + *c, std::string("<%") + *c + ">", std::string(40, '%').replace(38, 2, std::string("%") + *c)}) {
        EXPECT_EQ(take_result(format_time(&moment, format.c_str())),
                  expected_time_text(moment, format))
            << "format \"" << format << "\"";
      }
    }
  }
  // the ends of a format
  const ISC_TIMESTAMP moment = random_moment(random);
  for (const char *format : {"", "%", "%%", "%%%", "a%", "%Y%", "%c%c%c%c%c%c%c%c%c%c"})
    EXPECT_EQ(take_result(format_time(&moment, format)), expected_time_text(moment, format))
        << "format \"" << format << "\"";
}
#endif
