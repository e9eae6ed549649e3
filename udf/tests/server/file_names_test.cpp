// file_validate through SQL with file names beyond ASCII, in both modules.
// The shipped declarations hand the name over in UTF-8, whatever the
// database's or the client's character set.  An old declaration without
// a character set in a WIN1252 database hands over the database's own
// bytes: on Windows they are read in the ANSI code page (1252 under the
// German user locale this test starts with), on Linux they are the name's
// bytes, another name than the UTF-8 one.
#include "engine_fixture.h"
#include "test_support.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace tessarin_test {
namespace {

const char *const kNames[] = {"Gr\xC3\xB6\xC3\x9F" "e.txt", "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB.txt"};

class FileNamesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scratch_ = std::make_unique<ScratchFolder>();
    for (const char *name : kNames) std::ofstream(Path(name)) << "x\n";
  }
  void TearDown() override { scratch_.reset(); }

  fs::path Path(const char *utf8_name) const {
    return fs::path(scratch_->path()) / fs::u8path(utf8_name);
  }

  // The answers of the calls, one column each, from one query.
  static std::vector<std::string> Answers(Connection &connection,
                                          const std::vector<std::string> &calls) {
    std::string select = "select ";
    for (std::size_t i = 0; i < calls.size(); ++i) select += (i ? ", " : "") + calls[i];
    std::string error;
    const std::vector<SqlRow> rows = connection.Rows(select + " from rdb$database", &error);
    EXPECT_EQ("", error) << select;
    std::vector<std::string> answers;
    if (rows.size() == 1)
      for (const SqlValue &value : rows[0]) answers.push_back(value.bytes);
    return answers;
  }

  std::unique_ptr<ScratchFolder> scratch_;
};

TEST_F(FileNamesTest, TheShippedDeclarationsFindNamesBeyondAscii) {
  const std::string database = CreateDeclaredDatabase("names-utf8", "UTF8");
  Connection connection(database, "UTF8");
  for (const char *name : kNames) {
    const std::string present = Quote(Path(name).u8string());
    const std::string absent = Quote(Path(name).u8string() + "x");
    EXPECT_EQ((std::vector<std::string>{"1", "TRUE", "0", "FALSE"}),
              Answers(connection, {"file_validate(" + present + ")", "udr_file_validate(" + present + ")",
                                   "file_validate(" + absent + ")", "udr_file_validate(" + absent + ")"}))
        << name;
  }
}

TEST_F(FileNamesTest, AnOldDeclarationInAWin1252DatabaseHandsOverItsBytes) {
  const std::string database = CreateDeclaredDatabase("names-win1252", "WIN1252");
  Connection connection(database, "WIN1252");
  for (const char *declaration :
       {"declare external function old_file_validate cstring(255) returns integer by value"
        " entry_point 'file_validate' module_name 'Tessarin'",
        "create function old_udr_file_validate (p varchar(255)) returns boolean"
        " external name 'TessarinUdr!file_validate' engine udr"}) {
    std::string error;
    connection.Rows(declaration, &error);
    ASSERT_EQ("", error) << declaration;
  }
  // Größe.txt as the client and the database write it: WINDOWS-1252.
  const std::string name = Quote(scratch_->path() + (fs::path::preferred_separator == '\\' ? "\\" : "/") +
                                 "Gr\xF6\xDF" "e.txt");
#ifdef _WIN32
  const std::vector<std::string> old_answers = {"1", "TRUE"};
#else
  const std::vector<std::string> old_answers = {"0", "FALSE"};
#endif
  EXPECT_EQ(old_answers, Answers(connection, {"old_file_validate(" + name + ")",
                                              "old_udr_file_validate(" + name + ")"}));
  // The shipped declarations: the engine converts the name to UTF-8.
  EXPECT_EQ((std::vector<std::string>{"1", "TRUE"}),
            Answers(connection, {"file_validate(" + name + ")", "udr_file_validate(" + name + ")"}));
}

}  // namespace
}  // namespace tessarin_test
