// The text functions of both modules in databases of every default
// character set (NONE, UTF8, WIN1252), called by clients connected with
// every connection character set (NONE, UTF8, WIN1252), with Cyrillic,
// accented Latin and the degree sign: every answer must be the right text
// once read in the client's character set, and no call may fail.
//
// A client connected as NONE sends UTF-8 and reads each result column in
// the character set the engine reports for it.  A case whose texts or
// answer the client's character set cannot hold (Cyrillic for WIN1252) is
// left out for that client; so is the column form of a case whose texts the
// database's character set cannot hold.  Each case runs twice: with its
// texts as literals of the statement, and with its texts read from columns
// of the database's default character set (written by a UTF-8 client).
//
// The user locale of the engine's process is TESSARIN_MATRIX_LOCALE
// (de_DE.UTF-8 when unset; on Windows the build starts the program under
// it): it decides the case mapping and the separators, never the encoding,
// so every case holds under every locale, one whose own encoding is not
// UTF-8 (de_DE.ISO-8859-1, a Russian Windows' code page 1251) included.
#include "engine_fixture.h"
#include "test_support.h"
#include "text_encoding.h"


#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace tessarin_test {
namespace {

// The encoding name of a Firebird character set id, for reading a result.
const char *encoding_of(int charset) {
  switch (charset) {
    case 0:  // NONE: taken as UTF-8, as a client connected as NONE does
    case 2:  // ASCII
    case 4:  // UTF8
      return "UTF-8";
    case 53:
      return "WINDOWS-1252";
    default:
      return nullptr;
  }
}

struct Case {
  const char *call;  // %1, %2, %3 stand for the texts
  std::vector<std::string> texts;
  std::string expected;  // UTF-8; truth values as 1 or 0
};

// The user locale the engine's process runs under.
std::string matrix_locale() {
  const char *name = std::getenv("TESSARIN_MATRIX_LOCALE");
  return name != nullptr && *name != '\0' ? name : "de_DE.UTF-8";
}

// 1234567.891 with two decimals as the locale writes it, in UTF-8.
std::string grouped_number(const std::string &locale) {
  if (locale.rfind("ru_RU", 0) != 0) return "1.234.567,89";
#ifdef _WIN32
  return "1\xC2\xA0" "234\xC2\xA0" "567,89";  // U+00A0
#else
  if (locale == "ru_RU.ISO-8859-5") return "1\xC2\xA0" "234\xC2\xA0" "567,89";
  return "1\xE2\x80\xAF" "234\xE2\x80\xAF" "567,89";  // U+202F
#endif
}

struct ClientSet {
  const char *lc_ctype;
  const char *encoding;  // what the client sends
};

const ClientSet kClients[] = {
    {"NONE", "UTF-8"}, {"UTF8", "UTF-8"}, {"WIN1252", "WINDOWS-1252"}};

std::string substitute(std::string call, const std::vector<std::string> &parts) {
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string mark = "%" + std::to_string(i + 1);
    for (auto at = call.find(mark); at != std::string::npos;
         at = call.find(mark, at + parts[i].size()))
      call.replace(at, mark.size(), parts[i]);
  }
  return call;
}

class CharsetMatrixTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    set_environment("LC_ALL", matrix_locale().c_str());
    scratch_ = std::make_unique<ScratchFolder>();
    folder_ = scratch_->path();
    // A name beyond ASCII, made from its UTF-8 form on every system.
    const fs::path readable = folder_ / fs::u8path("Gr\xC3\xB6\xC3\x9F" "e \xC2\xB0.txt");
    readable_ = readable.u8string();
    std::ofstream(readable) << "x\n";
  }
  void TearDown() override {
    unset_environment("LC_ALL");
    scratch_.reset();
  }

  std::vector<Case> Cases() const {
    return {
        {"regex_substring(%1, %2, %3)", {"Gr\xC3\xB6\xC3\x9F" "e", "Gr.", "-"}, "Gr\xC3\xB6"},
        {"regex_substring(%1, %2, %3)", {"\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", ".", "x"}, "\xD0\xBF"},
        {"regex_substring(%1, %2, %3)", {"Preis: 12\xC2\xB0" "C", "\\d+.", "-"}, "12\xC2\xB0"},
        {"regex_substring(%1, %2, %3)", {"Stra\xC3\x9F" "e 7", "[^ ]+", "-"}, "Stra\xC3\x9F" "e"},
        {"regex_substring(%1, %2, %3)", {"abc", "x", "\xC3\x9C" "bel"}, "\xC3\x9C" "bel"},
        {"regex_substring(%1, %2, %3)", {"\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 1", "\\S{3}", "-"},
         "\xD0\x9C\xD0\xBE\xD1\x81"},
        // A match never holds part of a character: \C is refused, and a
        // lookbehind or \K starts at a whole character.
        {"regex_substring(%1, %2, %3)", {"\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", "\\C", "x"},
         "using \\C is disabled by the application"},
        {"regex_substring(%1, %2, %3)", {"Gr\xC3\xB6\xC3\x9F" "e", "Gr\\C", "-"},
         "using \\C is disabled by the application"},
        {"regex_substring(%1, %2, %3)", {"\xD0\xBF\xD1\x80\xD0\xB8", "(?<=\xD0\xBF).", "x"}, "\xD1\x80"},
        {"regex_substring(%1, %2, %3)", {"Gr\xC3\xB6\xC3\x9F" "e", "r\\K.", "-"}, "\xC3\xB6"},
        {"strings_are_equal(%1, %2)", {"\xC3\x9C" "berpr\xC3\xBC" "fung", "\xC3\x9C" "BERPR\xC3\x9C" "FUNG"}, "1"},
        {"strings_are_equal(%1, %2)", {"\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",
                                       "\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2"}, "1"},
        {"strings_are_equal(%1, %2)", {"M\xC3\xBCller", "M\xC3\x9CLLER"}, "1"},
        {"strings_are_equal(%1, %2)", {"\xC3\xA4\xC3\xB6\xC3\xBC", "\xC3\x84\xC3\x96\xC3\x9C"}, "1"},
        {"strings_are_equal(%1, %2)", {"Gr\xC3\xB6\xC3\x9F" "e", "Gr\xC3\xB6" "sse"}, "0"},
        // Characters beyond U+FFFF count once: the 128th differs, the
        // 256th is past the 255 compared (U+1F600, U+1F601; cast to UTF8,
        // so that lpad counts characters where the texts are NONE too).
        {"strings_are_equal(lpad(cast(%1 as varchar(1) character set utf8), 128,"
         " cast(%1 as varchar(1) character set utf8)), lpad(cast(%2 as varchar(1)"
         " character set utf8), 128, cast(%1 as varchar(1) character set utf8)))",
         {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x81"}, "0"},
        {"strings_are_equal(lpad(cast(%1 as varchar(1) character set utf8), 256,"
         " cast(%1 as varchar(1) character set utf8)), lpad(cast(%2 as varchar(1)"
         " character set utf8), 256, cast(%1 as varchar(1) character set utf8)))",
         {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x81"}, "1"},
        {"format_angle(-0.25)", {}, "-14\xC2\xB0" "19'26.2016\""},
        {"format_latitude(1.5)", {}, "85\xC2\xB0" "56'37.209\"N"},
        {"format_longitude(-0.25)", {}, "14\xC2\xB0" "19'26.202\"W"},
        {"format_latitude_iso_6709(1.5)", {}, "+8556.620156"},
        {"format_time(timestamp '2024-02-29 13:05:09', %1)",
         {"%d. %B \xE2\x80\x93 13\xC2\xB0 Gr\xC3\xB6\xC3\x9F" "e"},
         "29. February \xE2\x80\x93 13\xC2\xB0 Gr\xC3\xB6\xC3\x9F" "e"},
        {"format_time(timestamp '2024-02-29 13:05:09', %1)",
         {"%Y \xD0\xB3\xD0\xBE\xD0\xB4"}, "2024 \xD0\xB3\xD0\xBE\xD0\xB4"},
        {"format_float_c(%1, 1)", {"12.46 m\xC2\xB2"}, "12.5"},
        {"format_float_locale(%1, 2)", {"1234567.891 \xE2\x82\xAC"}, grouped_number(matrix_locale())},
        {"parse_canting(%1)", {"1/4 \xE2\x80\xB0"}, "0.25"},
        {"file_validate(%1)", {readable_}, "1"},
        {"file_validate(%1)", {readable_ + "\xD0\xB6"}, "0"},
    };
  }

  // Runs every case through both modules for every client of a database
  // of the default character set db_charset.
  void RunMatrix(const std::string &db_charset) {
    const std::string path =
        CreateDeclaredDatabase("charset-" + db_charset, db_charset);
    const std::vector<Case> cases = Cases();

    // The texts as columns of the database's default character set,
    // written by a UTF-8 client; a row the database cannot hold is left out.
    std::vector<bool> stored(cases.size(), false);
    {
      Connection writer(path, "UTF8");
      std::string error;
      writer.Rows("create table inputs (id integer, t1 varchar(200),"
                  " t2 varchar(200), t3 varchar(200))", &error);
      ASSERT_EQ("", error);
      for (std::size_t i = 0; i < cases.size(); ++i) {
        std::vector<std::string> values = {"null", "null", "null"};
        for (std::size_t k = 0; k < cases[i].texts.size(); ++k)
          values[k] = Quote(cases[i].texts[k]);
        writer.Rows("insert into inputs values (" + std::to_string(i) + ", " +
                        values[0] + ", " + values[1] + ", " + values[2] + ")",
                    &error);
        stored[i] = error.empty();
        if (db_charset != "WIN1252") {
          EXPECT_TRUE(stored[i]) << "row " << i << ": " << error;
        }
      }
    }

    int checked = 0;
    for (const ClientSet &client : kClients) {
      Connection connection(path, client.lc_ctype);
      for (const char *prefix : {"", "udr_"}) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
          const Case &c = cases[i];
          std::vector<std::string> literals, columns;
          for (std::size_t k = 0; k < c.texts.size(); ++k) {
            literals.push_back(Quote(c.texts[k]));
            columns.push_back("t" + std::to_string(k + 1));
          }
          std::vector<std::string> statements;
          statements.push_back("select " + std::string(prefix) +
                               substitute(c.call, literals) + " from rdb$database");
          if (!c.texts.empty() && stored[i])
            statements.push_back("select " + std::string(prefix) +
                                 substitute(c.call, columns) +
                                 " from inputs where id = " + std::to_string(i));
          for (const std::string &statement : statements) {
            std::string sent, shown;
            if (!convert_text("UTF-8", client.encoding, statement, &sent) ||
                !convert_text("UTF-8", client.encoding, c.expected, &shown))
              continue;
            const std::string where = "locale " + matrix_locale() + ", database " + db_charset + ", client " +
                                      client.lc_ctype + ": " + statement;
            std::string error;
            const std::vector<SqlRow> rows = connection.Rows(sent, &error);
            ++checked;
            if (!error.empty()) {
              ADD_FAILURE() << where << "\nfailed: " << error;
              continue;
            }
            ASSERT_EQ(1u, rows.size()) << where;
            ASSERT_EQ(1u, rows[0].size()) << where;
            const SqlValue &v = rows[0][0];
            ASSERT_FALSE(v.is_null) << where;
            std::string answer;
            if (!v.is_text) {
              answer = v.bytes == "TRUE" ? "1" : v.bytes == "FALSE" ? "0" : v.bytes;
            } else {
              const char *encoding = std::string(client.lc_ctype) == "NONE"
                                         ? encoding_of(v.charset)
                                         : client.encoding;
              ASSERT_NE(nullptr, encoding) << where << ": character set " << v.charset;
              EXPECT_TRUE(convert_text(encoding, "UTF-8", v.bytes, &answer))
                  << where << ": not valid " << encoding;
            }
            EXPECT_EQ(c.expected, answer) << where;
            EXPECT_EQ(std::string::npos, answer.find("\xEF\xBF\xBD")) << where;
          }
        }
      }
    }
    // Every client ran most cases: the WIN1252 one leaves out only the
    // Cyrillic ones.
    EXPECT_GT(checked, 3 * 2 * static_cast<int>(cases.size()));
    // How many calls were asserted (in the XML report of the run).
    RecordProperty("asserted_calls", checked);
  }

  std::unique_ptr<ScratchFolder> scratch_;
  fs::path folder_;
  std::string readable_;
};

TEST_F(CharsetMatrixTest, NoneDatabase) { RunMatrix("NONE"); }
TEST_F(CharsetMatrixTest, Utf8Database) { RunMatrix("UTF8"); }
TEST_F(CharsetMatrixTest, Win1252Database) { RunMatrix("WIN1252"); }

// Declarations of an earlier version: texts without a character set, on
// the entry points and routines kept for them, in WIN1252 and NONE
// databases, which hand the module their own bytes (here those of code
// page 1252).  They keep their answers: such a text, not valid UTF-8, is
// read in the user locale's encoding (folded where that encoding and the
// locale's case mapping know the letters), and the separators are written
// in that encoding.
TEST_F(CharsetMatrixTest, OldDeclarationsWithoutACharacterSetKeepTheirAnswers) {
  const std::string locale = matrix_locale();
  const int folded = user_locale_encoding_is_utf8() ? 0 : 1;
  std::string grouped;
  ASSERT_TRUE(convert_text("UTF-8", "WINDOWS-1252", grouped_number(locale), &grouped));
  const char *const declarations[] = {
      "declare external function old_strings_are_equal cstring(4096), cstring(4096)"
      " returns integer by value entry_point 'strings_are_equal' module_name 'Tessarin'",
      "declare external function old_format_float_locale cstring(255), smallint"
      " returns cstring(1024) free_it entry_point 'format_float_locale' module_name 'Tessarin'",
      "create function udr_old_strings_are_equal (a varchar(4096), b varchar(4096))"
      " returns integer external name 'TessarinUdr!strings_are_equal' engine udr",
      "create function udr_old_format_float_locale (n varchar(255), d smallint)"
      " returns varchar(1024) external name 'TessarinUdr!format_float_locale' engine udr"};
  for (const char *charset : {"WIN1252", "NONE"}) {
    const std::string path = CreateDeclaredDatabase(std::string("old-") + charset, charset);
    Connection connection(path, charset);
    std::string error;
    for (const char *declaration : declarations) {
      connection.Rows(declaration, &error);
      ASSERT_EQ("", error) << declaration;
    }
    const struct {
      std::string call;
      std::string expected;
    } cases[] = {
        {"strings_are_equal('M\xFCller', 'M\xDCLLER')", std::to_string(folded)},
        {"strings_are_equal('\xE4\xF6\xFC', '\xC4\xD6\xDC')", std::to_string(folded)},
        {"strings_are_equal('M\xFCller', 'M\xFCller')", "1"},
        {"strings_are_equal('M\xFCller', 'Muller')", "0"},
        {"format_float_locale('1234567.891', 2)", grouped},
    };
    for (const char *prefix : {"old_", "udr_old_"}) {
      for (const auto &c : cases) {
        const std::string sql = "select " + std::string(prefix) + c.call + " from rdb$database";
        const std::vector<SqlRow> rows = connection.Rows(sql, &error);
        const std::string where = "locale " + locale + ", database " + charset + ": " + sql;
        ASSERT_EQ("", error) << where;
        ASSERT_EQ(1u, rows.size()) << where;
        EXPECT_EQ(c.expected, rows[0][0].bytes) << where;
      }
    }
    // The UDR module knows a WIN1252 declaration from its metadata: texts
    // that would also be valid UTF-8 ("Ã„" and "Ã¤" are the bytes of "Ä" and
    // "ä") are still read in the locale's encoding.
    if (std::string(charset) == "WIN1252") {
      const std::vector<SqlRow> rows = connection.Rows(
          "select udr_old_strings_are_equal('\xC3\x84', '\xC3\xA4') from rdb$database", &error);
      ASSERT_EQ("", error);
      ASSERT_EQ(1u, rows.size());
      EXPECT_EQ(std::to_string(1 - folded), rows[0][0].bytes) << "locale " << locale;
    }
  }
}

// The byte-wise entry point and routine stay as they were for the
// declarations of databases that call them with texts in the character
// set NONE: one byte is one character.
TEST_F(CharsetMatrixTest, TheByteWiseRegexSubstringStaysByteWise) {
  Execute("declare external function regex_bytes"
          " cstring(8191) character set none null,"
          " cstring(1024) character set none null,"
          " cstring(1024) character set none null"
          " returns cstring(8191) character set none free_it"
          " entry_point 'regex_substring' module_name 'Tessarin'");
  Execute("create function udr_regex_bytes (s varchar(8191) character set none,"
          " p varchar(1024) character set none, f varchar(1024) character set none)"
          " returns varchar(8191) character set none"
          " external name 'TessarinUdr!regex_substring' engine udr");
  for (const char *function : {"regex_bytes", "udr_regex_bytes"}) {
    EXPECT_EQ("Gr\xC3",
              Value(std::string("select ") + function +
                    "('Gr\xC3\xB6\xC3\x9F" "e', 'Gr.', '-') from rdb$database")
                  .bytes)
        << function;
    EXPECT_EQ("\xD0",
              Value(std::string("select ") + function +
                    "('\xD0\xBF\xD1\x80', '.', 'x') from rdb$database")
                  .bytes)
        << function;
  }
}

}  // namespace
}  // namespace tessarin_test
