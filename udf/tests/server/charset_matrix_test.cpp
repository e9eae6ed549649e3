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
#include "engine_fixture.h"
#include "test_support.h"
#include "text_encoding.h"


#include <cerrno>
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
  const char *expected;  // UTF-8; truth values as 1 or 0
  // The answer holds where the server's locale writes UTF-8, the
  // character set the declarations give the texts in: strings_are_equal
  // folds non-ASCII letters in the locale's own encoding (on Windows its
  // ANSI code page).  Elsewhere the call must still succeed.
  bool needs_utf8_locale = false;
};

struct ClientSet {
  const char *lc_ctype;
  const char *encoding;  // what the client sends
};

const ClientSet kClients[] = {
    {"NONE", "UTF-8"}, {"UTF8", "UTF-8"}, {"WIN1252", "WINDOWS-1252"}};

std::string substitute(std::string call, const std::vector<std::string> &parts) {
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string mark = "%" + std::to_string(i + 1);
    const auto at = call.find(mark);
    if (at != std::string::npos) call.replace(at, mark.size(), parts[i]);
  }
  return call;
}

class CharsetMatrixTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    set_environment("LC_ALL", "de_DE.UTF-8");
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
        {"strings_are_equal(%1, %2)", {"\xC3\x9C" "berpr\xC3\xBC" "fung", "\xC3\x9C" "BERPR\xC3\x9C" "FUNG"}, "1",
         true},
        {"strings_are_equal(%1, %2)", {"\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",
                                       "\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2"}, "1",
         true},
        {"strings_are_equal(%1, %2)", {"Gr\xC3\xB6\xC3\x9F" "e", "Gr\xC3\xB6" "sse"}, "0"},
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
        {"format_float_locale(%1, 2)", {"1234567.891 \xE2\x82\xAC"}, "1.234.567,89"},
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
    const bool utf8_locale = user_locale_encoding_is_utf8();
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
            const std::string where = "database " + db_charset + ", client " +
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
            if (c.needs_utf8_locale && !utf8_locale) {
              EXPECT_TRUE(answer == "0" || answer == "1") << where << ": " << answer;
              continue;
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
  }

  std::unique_ptr<ScratchFolder> scratch_;
  fs::path folder_;
  std::string readable_;
};

TEST_F(CharsetMatrixTest, NoneDatabase) { RunMatrix("NONE"); }
TEST_F(CharsetMatrixTest, Utf8Database) { RunMatrix("UTF8"); }
TEST_F(CharsetMatrixTest, Win1252Database) { RunMatrix("WIN1252"); }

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
