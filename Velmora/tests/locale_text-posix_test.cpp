// Conversion between wide text and locale bytes: every byte string
// survives decoding and encoding, and nothing unrepresentable stops the
// conversion.
#include "platform/locale_text-posix.h"

#include <gtest/gtest.h>

namespace {

struct RoundTripCase {
  const char* localeName;
  std::string bytes;
  std::wstring decoded;
  std::string shown;  // encoded with escaped bytes replaced
};

void PrintTo(const RoundTripCase& c, std::ostream* out) {
  *out << c.localeName << " " << ::testing::PrintToString(c.bytes);
}

class LocaleRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(LocaleRoundTrip, DecodesEscapesAndRestoresEveryByte) {
  const RoundTripCase& c = GetParam();
  const std::locale locale(c.localeName);
  const std::wstring decoded = DecodeLocaleBytes(c.bytes, locale);
  EXPECT_EQ(decoded, c.decoded);
  EXPECT_EQ(EncodeLocaleText(decoded, locale, EscapedBytes::kRestore), c.bytes);
  EXPECT_EQ(EncodeLocaleText(decoded, locale, EscapedBytes::kReplace), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocaleRoundTrip,
    ::testing::Values(
        RoundTripCase{"C", "plain.xml", L"plain.xml", "plain.xml"},
        RoundTripCase{"C", "Z\xc3\xbcrich.xml", L"Z\xdcc3\xdcbcrich.xml", "Z??rich.xml"},
        RoundTripCase{"C.UTF-8", "Z\xc3\xbcrich.xml", L"Z\u00fcrich.xml", "Z\xc3\xbcrich.xml"},
        RoundTripCase{"ru_RU.UTF-8", "\xd0\x9f\xff.xml", L"\u041f\xdcff.xml",
                      "\xd0\x9f?.xml"},
        // A sequence cut short at the end keeps its bytes too.
        RoundTripCase{"de_DE.UTF-8", "a\xc3", L"a\xdcc3", "a?"},
        RoundTripCase{"C", "", L"", ""}));

TEST(LocaleText, CharactersTheEncodingLacksBecomeQuestionMarksAndTheRestFollows) {
  const std::locale c("C");
  EXPECT_EQ(EncodeLocaleText(L"\u00e9t\u00e9 ok", c, EscapedBytes::kReplace), "?t? ok");
  EXPECT_EQ(EncodeLocaleText(L"\u041f\u0440\u0438 1", c, EscapedBytes::kRestore), "??? 1");
}

}  // namespace
