// The numeric families through SQL: the shipped declarations, run in the
// embedded engine, give the texts and numbers of the direct calls.  The
// engine's process runs with a German user-default locale, which only
// format_float_locale follows.
#include "engine_fixture.h"
#include "test_support.h"

#include <cmath>
#include <cstdlib>

namespace tessarin_test {
namespace {

// The degree sign's single byte (see the WIN1252 test at the end) kept as its own literal:
// adjacent literals are joined only after escapes are read, so "85" DEG "56" stays the byte B0
// followed by 5 and 6, while "\xB056" would be read as one longer hex escape.
#define DEG "\xB0"

class SqlNumericTest : public EngineTest {
 protected:
  static void SetUpTestSuite() {
    // Before the engine starts: the user-default locale of the process
    // (on Windows, where it is fixed at the start, the build starts the
    // program with it).
    set_environment("LC_ALL", "de_DE.UTF-8");
    // A static SetUpTestSuite here hides the base's rather than chaining to it, so the engine is
    // started by this explicit call, after the environment is set.
    EngineTest::SetUpTestSuite();
  }

  // rdb$database has exactly one row, so each selected expression yields one value, which Value
  // returns.
  SqlValue Select(const std::string &expression) {
    return Value("select " + expression + " from rdb$database");
  }
};

// One SQL expression and the exact bytes its text result must hold.
struct TextCase {
  const char *expression;
  const char *bytes;
};

// Edge cases ride along with the plain ones: 'n/a' reads as 0, '1,5' stops at the comma (1.00, not
// 1.50), a null precision still gives six decimals, and format_degree(5) answers an empty text
// rather than NULL. format_float_locale is the one row with German grouping, since only it follows
// the locale.
const TextCase kTexts[] = {
    {"format_float(12.3456, 0, 2)", "12.35"},
    {"format_float(-0.001, 99, 2)", "-0.00"},
    {"format_float(1.5, null, -1)", "1.500000"},
    {"format_float(1234567.891, 0, 1)", "1234567.9"},
    {"format_float_c('  12.345 m', 1)", "12.3"},
    {"format_float_c('n/a', 2)", "0.00"},
    {"format_float_c('1,5', 2)", "1.00"},
    {"format_float_c('-7e2', 0)", "-700"},
    {"format_float_locale('1234567.891', 2)", "1.234.567,89"},
    {"format_degree(3)", "3"},
    {"format_degree(5)", ""},
    {"format_angle(1.5)", "85" DEG "56'37.2094\""},
    {"format_angle(-0.25)", "-14" DEG "19'26.2016\""},
    {"format_angle(0.5235987755982988)", "29" DEG "59'60\""},
    {"format_angle(0.6492624817418906)", "37" DEG "12'1.02318e-11\""},
    {"format_latitude(1.5)", "85" DEG "56'37.209\"N"},
    {"format_latitude(-0.25)", "14" DEG "19'26.202\"S"},
    {"format_longitude(7.0)", "401" DEG "04'13.644\"E"},
    {"format_longitude(-0.25)", "14" DEG "19'26.202\"W"},
    {"format_latitude_iso_6709(1.5)", "+8556.620156"},
    {"format_latitude_iso_6709(2.0)", "+11435.493542"},
    {"format_longitude_iso_6709(-0.25)", "-01419.436693"},
    {"format_longitude_iso_6709(3.141592653589793)", "+18000.000000"},
    {"format_canting(0.025)", "1/40"},
    {"format_canting(-0.002)", "-1/500"},
    {"format_canting(-0.0013)", "0"},
    {"format_canting(2.5)", "1/0"},
};

// A result must be non-NULL, typed as text and equal byte for byte, so a changed character set or
// a trailing byte fails here.
TEST_F(SqlNumericTest, TextsAreTheBytesOfTheDirectCalls) {
  for (const TextCase &c : kTexts) {
    const SqlValue v = Select(c.expression);
    EXPECT_FALSE(v.is_null) << c.expression;
    EXPECT_TRUE(v.is_text) << c.expression;
    EXPECT_EQ(v.bytes, c.bytes) << c.expression;
  }
}

// An expression and the number it must give.
struct NumberCase {
  const char *expression;
  double number;
};

// The percent answers are whole numbers and the canting values are as the SQL double reads them,
// so exact equality is used. '3/4/5' reads only its first fraction, 3/4 = 0.75, and a zero or
// unreadable part gives 0.
const NumberCase kNumbers[] = {
    {"percent_change(200, 150)", 25},
    {"percent_change(150, 200)", 33},
    {"percent_change(8, 9)", 13},
    {"percent_change(-8, -9)", -12},
    {"percent_change(-50, -25)", -50},
    {"percent_difference(100, 50)", 67},
    {"percent_difference(-100, -50)", 67},
    {"percent_ratio(50, 100)", 67},
    {"percent_ratio(1, 3)", 100},
    {"parse_canting('1/250')", 0.004},
    {"parse_canting('1/-250')", -0.004},
    {"parse_canting(' 1 / 40')", 0.025},
    {"parse_canting('3/4/5')", 0.75},
    {"parse_canting('1/0')", 0},
    {"parse_canting('abc/2')", 0},
};

TEST_F(SqlNumericTest, NumbersAreTheValuesOfTheDirectCalls) {
  for (const NumberCase &c : kNumbers) {
    const SqlValue v = Select(c.expression);
    EXPECT_FALSE(v.is_null) << c.expression;
    EXPECT_EQ(v.number, c.number) << c.expression;
  }
}

// Zero divisors make the result infinite (the first two) or NaN (0/0), and the server reports each
// as a different error. The final select shows the connection still answers afterwards.
TEST_F(SqlNumericTest, InfiniteOrNaNResultIsAnErrorAndTheConnectionStaysUsable) {
  EXPECT_NE(Error("select percent_change(0, 5) from rdb$database")
                .find("Floating point overflow in result from UDF"),
            std::string::npos);
  EXPECT_NE(Error("select percent_difference(5, -5) from rdb$database")
                .find("Floating point overflow in result from UDF"),
            std::string::npos);
  EXPECT_NE(Error("select percent_change(0, 0) from rdb$database")
                .find("Invalid floating point value returned by UDF"),
            std::string::npos);
  EXPECT_EQ(Select("percent_change(200, 150)").number, 25);
}

// For a text function, NULL in any single argument gives SQL NULL rather than an error.
TEST_F(SqlNumericTest, NullArgumentGivesNullText) {
  for (const char *expression :
       {"format_float(null, 0, 2)", "format_float(1, 0, null)",
        "format_float_c(null, 2)", "format_float_c('1', null)",
        "format_float_locale(null, 2)", "format_degree(null)",
        "format_angle(null)", "format_latitude(null)", "format_longitude(null)",
        "format_latitude_iso_6709(null)", "format_longitude_iso_6709(null)",
        "format_canting(null)"}) {
    EXPECT_TRUE(Select(expression).is_null) << expression;
  }
}

// Unlike the text functions, a number function given NULL makes the server report an invalid
// floating-point result, not SQL NULL. The closing select checks the connection is still usable.
TEST_F(SqlNumericTest, NullArgumentOfANumberFunctionIsAnError) {
  for (const char *expression :
       {"percent_change(null, 1)", "percent_difference(1, null)",
        "percent_ratio(null, null)", "parse_canting(null)"}) {
    const std::string sql = std::string("select ") + expression + " from rdb$database";
    EXPECT_NE(Error(sql).find("Invalid floating point value returned by UDF"),
              std::string::npos)
        << expression;
  }
  EXPECT_EQ(Select("percent_ratio(1, 3)").number, 100);
}

// 2000 digits exceed the declared result length, and a 300-character parameter exceeds the
// declared argument length; each is reported as string truncation.
TEST_F(SqlNumericTest, TextsPastTheDeclaredLengthsAreStringTruncation) {
  EXPECT_NE(Error("select format_float(1, 0, 2000) from rdb$database")
                .find("string truncation"),
            std::string::npos);
  EXPECT_NE(Error("select format_float_c(?, 2) from rdb$database",
                  {std::string(300, '1')})
                .find("string truncation"),
            std::string::npos);
  EXPECT_EQ(Select("format_float(1, 0, 2)").bytes, "1.00");
}

// Parameters arrive as strings and the server converts them to the declared types; std::nullopt
// binds SQL NULL, and the result is then NULL too.
TEST_F(SqlNumericTest, ArgumentsBindAsParameters) {
  EXPECT_EQ(Value("select parse_canting(?) from rdb$database", {"1/40"}).number, 0.025);
  EXPECT_EQ(Value("select format_float_c(?, ?) from rdb$database", {"7.125", "2"}).bytes,
            "7.12");
  EXPECT_TRUE(
      Value("select format_canting(?) from rdb$database", {std::nullopt}).is_null);
}

TEST_F(SqlNumericTest, AngleTextsConvertToOtherCharacterSets) {
  // Declared WIN1252: the server turns the byte 0xB0 into the UTF-8
  // degree sign for a client that reads UTF-8.
  EXPECT_EQ(Select("cast(format_latitude(1.5) as varchar(32) character set utf8)").bytes,
            "85\xC2\xB0" "56'37.209\"N");
}

}  // namespace
}  // namespace tessarin_test
