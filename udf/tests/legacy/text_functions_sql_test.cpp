// format_time, regex_substring, strings_are_equal and file_validate through
// SQL: the shipped declarations, run in the embedded engine.
#include "engine_fixture.h"
#include "test_support.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace tessarin_test {
namespace {

// The text format_time answers, in place of the formatted time, for a format it refuses.
const char kRefused[] = "incorrect time format string";

class SqlTextFunctionsTest : public EngineTest {
 protected:
  // Runs the query and returns the single value's bytes; a NULL value is recorded as a failure
  // without stopping the test.
  std::string Text(const std::string &sql, const SqlParams &params = {}) {
    const SqlValue value = Value(sql, params);
    EXPECT_FALSE(value.is_null) << sql;
    return value.bytes;
  }
};

// Fractional seconds are dropped, not rounded: 23:59:59.9999 stays 23:59:59. %j counts 2024-02-29
// as day 060 (31 + 29) and 1999-12-31 as day 365. "%%" writes one percent sign, and an empty
// format gives an empty text rather than NULL.
TEST_F(SqlTextFunctionsTest, FormatTimeWritesTimestampValues) {
  Execute("create table moments (id integer, moment timestamp)");
  Execute("insert into moments values (1, '2024-02-29 13:05:09.5000')");
  Execute("insert into moments values (2, '1999-12-31 23:59:59.9999')");
  const auto rows = Rows(
      "select format_time(moment, '%Y-%m-%d %H:%M:%S'),"
      " format_time(moment, '%A, %d %B %Y'), format_time(moment, '%I:%M:%S %p'),"
      " format_time(moment, '%j'), format_time(moment, 'done: 100%%'),"
      " format_time(moment, '') from moments order by id");
  ASSERT_EQ(2u, rows.size());
  const char *expected[2][6] = {
      {"2024-02-29 13:05:09", "Thursday, 29 February 2024", "01:05:09 PM",
       "060", "done: 100%", ""},
      {"1999-12-31 23:59:59", "Friday, 31 December 1999", "11:59:59 PM",
       "365", "done: 100%", ""}};
  for (std::size_t r = 0; r < 2; ++r) {
    ASSERT_EQ(6u, rows[r].size());
    for (std::size_t c = 0; c < 6; ++c) {
      EXPECT_FALSE(rows[r][c].is_null) << r << "," << c;
      EXPECT_EQ(expected[r][c], rows[r][c].bytes) << r << "," << c;
    }
  }
  // The timestamp also arrives as a parameter cast by the server; %F writes the date alone.
  EXPECT_EQ("2024-02-29",
            Text("select format_time(cast(? as timestamp), ?) from rdb$database",
                 {"2024-02-29 23:00:00", "%F"}));
}

// Each refusal comes back as the result text itself, not as an SQL error or NULL.
TEST_F(SqlTextFunctionsTest, FormatTimeRefusesFormatsAsResultText) {
  for (const char *format : {"%Q", "%s", "%Ey", "%5Y", "%-d", "%%s", "% d"}) {
    EXPECT_EQ(kRefused,
              Text("select format_time(timestamp '2024-02-29 13:05:09', ?)"
                   " from rdb$database",
                   {std::string(format)}))
        << format;
  }
}

// The leftmost match is returned, taking the first alternative that fits ("a|ab" gives "a"). An
// empty match is an answer ("x*" gives "", not the fallback), only no match gives the fallback,
// matching is case-sensitive, and a pattern that does not compile answers its error message as
// text.
TEST_F(SqlTextFunctionsTest, RegexSubstringAnswersWithMatchFallbackOrError) {
  struct Case {
    const char *subject, *pattern, *fallback, *expected;
  } cases[] = {
      {"order 12345 shipped", "[0-9]+", "none", "12345"},
      {"tel 555-1234", "(\\d+)-(\\d+)", "none", "555-1234"},
      {"ab", "a|ab", "none", "a"},
      {"abc", "x*", "none", ""},
      {"ABC", "abc", "none", "none"},
      {"abc", "x", "", ""},
      {"abc", "(", "none", "missing closing parenthesis"},
      {"abc", "[a", "none", "missing terminating ] for character class"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.expected,
              Text("select regex_substring(?, ?, ?) from rdb$database",
                   {std::string(c.subject), std::string(c.pattern),
                    std::string(c.fallback)}))
        << c.pattern;
  }
  // 8001 characters: '.*' matches all of them, while '(a|b)*' runs out of matching depth, and that
  // limit comes back as text too.
  const std::string long_subject = std::string(8000, 'a') + "b";
  EXPECT_EQ(long_subject,
            Text("select regex_substring(?, '.*', '') from rdb$database",
                 {long_subject}));
  EXPECT_EQ("matching depth limit exceeded",
            Text("select regex_substring(?, '(a|b)*', '') from rdb$database",
                 {long_subject}));
}

// The five text results are NULL; the three truth values are 0, even for two NULLs.
TEST_F(SqlTextFunctionsTest, NullArgumentsGiveNullTextsAndZeroTruthValues) {
  const SqlRow row = Row(
      "select format_time(null, '%Y'), format_time(timestamp '2024-02-29', null),"
      " regex_substring(null, 'a', 'f'), regex_substring('a', null, 'f'),"
      " regex_substring('a', 'a', null), strings_are_equal(null, 'a'),"
      " strings_are_equal(null, null), file_validate(null)"
      " from rdb$database");
  ASSERT_EQ(8u, row.size());
  for (std::size_t i = 0; i < 5; ++i) EXPECT_TRUE(row[i].is_null) << i;
  for (std::size_t i = 5; i < 8; ++i) {
    EXPECT_FALSE(row[i].is_null) << i;
    EXPECT_EQ("0", row[i].bytes) << i;
  }
}

// in_user_locale runs the block with that user-default locale in the engine. The trailing space
// shows that lengths must match, and two empty texts are equal.
TEST_F(SqlTextFunctionsTest, StringsAreEqualIgnoresCaseByTheDefaultLocale) {
  in_user_locale("ru_RU.UTF-8", [&] {
    const SqlRow row = Row(
        "select strings_are_equal('abc', 'ABC'), strings_are_equal('abc', 'abd'),"
        " strings_are_equal('', ''), strings_are_equal('abc', 'abc '),"
        " strings_are_equal('привет', 'ПРИВЕТ'), strings_are_equal('ёж', 'ЁЖ')"
        " from rdb$database");
    ASSERT_EQ(6u, row.size());
    const char *expected[] = {"1", "0", "1", "0", "1", "1"};
    for (std::size_t i = 0; i < row.size(); ++i) EXPECT_EQ(expected[i], row[i].bytes) << i;
  });
}

TEST_F(SqlTextFunctionsTest, StringsAreEqualIgnoresGermanCaseByTheDefaultLocale) {
  in_user_locale("de_DE.UTF-8", [&] {
    const SqlRow row = Row(
        "select strings_are_equal('äöü', 'ÄÖÜ'), strings_are_equal('Müller', 'MÜLLER'),"
        " strings_are_equal('Überprüfung', 'ÜBERPRÜFUNG'), strings_are_equal('ä', 'ö')"
        " from rdb$database");
    ASSERT_EQ(4u, row.size());
    const char *expected[] = {"1", "1", "1", "0"};
    for (std::size_t i = 0; i < row.size(); ++i) EXPECT_EQ(expected[i], row[i].bytes) << i;
  });
}

// The classic locale folds only the ASCII letters.  A Windows user locale
// is never the classic one (a process Wine starts with LC_ALL=C gets an
// English one), and the case rules of every Windows locale know the
// Cyrillic letters.
TEST_F(SqlTextFunctionsTest, StringsAreEqualFoldsByTheLocaleLcAllCGives) {
#ifdef _WIN32
  const char *cyrillic_folded = "1";
#else
  const char *cyrillic_folded = "0";
#endif
  // ASCII letters fold in every case.
  in_user_locale("C", [&] {
    EXPECT_EQ(cyrillic_folded, Value("select strings_are_equal('привет', 'ПРИВЕТ')"
                                     " from rdb$database").bytes);
    EXPECT_EQ("1", Value("select strings_are_equal('abc', 'ABC') from rdb$database").bytes);
  });
}

// The server reads the truth value of file_validate as an INTEGER: over
// many calls it must see exactly 1 for a readable file and 0 otherwise.
TEST_F(SqlTextFunctionsTest, FileValidateGivesExactlyOneOrZeroEveryTime) {
  const ScratchFolder scratch;
  const fs::path dir = scratch.path();
  const std::string present = (dir / "present.txt").string();
  std::ofstream(present) << "x\n";
  const std::string missing = (dir / "missing.txt").string();

  // The recursive CTE makes 1000 rows, so each query calls file_validate 3000 times. min and max
  // both 1, with a sum of 1000, prove that every call answered exactly 1.
  const std::string sql =
      "with recursive n (i) as (select 1 from rdb$database union all"
      " select i + 1 from n where i < 1000)"
      " select count(*), min(file_validate(?)), max(file_validate(?)),"
      " sum(file_validate(?)) from n";
  const SqlRow yes = Row(sql, {present, present, present});
  const SqlRow no = Row(sql, {missing, missing, missing});
  const SqlRow empty = Row(sql, {std::string(), std::string(), std::string()});
  // The folder goes before the checks, so an ASSERT that fails and returns at once cannot skip
  // removing it.
  fs::remove_all(dir);

  ASSERT_EQ(4u, yes.size());
  EXPECT_EQ("1000", yes[0].bytes);
  EXPECT_EQ("1", yes[1].bytes);
  EXPECT_EQ("1", yes[2].bytes);
  EXPECT_EQ("1000", yes[3].bytes);
  ASSERT_EQ(4u, no.size());
  EXPECT_EQ("0", no[1].bytes);
  EXPECT_EQ("0", no[2].bytes);
  EXPECT_EQ("0", no[3].bytes);
  ASSERT_EQ(4u, empty.size());
  // For an empty path only the maximum is checked: at most 0 means no call answered 1.
  EXPECT_EQ("0", empty[2].bytes);
}

}  // namespace
}  // namespace tessarin_test
