// The UDR module through SQL in the embedded engine, declared by the
// shipped udf/tessarin_udr.sql (under the names udr_*, beside the legacy
// declarations of udf/tessarin.sql in the same database): every function
// against its legacy twin over the same rows, and what only the UDR
// interface can answer (NULL, engine errors, zero bytes, BOOLEAN).
#include "declared_function_arguments.h"
#include "engine_fixture.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tessarin_test {
namespace {

const int kRows = 3000;  // the row count of kFillRows

// One call of a function on the columns of the table rows; the UDR form is
// the same text with "udr_" before the function's name.  Every declared
// function (declared_function_arguments.h, from the table) is called on
// the columns of its argument types (kTypeColumns); kCalls are the calls a
// function makes besides, or instead where it says so: those its own
// arguments choose.  Every declared function also answers its example in
// both modules (function_examples_test.cpp).
struct Call {
  const char *function;
  const char *arguments;
  bool instead_of_type_columns = false;
};

const bool kInstead = true;

const Call kCalls[] = {
    // Moderate positive numbers: of x, 0 gives 0/0.
    {"percent_change", "(p, q)", kInstead},
    {"percent_difference", "(p, q)", kInstead},
    {"percent_ratio", "(q, p)", kInstead},
    // The unused argument NULL too.
    {"format_float", "(x, null, d)"},
    // The degree codes around 1 to 4.
    {"format_degree", "(code)"},
    // Ratios from -1 to 1, canting texts, time formats.
    {"format_canting", "(r)"},
    {"parse_canting", "(cant)"},
    {"format_time", "(moment, fmt)"},
    // A pattern and a fallback: a refused pattern raises an error.
    {"regex_substring", "(subj, pat, 'none')", kInstead},
    // Texts equal but for case, names of files.
    {"strings_are_equal", "(word, other)"},
    {"file_validate", "(path)"},
};

// The column (or value) that an argument of a declared SQL type takes
// (the start of its type: a text of any length and character set).
struct TypeColumn {
  const char *type;
  const char *column;
};

const TypeColumn kTypeColumns[] = {
    {"DOUBLE PRECISION", "x"}, {"SMALLINT", "d"},      {"INTEGER", "0"},
    {"TIMESTAMP", "moment"},   {"VARCHAR(", "num"},
};

// The arguments "(a, b)" of a call on the columns of the types, or "" where
// a type has no column here.
std::string ArgumentsOfTypes(const std::vector<std::string> &types) {
  std::string arguments;
  for (const std::string &type : types) {
    const char *column = nullptr;
    for (const TypeColumn &c : kTypeColumns)
      if (type.rfind(c.type, 0) == 0) column = c.column;
    if (column == nullptr) return "";
    arguments += (arguments.empty() ? "" : ", ") + std::string(column);
  }
  return "(" + arguments + ")";
}

bool HasCallInstead(const std::string &function) {
  for (const Call &call : kCalls)
    if (call.instead_of_type_columns && function == call.function) return true;
  return false;
}

// Every call the comparison makes: each declared function on the columns
// of its types (but where kCalls calls it instead, and but a function
// whose answer names its module: the two modules answer it differently by
// design, each as its example says), then kCalls.
std::vector<std::string> ComparedCalls() {
  std::vector<std::string> calls;
  for (const DeclaredFunction &f : kDeclaredFunctions)
    if (!HasCallInstead(f.name) && !f.names_module)
      calls.push_back(f.name + ArgumentsOfTypes(f.argument_types));
  for (const Call &call : kCalls) calls.push_back(std::string(call.function) + call.arguments);
  return calls;
}

// kRows rows of values of every kind the functions take: doubles from
// 1e-320 to 1e300 of both signs, zero, moderate positive numbers for the
// percentages, every decimals value from -5 to 40, the degree codes around
// 1 to 4, number texts as the engine writes doubles with trailing text,
// canting texts, timestamps over 30 years, accepted and refused time
// formats, regular expressions that match, fail, back-track and are
// refused, texts equal and unequal when case is ignored, and file names
// that can and cannot be opened.
const char kFillRows[] =
    "execute block as declare i integer = 0; declare x double precision;"
    " begin"
    "  while (i < 3000) do begin"
    "   x = iif(mod(i, 2) = 0, 1, -1) * (mod(i * 7919, 10007) + 1) / 1000.3e0"
    "       * power(10e0, mod(i * 31, 621) - 320);"
    "   if (mod(i, 97) = 0) then x = 0;"
    "   insert into rows_ values (:i, :x,"
    "    mod(:i * 37, 1000001) + 0.5, mod(:i * 101, 999983) + 0.25,"
    "    (mod(:i, 1999) - 999) / 997.0e0,"
    "    mod(:i, 46) - 5, mod(:i, 9) - 2,"
    "    decode(mod(:i, 5), 0, '', 1, ' ', 2, '', 3, '+', '  ')"
    "      || cast(:x as varchar(40))"
    "      || decode(mod(:i, 4), 0, '', 1, ' m', 2, ',25', 'e'),"
    "    decode(mod(:i, 7), 0, '1/' || (mod(:i, 500) + 1),"
    "      1, '-1/' || (mod(:i, 300) + 1), 2, '3/7', 3, 'abc', 4, '2',"
    "      5, ' 5 / 0', '1/2/3'),"
    "    dateadd(mod(:i, 1000) millisecond to"
    "      dateadd(:i * 315361 second to timestamp '1990-01-01 00:00:00')),"
    "    decode(mod(:i, 8), 0, '%c', 1, '%Y-%m-%d %H:%M:%S', 2, '%A, %d %B',"
    "      3, '%Q', 4, '100%%', 5, '%j %U %W %u', 6, '%I:%M %p', '%%s'),"
    "    'order ' || :i || ' at ' || decode(mod(:i, 3), 0, 'abc', 1, 'xyzc', 'aab'),"
    "    decode(mod(:i, 7), 0, '[0-9]+', 1, '(a|b)*c', 2, 'x?', 3, '(',"
    "      4, '\\bat\\b', 5, '^o.*?\\d', '[a-z]+$'),"
    "    decode(mod(:i, 5), 0, 'Hello', 1, 'abc', 2, '', 3, 'Stra' || ascii_char(195) ||"
    "      ascii_char(159) || 'e', lpad('', 300, 'x')),"
    "    decode(mod(:i, 5), 0, 'hELLO', 1, 'ABD', 2, '', 3, 'STRA' || ascii_char(195) ||"
    "      ascii_char(159) || 'E', lpad('', 300, 'X')),"
    "    decode(mod(:i, 4), 0, '/etc/passwd', 1, '/no/such/file', 2, '', '/'));"
    "   i = i + 1;"
    "  end"
    " end";

class UdrSqlTest : public EngineTest {
 protected:
  void FillRows() {
    Execute(
        "create table rows_ (id integer, x double precision,"
        " p double precision, q double precision, r double precision,"
        " d smallint, code smallint, num varchar(60), cant varchar(60),"
        " moment timestamp, fmt varchar(60), subj varchar(200),"
        " pat varchar(60), word varchar(400), other varchar(400),"
        " path varchar(60))");
    Execute(kFillRows);
  }

  // The value of a call as one comparable text: the exact bytes of a text
  // and the classic text of a number; a truth value as 1 or 0 (the legacy
  // INTEGER and the UDR BOOLEAN).
  static std::string Comparable(const SqlValue &v) {
    if (v.is_null) return "<null>";
    if (v.bytes == "TRUE" || v.bytes == "FALSE") return v.number != 0 ? "1" : "0";
    return v.bytes;
  }
};

TEST_F(UdrSqlTest, EveryFunctionAnswersLikeItsLegacyTwinOnEveryRow) {
  FillRows();
  for (const std::string &legacy : ComparedCalls()) {
    const std::string udr = "udr_" + legacy;
    const auto rows =
        Rows("select id, " + legacy + ", " + udr + " from rows_ order by id");
    ASSERT_EQ(static_cast<std::size_t>(kRows), rows.size()) << legacy;
    int differences = 0;
    for (const SqlRow &row : rows) {
      ASSERT_EQ(3u, row.size());
      EXPECT_FALSE(row[1].is_null) << legacy << " on row " << row[0].bytes;
      if (Comparable(row[1]) != Comparable(row[2]) && ++differences <= 5)
        ADD_FAILURE() << legacy << " on row " << row[0].bytes << ": legacy "
                      << Comparable(row[1]) << ", UDR " << Comparable(row[2]);
    }
    EXPECT_EQ(0, differences) << legacy;
  }
}

// Every declared function has a column for each of its argument types, and
// every call of kCalls is of a declared function and another than its
// call on the columns of its types.
TEST(UdrSqlCalls, CallsAreOfDeclaredFunctionsOnColumnsOfTheirTypes) {
  ASSERT_FALSE(kDeclaredFunctions.empty());
  for (const DeclaredFunction &f : kDeclaredFunctions)
    EXPECT_NE("", ArgumentsOfTypes(f.argument_types))
        << f.name << " has an argument of a type without a column in kTypeColumns";
  for (const Call &call : kCalls) {
    const DeclaredFunction *declared = nullptr;
    for (const DeclaredFunction &f : kDeclaredFunctions)
      if (f.name == call.function) declared = &f;
    if (declared == nullptr) {
      ADD_FAILURE() << call.function << " is no declared function";
      continue;
    }
    EXPECT_NE(ArgumentsOfTypes(declared->argument_types), call.arguments)
        << call.function << call.arguments << " is the call on the columns of its types";
  }
}

TEST_F(UdrSqlTest, AnyNullArgumentGivesNull) {
  const char *calls[] = {
      "udr_percent_change(null, 1)", "udr_percent_change(1, null)",
      "udr_percent_difference(null, 1)", "udr_percent_ratio(1, null)",
      "udr_format_float(null, 0, 2)", "udr_format_float(1, 0, null)",
      "udr_format_float_c(null, 2)", "udr_format_float_c('1', null)",
      "udr_format_float_locale(null, 2)", "udr_format_float_locale('1', null)",
      "udr_format_degree(null)", "udr_format_angle(null)",
      "udr_format_latitude(null)", "udr_format_longitude(null)",
      "udr_format_latitude_iso_6709(null)", "udr_format_longitude_iso_6709(null)",
      "udr_format_canting(null)", "udr_parse_canting(null)",
      "udr_format_time(null, '%Y')",
      "udr_format_time(timestamp '2024-02-29 13:05', null)",
      "udr_regex_substring(null, 'a', 'b')", "udr_regex_substring('a', null, 'b')",
      "udr_regex_substring('a', 'x', null)", "udr_strings_are_equal(null, 'a')",
      "udr_strings_are_equal('a', null)", "udr_strings_are_equal(null, null)",
      "udr_file_validate(null)"};
  for (const char *call : calls) {
    const SqlValue v = Value(std::string("select ") + call + " from rdb$database");
    EXPECT_TRUE(v.is_null) << call << " gave " << v.bytes;
  }
  // The unused argument of format_float is not looked at, NULL or not.
  EXPECT_EQ("1.50", Value("select udr_format_float(1.5, null, 2) from rdb$database").bytes);
}

TEST_F(UdrSqlTest, NonFiniteResultsRaiseTheEnginesArithmeticErrors) {
  struct Case {
    const char *call;
    const char *message;
  };
  const Case cases[] = {
      {"udr_percent_change(0, 5)", "Floating-point overflow"},
      {"udr_percent_change(0, 0)", "Floating-point invalid operand"},
      {"udr_percent_difference(1, -1)", "Floating-point overflow"},
      {"udr_percent_ratio(0, 0)", "Floating-point invalid operand"},
      {"udr_parse_canting('1e300/1e-300')", "Floating-point overflow"},
      {"udr_parse_canting('nan/1')", "Floating-point invalid operand"},
  };
  for (const Case &c : cases) {
    // parse_canting reads its parts like the C library's atof(), which on
    // Windows (msvcrt) reads no "nan": there the text gives 0.
    if (std::string(c.call).find("nan") != std::string::npos && !std::isnan(std::atof("nan"))) {
      EXPECT_EQ("0", Value(std::string("select ") + c.call + " from rdb$database").bytes);
      continue;
    }
    const std::string error = Error(std::string("select ") + c.call + " from rdb$database");
    EXPECT_NE(std::string::npos, error.find(c.message)) << c.call << ": " << error;
  }
  // The connection goes on working, and finite results pass.
  EXPECT_EQ("25", Value("select udr_percent_change(200, 150) from rdb$database").bytes);
  EXPECT_EQ("0", Value("select udr_parse_canting('1/0') from rdb$database").bytes);
}

// A NaN or infinite argument (bound as a DOUBLE PRECISION: no SQL literal
// gives one) of the angle, coordinate and canting functions answers NULL
// through both modules, but format_canting of an infinity, 1/0 or -1/0 as
// for every ratio above 2; a huge finite angle gives its whole degrees.
TEST_F(UdrSqlTest, NumbersWithoutATextAnswerNullAndHugeAnglesTheirDegrees) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char *function;
    double argument;
    std::optional<std::string> text;
  };
  const std::string huge_iso_degrees =
      "572957795130823229293546757979693604954633597006074951846482428119683039910022912940085457"
      "821593532786690271362198223748223177057925982811572719518050404706515145111583323157807468"
      "293414087197992980522935966448241217193186303218671539963237243641047451953824925263132184"
      "53416358160303384563357909317981306880";
  const Case cases[] = {
      {"format_canting", nan, std::nullopt},
      {"format_canting", -nan, std::nullopt},
      {"format_canting", inf, "1/0"},
      {"format_canting", -inf, "-1/0"},
      {"format_canting", 1e308, "1/0"},
      {"format_angle", 1e306, "5.72958e+307\xB0" "0'0\""},
      {"format_angle", -DBL_MAX, "-1.03e+310\xB0" "0'0\""},
      {"format_angle", nan, std::nullopt},
      {"format_angle", inf, std::nullopt},
      {"format_latitude", -inf, std::nullopt},
      {"format_latitude", -1e306, "5.72958e+307\xB0" "00'0.000\"S"},
      {"format_longitude", nan, std::nullopt},
      {"format_longitude", DBL_MAX, "1.03e+310\xB0" "00'0.000\"E"},
      {"format_latitude_iso_6709", 1e306, "+" + huge_iso_degrees + "00.000000"},
      {"format_latitude_iso_6709", inf, std::nullopt},
      {"format_longitude_iso_6709", nan, std::nullopt},
      {"format_longitude_iso_6709", -1e306, "-" + huge_iso_degrees + "00.000000"},
  };
  for (const Case &c : cases) {
    for (const std::string prefix : {"", "udr_"}) {
      const std::string call = prefix + c.function + "(?)";
      const SqlValue v = Value("select " + call + " from rdb$database", {c.argument});
      const std::optional<std::string> got =
          v.is_null ? std::nullopt : std::optional<std::string>(v.bytes);
      EXPECT_EQ(c.text, got) << call << " of " << c.argument;
    }
  }
  // The largest coordinates have 311 digits of degrees: 321 bytes.
  EXPECT_EQ(321u, Value("select udr_format_longitude_iso_6709(?) from rdb$database", {DBL_MAX})
                      .bytes.size());
  EXPECT_EQ(321u,
            Value("select format_latitude_iso_6709(?) from rdb$database", {-DBL_MAX}).bytes.size());
}

TEST_F(UdrSqlTest, ResultsLongerThanDeclaredRaiseTruncationAsTheLegacyOnesDo) {
  for (const char *call : {"format_float(1e300, 0, 800)",
                           "format_float_c('1e300', 800)",
                           "format_float_locale('1e300', 800)"}) {
    const std::string udr = Error(std::string("select udr_") + call + " from rdb$database");
    EXPECT_NE(std::string::npos, udr.find("string right truncation")) << call << ": " << udr;
    const std::string legacy = Error(std::string("select ") + call + " from rdb$database");
    EXPECT_NE(std::string::npos, legacy.find("truncation")) << call << ": " << legacy;
    // Both name the declared and the actual length alike: 1e300 with 800
    // decimals is 301 + 1 + 800 characters, and format_float_locale adds
    // the separators of the user locale's digit grouping where it has one
    // (under Wine's "C" user locale, English: 100 more).
    const std::string actual = std::string(call).find("locale") == std::string::npos
                                   ? "actual 1102"
                                   : "actual ";
    for (const std::string &error : {udr, legacy})
      EXPECT_NE(std::string::npos, error.find("expected length 1024, " + actual))
          << call << ": " << error;
    const auto length_line = [](const std::string &error) {
      const std::size_t at = error.find("expected length");
      return at == std::string::npos ? std::string() : error.substr(at, error.find('\n', at) - at);
    };
    EXPECT_EQ(length_line(legacy), length_line(udr)) << call;
  }
  // The longest text that fits passes whole: 1e300 with 700 decimals is
  // 301 + 1 + 700 = 1002 bytes.
  EXPECT_EQ(1002u, Value("select udr_format_float(1e300, 0, 700) from rdb$database").bytes.size());
}

TEST_F(UdrSqlTest, TextsTravelAsExactBytes) {
  // The degree sign leaves as the byte 0xB0.
  EXPECT_EQ("-14\xB0" "19'26.2016\"",
            Value("select udr_format_angle(-0.25) from rdb$database").bytes);
  EXPECT_EQ("85\xB0" "56'37.209\"N",
            Value("select udr_format_latitude(1.5) from rdb$database").bytes);
  // A UTF-8 text arrives unchanged: compared case-blind under the
  // process's locale as the legacy function does.
  EXPECT_EQ(Value("select strings_are_equal('Stra\xC3\x9F" "e', 'STRA\xC3\x9F" "E') from rdb$database").bytes,
            Value("select udr_strings_are_equal('Stra\xC3\x9F" "e', 'STRA\xC3\x9F" "E') from rdb$database").bytes);
  // Cast to WIN1252, the angle text is the legacy declaration's text.
  EXPECT_EQ(Value("select format_angle(1) from rdb$database").bytes,
            Value("select cast(udr_format_angle(1) as varchar(32) character set win1252)"
                  " from rdb$database").bytes);
}

TEST_F(UdrSqlTest, ZeroBytesInTexts) {
  struct Case {
    const char *call;
    std::string expected;
  };
  const Case cases[] = {
      // regex_substring works on every byte
      {"udr_regex_substring('a' || ascii_char(0) || 'b', 'b', 'none')", "b"},
      {"udr_regex_substring('a' || ascii_char(0) || 'b', 'a.b', 'none')",
       std::string("a\0b", 3)},
      {"udr_regex_substring('abc', 'x', 'no' || ascii_char(0) || 'ne')",
       std::string("no\0ne", 5)},
      // a format ends at its first zero byte
      {"udr_format_time(timestamp '2024-02-29 13:05', '%Y' || ascii_char(0) || '%Q')",
       "2024"},
      // equal only to the identical bytes
      {"udr_strings_are_equal('a' || ascii_char(0) || 'b', 'a' || ascii_char(0) || 'b')", "1"},
      {"udr_strings_are_equal('a' || ascii_char(0) || 'b', 'A' || ascii_char(0) || 'b')", "0"},
      {"udr_strings_are_equal('a' || ascii_char(0) || 'b', 'a')", "0"},
      // no file has a name with a zero byte
      {"udr_file_validate('/etc/passwd' || ascii_char(0) || 'x')", "FALSE"},
      {"udr_file_validate('/etc/passwd')", "TRUE"},
      // a number text is read up to the zero byte, like any other end
      {"udr_format_float_c('12.5' || ascii_char(0) || '9', 2)", "12.50"},
  };
  for (const Case &c : cases) {
    const SqlValue v = Value(std::string("select ") + c.call + " from rdb$database");
    EXPECT_FALSE(v.is_null) << c.call;
    EXPECT_EQ(c.expected, v.bytes) << c.call;
  }
}

TEST_F(UdrSqlTest, FileValidateAnswersABoolean) {
  EXPECT_EQ("1", Value("select count(*) from rdb$database"
                       " where udr_file_validate('/etc/passwd')").bytes);
  EXPECT_EQ("0", Value("select count(*) from rdb$database"
                       " where udr_file_validate('/no/such/file')").bytes);
}

}  // namespace
}  // namespace tessarin_test
