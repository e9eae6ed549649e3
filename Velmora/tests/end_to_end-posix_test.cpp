// End-to-end runs of the built Velmora program on scratch folders: the run
// log line by line, the exit code, and the templates on disk.
#include <ctime>
#include <map>
#include <utility>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "program_runner.h"
#include "test_support.h"

namespace {

// The log's argv[0] line must equal this path exactly, so the program is expected to log its own
// name as given, without resolving it.
const std::string kBinary = VELMORA_BINARY;
const std::string kRule = "=====================================";

// How a run is started (its locale, a file size limit); Run() sets the
// arguments and the work folder.
using RunOptions = ProgramRun;

// exitCode stays -1 and the log fields stay empty when the program did not exit normally; rawLog
// and logLines also stay empty when no regular log file exists, which lets a test tell a missing
// log from one with lines.
struct RunOutcome {
  int exitCode = -1;
  std::string standardError;
  std::string rawLog;
  std::vector<std::string> logLines;
};

// Reads a plain decimal number (no sign, no leading zero) from `text` at
// `*at`, followed by `separator` (or the end when it is '\0').
bool ReadPlainNumber(const std::string& text, std::size_t* at, char separator, int* number) {
  // Digits are consumed greedily, then checked: "7." gives 7, while "07." fails because a leading
  // zero is refused and "12345" fails at more than four digits, which also keeps std::stoi inside
  // int range.
  const std::size_t start = *at;
  while (*at < text.size() && text[*at] >= '0' && text[*at] <= '9') ++*at;
  const std::size_t digits = *at - start;
  if (digits == 0 || digits > 4 || (digits > 1 && text[start] == '0')) return false;
  *number = std::stoi(text.substr(start, digits));
  // With '\0' the number must be the last thing in the text, so trailing characters after the
  // seconds fail the line.
  if (separator == '\0') return *at == text.size();
  if (*at >= text.size() || text[*at] != separator) return false;
  ++*at;
  return true;
}

// Line 1: "NOW (DD.MM.YY HH:MM:SS): " and the local time of the run in
// plain decimal, year minus 2000.
void ExpectTimeLine(const std::string& line) {
  // Despite the "DD.MM.YY" label, every field is read as an unpadded number, so 5 March 2024,
  // 9:07:03 must appear as "5.3.24 9:7:3".
  const std::string label = "NOW (DD.MM.YY HH:MM:SS): ";
  ASSERT_EQ(line.substr(0, label.size()), label) << line;
  std::tm logged{};
  int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
  std::size_t at = label.size();
  ASSERT_TRUE(ReadPlainNumber(line, &at, '.', &day) && ReadPlainNumber(line, &at, '.', &month) &&
              ReadPlainNumber(line, &at, ' ', &year) && ReadPlainNumber(line, &at, ':', &hour) &&
              ReadPlainNumber(line, &at, ':', &minute) &&
              ReadPlainNumber(line, &at, '\0', &second))
      << line;
  logged.tm_mday = day;
  logged.tm_mon = month - 1;
  // tm_year counts from 1900 and the log writes the year minus 2000, so a logged "24" becomes 124,
  // which is 2024.
  logged.tm_year = year + 100;
  logged.tm_hour = hour;
  logged.tm_min = minute;
  logged.tm_sec = second;
  // A value of -1 lets mktime work out daylight saving for the local zone, so a summer time is not
  // read an hour off.
  logged.tm_isdst = -1;
  // Positive when the logged time is earlier than now: it may lie up to 2 seconds after the
  // check's own clock reading and up to 300 seconds before it.
  const double apart = std::difftime(std::time(nullptr), std::mktime(&logged));
  EXPECT_GE(apart, -2.0) << line;
  EXPECT_LE(apart, 300.0) << line;
}

// Each test gets a fresh scratch tree: `work` is where the program runs and writes
// settings_sync.log, and `data` is the directory argument holding the template folder and the
// old-template folder.
class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeFolder(work);
    MakeFolder(data);
    MakeFolder(data + "/template");
    MakeFolder(data + "/_OLD_template_OLD_");
  }

  void New(const std::string& name, const std::string& bytes) {
    WriteFile(data + "/template/" + name, bytes);
  }
  void Old(const std::string& name, const std::string& bytes) {
    WriteFile(data + "/_OLD_template_OLD_/" + name, bytes);
  }
  std::string NewFile(const std::string& name) { return data + "/template/" + name; }

  // Runs the program in `work` with `arguments` after the program's name.
  RunOutcome Run(const std::vector<std::string>& arguments, const RunOptions& options = {}) {
    // The caller's options are copied first, then arguments and work folder are overwritten, so
    // any values a caller put in those two fields are discarded.
    ProgramRun run = options;
    run.arguments = arguments;
    run.workFolder = work;
    const ProgramOutcome program = RunProgram(run);
    RunOutcome outcome;
    // The failure is recorded here, and the outcome keeps exit code -1 and no log lines, so later
    // comparisons fail as well instead of reading stale data.
    if (!program.exited) {
      ADD_FAILURE() << "program did not exit normally: " << program.failure;
      return outcome;
    }
    outcome.exitCode = program.exitCode;
    outcome.standardError = program.standardError;
    struct stat info;
    const std::string logPath = work + "/settings_sync.log";
    // The log is read only when the path is a regular file; in the test where it is a folder,
    // logLines stays empty rather than reading a directory.
    if (stat(logPath.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
      outcome.rawLog = ReadFile(logPath);
      outcome.logLines = LogLines(outcome.rawLog);
    }
    return outcome;
  }

  // Lines 2 to 7 of a run over `argument`.
  std::vector<std::string> Header(const std::string& argument, const std::string& directory) {
    // `argument` is what the log echoes as argv[1], while `directory` is the form the two folder
    // paths start with; the two differ, for example "data" against "data/".
    return {"Sync Version: 2.0",
            "argv[0]: " + kBinary,
            "argv[1]: " + argument,
            "oldPath: " + directory + "_OLD_template_OLD_/",
            "newPath: " + directory + "template/",
            kRule};
  }

  // Line 2 onwards of a run over `data`, with `fileLines` and "DONE".
  std::vector<std::string> ExpectedLog(const std::vector<std::string>& fileLines) {
    // A run over `data` without a trailing slash, so the program is expected to add the separator
    // itself.
    std::vector<std::string> lines = Header(data, data + "/");
    lines.insert(lines.end(), fileLines.begin(), fileLines.end());
    lines.push_back("DONE");
    return lines;
  }

  static std::vector<std::string> AfterTimeLine(const RunOutcome& outcome) {
    if (outcome.logLines.empty()) {
      ADD_FAILURE() << "no log";
      return {};
    }
    ExpectTimeLine(outcome.logLines[0]);
    return std::vector<std::string>(outcome.logLines.begin() + 1, outcome.logLines.end());
  }

  // Members are initialised in declaration order, so `scratch` must come before `work` and `data`,
  // whose initialisers build on it.
  ScratchFolder scratch;
  const std::string work = scratch / "work";
  const std::string data = scratch / "data";
};

TEST_F(EndToEnd, WorksEveryXmlEntryAndLogsEachOutcome) {
  Old("a.xml", ParameterXml(ParameterElement("a", "1") + ParameterElement("b", "x") + ParameterElement("c", "5")));
  // Expected count 2 for a.xml: old "1" and old "x" (listed in "x;y") are carried, but old "5" is
  // not in "6;7", so c keeps "6".
  New("a.xml", ParameterXml(ParameterElement("a", "2") + ParameterElement("b", "y", "x;y") +
                            ParameterElement("c", "6", "6;7")));
  New("b.xml", ParameterXml(ParameterElement("a", "2")));
  Old("c.xml", ParameterXml(ParameterElement("a", "1")));
  New("c.xml", ParameterXml("<info/>"));
  Old("d.xml", ParameterXml(ParameterElement("a", "1")));
  New("d.xml", ParameterXml(ParameterElement("a", "1")));
  Old("E.XML", ParameterXml(ParameterElement("a", "old")));
  New("E.XML", ParameterXml(ParameterElement("a", "new")));
  // A folder named like a template is still listed, and the log gives it -1, the same as a
  // template without parameters such as c.xml.
  MakeFolder(NewFile("sub.xml"));
  MakeFolder(data + "/_OLD_template_OLD_/sub.xml");
  // Neither the .txt file nor a name that exists only in the old folder gets a log line: only .xml
  // names in the template folder are worked.
  New("notes.txt", "not a template");
  Old("only-old.xml", ParameterXml(ParameterElement("a", "1")));
  // The mode is checked again after the save, so a save that goes through keeps the template's
  // permissions.
  ASSERT_EQ(chmod(NewFile("a.xml").c_str(), 0640), 0);
  // A 5000-byte log from an earlier run is left in place; the exact line comparison below shows it
  // is replaced, not appended to.
  WriteFile(work + "/settings_sync.log", std::string(5000, 'L'));

  const std::vector<std::string> newBefore = FolderEntries(data + "/template");
  const std::string b = ReadFile(NewFile("b.xml")), c = ReadFile(NewFile("c.xml")),
                    d = ReadFile(NewFile("d.xml"));
  const std::string oldA = ReadFile(data + "/_OLD_template_OLD_/a.xml");

  const RunOutcome outcome = Run({data});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.standardError, "");
  // Names come in byte order, so "E.XML" sorts before "a.xml", and each is right-aligned to 35
  // columns: "a.xml" has five characters and gets 30 spaces.
  EXPECT_EQ(AfterTimeLine(outcome),
            ExpectedLog({"                              E.XML  :  1",
                         "                              a.xml  :  2",
                         "                              b.xml  :  OLD FILE DOESN`T EXIST",
                         "                              c.xml  :  -1",
                         "                              d.xml  :  0",
                         "                            sub.xml  :  -1"}));

  const std::string a = ReadFile(NewFile("a.xml"));
  EXPECT_NE(a.find("name=\"a\" value=\"1\""), std::string::npos) << a;
  EXPECT_NE(a.find("name=\"b\" value=\"x\" avail_list=\"x;y\""), std::string::npos) << a;
  EXPECT_NE(a.find("name=\"c\" value=\"6\""), std::string::npos) << a;
  EXPECT_NE(ReadFile(NewFile("E.XML")).find("value=\"old\""), std::string::npos);
  struct stat info;
  ASSERT_EQ(stat(NewFile("a.xml").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadFile(NewFile("b.xml")), b);
  EXPECT_EQ(ReadFile(NewFile("c.xml")), c);
  EXPECT_EQ(ReadFile(NewFile("d.xml")), d);
  EXPECT_EQ(ReadFile(data + "/_OLD_template_OLD_/a.xml"), oldA);
  // The folder listing is unchanged, so saving leaves no temporary or backup file beside the
  // templates.
  EXPECT_EQ(FolderEntries(data + "/template"), newBefore);
}

TEST_F(EndToEnd, DirectoryWithOrWithoutSeparatorGivesTheSamePaths) {
  Old("a.xml", ParameterXml(ParameterElement("a", "1")));
  New("a.xml", ParameterXml(ParameterElement("a", "2")));

  struct PathCase {
    std::string argument;
    std::string directory;  // as the log shows it
    std::string fileLine;   // "" when no file line
  };
  // All runs share one data folder, so only the first run changes a.xml and the later runs log 0;
  // "../data" is read relative to the work folder.
  const std::vector<PathCase> cases = {
      {data, data + "/", "                              a.xml  :  1"},
      // The first run carried the value over; the second finds nothing to do.
      {data + "/", data + "/", "                              a.xml  :  0"},
      {"../data", "../data/", "                              a.xml  :  0"},
      // A backslash is an ordinary character here, so this folder is missing.
      {data + "\\", data + "\\/", ""},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.argument);
    // Arguments after the first are not used: the log shows only argv[0] and argv[1].
    const RunOutcome outcome = Run({c.argument, "ignored", "arguments"});
    EXPECT_EQ(outcome.exitCode, 0);
    std::vector<std::string> expected = Header(c.argument, c.directory);
    if (!c.fileLine.empty()) expected.push_back(c.fileLine);
    expected.push_back("DONE");
    EXPECT_EQ(AfterTimeLine(outcome), expected);
  }

  // An empty directory argument still runs, and both folder paths then start at the root "/".
  const RunOutcome empty = Run({""});
  EXPECT_EQ(empty.exitCode, 0);
  ASSERT_GE(empty.logLines.size(), 6u);
  EXPECT_EQ(empty.logLines[4], "oldPath: /_OLD_template_OLD_/");
  EXPECT_EQ(empty.logLines[5], "newPath: /template/");
}

// With the old folder missing, each template is logged as having no old file and stays byte for
// byte; an empty or missing template folder logs only the header and "DONE", still with exit code
// 0.
TEST_F(EndToEnd, MissingOrEmptyFoldersSynchroniseNothing) {
  New("a.xml", ParameterXml(ParameterElement("a", "2")));
  New("b.xml", ParameterXml(ParameterElement("b", "2")));
  const std::string a = ReadFile(NewFile("a.xml"));
  ASSERT_EQ(rmdir((data + "/_OLD_template_OLD_").c_str()), 0);

  RunOutcome outcome = Run({data});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(AfterTimeLine(outcome),
            ExpectedLog({"                              a.xml  :  OLD FILE DOESN`T EXIST",
                         "                              b.xml  :  OLD FILE DOESN`T EXIST"}));
  EXPECT_EQ(ReadFile(NewFile("a.xml")), a);

  ASSERT_EQ(unlink(NewFile("a.xml").c_str()), 0);
  ASSERT_EQ(unlink(NewFile("b.xml").c_str()), 0);
  outcome = Run({data});
  EXPECT_EQ(AfterTimeLine(outcome), ExpectedLog({}));

  ASSERT_EQ(rmdir((data + "/template").c_str()), 0);
  outcome = Run({data});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(AfterTimeLine(outcome), ExpectedLog({}));
}

TEST_F(EndToEnd, NamesAreRightAlignedInThirtyFiveColumnsAndNeverCut) {
  // Exactly 35 characters gets no padding; the 40-character name is not cut and also gets no
  // padding, and "x.xml" gets 30 spaces; byte order puts the 'l' name first.
  const std::string exact35 = std::string(31, 'n') + ".xml";
  const std::string long40 = std::string(36, 'l') + ".xml";
  for (const std::string& name : {exact35, long40, std::string("x.xml")})
    New(name, ParameterXml(ParameterElement("a", "1")));

  const RunOutcome outcome = Run({data});
  EXPECT_EQ(AfterTimeLine(outcome),
            ExpectedLog({long40 + "  :  OLD FILE DOESN`T EXIST",
                         exact35 + "  :  OLD FILE DOESN`T EXIST",
                         std::string(30, ' ') + "x.xml  :  OLD FILE DOESN`T EXIST"}));
}

// Every character that could end a line, steer a terminal or turn a line
// around is logged as "?", and its neighbours as they are: under UTF-8 by
// code point, under Latin-1 by byte (0x7F to 0x9F are DEL and the C1
// controls there). Each template is named after its character.
TEST_F(EndToEnd, ControlAndBidirectionalCharactersInNamesAreLoggedAsQuestionMarks) {
  const struct {
    const char* locale;
    std::vector<std::pair<std::string, bool>> characters;  // its bytes, shown as "?"
  } cases[] = {
      {"C.UTF-8",
       {{"\x1f", true}, {"~", false}, {"\x7f", true}, {Utf8(L"\u0080"), true},
        {Utf8(L"\u0085"), true}, {Utf8(L"\u009b"), true}, {Utf8(L"\u009f"), true},
        {Utf8(L"\u00a0"), false}, {Utf8(L"\u200d"), false}, {Utf8(L"\u200e"), true},
        {Utf8(L"\u200f"), true}, {Utf8(L"\u2027"), false}, {Utf8(L"\u2028"), true},
        {Utf8(L"\u2029"), true}, {Utf8(L"\u202a"), true}, {Utf8(L"\u202e"), true},
        {Utf8(L"\u202f"), false}, {Utf8(L"\u2065"), false}, {Utf8(L"\u2066"), true},
        {Utf8(L"\u2069"), true}, {Utf8(L"\u206a"), false}}},
      {"de_DE.ISO-8859-1",
       {{"~", false}, {"\x7f", true}, {"\x80", true}, {"\x85", true}, {"\x9b", true},
        {"\x9f", true}, {"\xa0", false}, {"\xfc", false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    std::map<std::string, std::string> expected;
    int number = 0;
    for (const auto& character : c.characters) {
      // The numbered prefix keeps every name distinct, so two names whose characters both log as
      // "?" do not collide as keys of the expected map.
      const std::string prefix = "n" + std::to_string(10 + number++) + "-";
      New(prefix + character.first + ".xml", ParameterXml(ParameterElement("a", "1")));
      expected[prefix + (character.second ? "?" : character.first) + ".xml"] =
          "OLD FILE DOESN`T EXIST";
    }
    RunOptions options;
    options.locale = c.locale;
    const RunOutcome outcome = Run({data}, options);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(LoggedResults(work + "/settings_sync.log"), expected);
    ASSERT_FALSE(outcome.logLines.empty());
    EXPECT_EQ(outcome.logLines.back(), "DONE");
    // The templates are removed after each locale so the next run sees only its own names.
    for (const std::string& name : FolderEntries(data + "/template"))
      ASSERT_EQ(unlink(NewFile(name).c_str()), 0);
  }
}

// With no directory argument the log holds only the time, the version, the usage line and "DONE",
// with no argv or path lines, and the exit code is 2.
TEST_F(EndToEnd, WithoutDirectoryArgumentPrintsUsageLogsItAndExitsWithTwo) {
  const RunOutcome outcome = Run({});
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_EQ(outcome.standardError, "usage: Velmora DIRECTORY\n");
  EXPECT_EQ(AfterTimeLine(outcome), (std::vector<std::string>{
                                        "Sync Version: 2.0", "usage: Velmora DIRECTORY", "DONE"}));
}

TEST_F(EndToEnd, FailedSaveLeavesTheTemplateAndLogsSaveFailedThenGoesOn) {
  // The first template is larger than the file size limit, the second and
  // the log are smaller: only the first save can fail.
  const std::string padding = "<!--" + std::string(6000, '.') + "-->";
  Old("a.xml", ParameterXml(ParameterElement("a", "1")));
  // The 6000-byte comment alone puts a.xml above the 4096-byte limit, so writing its new copy
  // fails, while b.xml and the log stay under it.
  New("a.xml", ParameterXml(padding + ParameterElement("a", "2")));
  Old("b.xml", ParameterXml(ParameterElement("b", "1")));
  New("b.xml", ParameterXml(ParameterElement("b", "2")));
  const std::string a = ReadFile(NewFile("a.xml"));

  RunOptions limited;
  limited.fileSizeLimit = 4096;
  const RunOutcome outcome = Run({data}, limited);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(AfterTimeLine(outcome),
            ExpectedLog({"                              a.xml  :  SAVE FAILED",
                         "                              b.xml  :  1"}));
  EXPECT_EQ(ReadFile(NewFile("a.xml")), a);
  EXPECT_NE(ReadFile(NewFile("b.xml")).find("value=\"1\""), std::string::npos);
  // Only the two templates remain, so the failed save leaves no partial file behind.
  EXPECT_EQ(FolderEntries(data + "/template"), (std::vector<std::string>{"a.xml", "b.xml"}));
}

TEST_F(EndToEnd, UnopenableLogDoesNotStopTheRun) {
  Old("a.xml", ParameterXml(ParameterElement("a", "1")));
  New("a.xml", ParameterXml(ParameterElement("a", "2")));
  // A folder in place of the log file means no log can be opened; the template must still be
  // synced and the run must still exit with 0.
  MakeFolder(work + "/settings_sync.log");

  const RunOutcome outcome = Run({data});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_TRUE(outcome.logLines.empty());
  EXPECT_NE(ReadFile(NewFile("a.xml")).find("value=\"1\""), std::string::npos);
}

struct GroupingCase {
  const char* locale;
  // How a count of 1000 is expected to appear in the log under `locale`.
  const char* thousand;
};

void PrintTo(const GroupingCase& c, std::ostream* out) { *out << c.locale; }

class EndToEndLocale : public EndToEnd, public ::testing::WithParamInterface<GroupingCase> {};

// All 1000 values differ, so the count is 1000; "C" and a locale the system does not have both
// show it without grouping.
TEST_P(EndToEndLocale, CountsCarryTheDigitGroupingOfTheUsersLocale) {
  std::string oldParameters, newParameters;
  for (int i = 0; i < 1000; ++i) {
    oldParameters += ParameterElement("p" + std::to_string(i), "old");
    newParameters += ParameterElement("p" + std::to_string(i), "new");
  }
  Old("many.xml", ParameterXml(oldParameters));
  New("many.xml", ParameterXml(newParameters));

  RunOptions options;
  options.locale = GetParam().locale;
  const RunOutcome outcome = Run({data}, options);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(AfterTimeLine(outcome),
            ExpectedLog({"                           many.xml  :  " +
                         std::string(GetParam().thousand)}));
}

INSTANTIATE_TEST_SUITE_P(Locales, EndToEndLocale,
                         ::testing::Values(GroupingCase{"C", "1000"},
                                           GroupingCase{"de_DE.UTF-8", "1.000"},
                                           GroupingCase{"en_US.UTF-8", "1,000"},
                                           GroupingCase{"xx_NOWHERE.UTF-8", "1000"}));

struct UnconvertibleCase {
  const char* locale;
  const char* folderShown;
  const char* cityShown;
};

void PrintTo(const UnconvertibleCase& c, std::ostream* out) { *out << c.locale; }

class EndToEndNames : public EndToEnd, public ::testing::WithParamInterface<UnconvertibleCase> {};

// A name the locale cannot decode is still worked, by its real bytes, and
// shown with "?"; the log goes on to "DONE".
TEST_P(EndToEndNames, NamesTheLocaleCannotShowAreWorkedAndLoggedWithQuestionMarks) {
  // The folder name carries the UTF-8 bytes of "ä", so argv[1] and both folder paths pass through
  // the locale's conversion as well.
  const std::string folder = scratch / "Daten-\xc3\xa4";
  ASSERT_EQ(rename(data.c_str(), folder.c_str()), 0);
  const std::string city = "Z\xc3\xbcrich.xml";
  // The byte 0xFF cannot be decoded as UTF-8 or under "C", so this name logs as "?.xml" in both
  // locales.
  const std::string invalid = "\xff.xml";
  for (const std::string& name : {city, invalid}) {
    WriteFile(folder + "/_OLD_template_OLD_/" + name, ParameterXml(ParameterElement("a", "1")));
    WriteFile(folder + "/template/" + name, ParameterXml(ParameterElement("a", "2")));
  }

  RunOptions options;
  options.locale = GetParam().locale;
  const RunOutcome outcome = Run({folder}, options);
  EXPECT_EQ(outcome.exitCode, 0);
  const std::string shown = scratch.Path() + "/" + GetParam().folderShown;
  std::vector<std::string> expected = {"Sync Version: 2.0",
                                       "argv[0]: " + kBinary,
                                       "argv[1]: " + shown,
                                       "oldPath: " + shown + "/_OLD_template_OLD_/",
                                       "newPath: " + shown + "/template/",
                                       kRule,
                                       GetParam().cityShown + std::string("  :  1"),
                                       std::string(30, ' ') + "?.xml  :  1",
                                       "DONE"};
  EXPECT_EQ(AfterTimeLine(outcome), expected);
  for (const std::string& name : {city, invalid})
    EXPECT_NE(ReadFile(folder + "/template/" + name).find("value=\"1\""), std::string::npos)
        << name;
}

INSTANTIATE_TEST_SUITE_P(
    Locales, EndToEndNames,
    ::testing::Values(UnconvertibleCase{"C", "Daten-??",
                                        "                        Z??rich.xml"},
                      UnconvertibleCase{"C.UTF-8", "Daten-\xc3\xa4",
                                        "                         Z\xc3\xbcrich.xml"}));

}  // namespace
