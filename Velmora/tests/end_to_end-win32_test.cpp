// End-to-end runs of the built Velmora.exe on scratch folders, as a
// Windows user starts it: the run log line by line with its backslash
// paths, the exit code, and the templates on disk.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "program_runner.h"
#include "test_support.h"
#include "windows_files-win32.h"

namespace {

const std::string kRule = "=====================================";

struct RunOutcome {
  DWORD exitCode = 1;
  std::vector<std::string> logLines;
};

// Runs Velmora.exe in `workFolder` with the arguments after the program
// name (none when `arguments` is empty) and reads the log it wrote there.
RunOutcome RunVelmora(const std::string& workFolder, const std::vector<std::wstring>& arguments) {
  ProgramRun run;
  for (const std::wstring& argument : arguments) run.arguments.push_back(Utf8(argument));
  run.workFolder = workFolder;
  const ProgramOutcome program = RunProgram(run);
  RunOutcome outcome;
  if (!program.exited) {
    ADD_FAILURE() << program.failure;
    return outcome;
  }
  outcome.exitCode = static_cast<DWORD>(program.exitCode);
  outcome.logLines = LogLines(ReadFile(workFolder + "/settings_sync.log"));
  return outcome;
}

std::string FileLine(const std::string& name, const std::string& result) {
  return std::string(name.size() < 35 ? 35 - name.size() : 0, ' ') + name + "  :  " + result;
}

// Wine's ReplaceFileW leaves a backup copy "rf*.tmp" of a file it could not
// replace; Windows leaves nothing. Neither is a template nor ours.
std::vector<std::string> WithoutWineBackups(std::vector<std::string> names) {
  const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
  if (!wine) return names;
  names.erase(std::remove_if(names.begin(), names.end(),
                             [](const std::string& name) {
                               return name.rfind("rf", 0) == 0 && name.size() > 4 &&
                                      name.compare(name.size() - 4, 4, ".tmp") == 0;
                             }),
              names.end());
  return names;
}

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeFolder(scratch / "install");
    MakeFolder(scratch / "install/template");
    MakeFolder(scratch / "install/_OLD_template_OLD_");
    MakeFolder(scratch / "work");
  }
  std::string Template(const std::string& name) const { return scratch / ("install/template/" + name); }
  std::string Old(const std::string& name) const {
    return scratch / ("install/_OLD_template_OLD_/" + name);
  }
  std::wstring Directory() const { return WindowsPath(scratch / "install"); }
  RunOutcome Run(const std::vector<std::wstring>& arguments) const {
    return RunVelmora(scratch / "work", arguments);
  }

  ScratchFolder scratch;
};

TEST_F(EndToEnd, WorksEveryXmlEntryAndLogsEachOutcomeWithBackslashPaths) {
  WriteFile(Old("a.xml"), ParameterXml(ParameterElement("p", "old") + ParameterElement("q", "x")));
  WriteFile(Template("a.xml"), ParameterXml(ParameterElement("p", "new") + ParameterElement("q", "x")));
  WriteFile(Old("b.xml"), ParameterXml(ParameterElement("p", "same")));
  WriteFile(Template("b.xml"), ParameterXml(ParameterElement("p", "same")));
  WriteFile(Template("c.xml"), ParameterXml(ParameterElement("p", "v")));
  WriteFile(Old("d.xml"), ParameterXml(ParameterElement("p", "v")));
  WriteFile(Template("d.xml"), "not xml at all");
  const std::string unchanged = ReadFile(Template("b.xml"));

  const RunOutcome run = Run({Directory()});
  EXPECT_EQ(run.exitCode, 0u);
  ASSERT_EQ(run.logLines.size(), 12u);
  EXPECT_EQ(run.logLines[0].rfind("NOW (DD.MM.YY HH:MM:SS): ", 0), 0u) << run.logLines[0];
  EXPECT_EQ(run.logLines[1], "Sync Version: 2.0");
  EXPECT_EQ(run.logLines[2], "argv[0]: " + Utf8(WindowsPath(VELMORA_BINARY)));
  const std::string directory = Utf8(Directory());
  EXPECT_EQ(run.logLines[3], "argv[1]: " + directory);
  EXPECT_EQ(run.logLines[4], "oldPath: " + directory + "\\_OLD_template_OLD_\\");
  EXPECT_EQ(run.logLines[5], "newPath: " + directory + "\\template\\");
  EXPECT_EQ(run.logLines[6], kRule);
  // The directory search yields names in the file system's order; the
  // lines of the four files are all there.
  std::vector<std::string> lines(run.logLines.begin() + 7, run.logLines.begin() + 11);
  std::sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
    return a.substr(a.find_first_not_of(' ')) < b.substr(b.find_first_not_of(' '));
  });
  EXPECT_EQ(lines, (std::vector<std::string>{FileLine("a.xml", "1"), FileLine("b.xml", "0"),
                                             FileLine("c.xml", "OLD FILE DOESN`T EXIST"),
                                             FileLine("d.xml", "-1")}));
  EXPECT_EQ(run.logLines[11], "DONE");

  EXPECT_NE(ReadFile(Template("a.xml")).find("value=\"old\""), std::string::npos);
  EXPECT_EQ(ReadFile(Template("b.xml")), unchanged);
  EXPECT_EQ(FolderEntries(scratch / "install/template"),
            (std::vector<std::string>{"a.xml", "b.xml", "c.xml", "d.xml"}));
}

TEST_F(EndToEnd, DirectoryFormsGiveTheFolderPathsOfTheRule) {
  const std::wstring directory = Directory();
  const std::string plain = Utf8(directory);
  std::wstring forward = directory;
  for (wchar_t& c : forward)
    if (c == L'\\') c = L'/';
  const struct {
    std::wstring argument;
    std::string folder;  // what both paths start with
  } cases[] = {
      {directory, plain + "\\"},
      {directory + L"\\", plain + "\\"},
      {forward + L"/", Utf8(forward) + "/\\"},
      {L"", "\\"},
  };
  for (const auto& c : cases) {
    const RunOutcome run = Run({c.argument});
    EXPECT_EQ(run.exitCode, 0u);
    ASSERT_GE(run.logLines.size(), 8u) << Utf8(c.argument);
    EXPECT_EQ(run.logLines[4], "oldPath: " + c.folder + "_OLD_template_OLD_\\");
    EXPECT_EQ(run.logLines[5], "newPath: " + c.folder + "template\\");
    EXPECT_EQ(run.logLines.back(), "DONE");
  }
}

TEST_F(EndToEnd, WithoutDirectoryArgumentLogsTheUsageAndExitsWithTwo) {
  const RunOutcome run = Run({});
  EXPECT_EQ(run.exitCode, 2u);
  ASSERT_EQ(run.logLines.size(), 4u);
  EXPECT_EQ(run.logLines[2], "usage: Velmora DIRECTORY");
  EXPECT_EQ(run.logLines[3], "DONE");
}

// The template is held open without sharing, as an editor may hold it:
// the save fails, the template stays byte for byte, the run goes on.
TEST_F(EndToEnd, AFailedSaveLeavesTheTemplateAndLogsSaveFailed) {
  WriteFile(Old("held.xml"), ParameterXml(ParameterElement("p", "old")));
  WriteFile(Template("held.xml"), ParameterXml(ParameterElement("p", "new")));
  WriteFile(Old("free.xml"), ParameterXml(ParameterElement("p", "old")));
  WriteFile(Template("free.xml"), ParameterXml(ParameterElement("p", "new")));
  const std::string original = ReadFile(Template("held.xml"));
  HANDLE held = CreateFileW(WindowsPath(Template("held.xml")).c_str(), GENERIC_READ,
                            FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const RunOutcome run = Run({Directory()});
  CloseHandle(held);

  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_NE(std::find(run.logLines.begin(), run.logLines.end(), FileLine("held.xml", "SAVE FAILED")),
            run.logLines.end());
  EXPECT_NE(std::find(run.logLines.begin(), run.logLines.end(), FileLine("free.xml", "1")),
            run.logLines.end());
  EXPECT_EQ(ReadFile(Template("held.xml")), original);
  EXPECT_EQ(WithoutWineBackups(FolderEntries(scratch / "install/template")),
            (std::vector<std::string>{"free.xml", "held.xml"}));
}

// "settings.xmlbak" matches "*.xml" through its short name; it is no
// template and is neither worked nor logged.
TEST_F(EndToEnd, ShortNamesDoNotMakeTemplates) {
  WriteFile(Old("settings.xmlbak"), ParameterXml(ParameterElement("p", "old")));
  WriteFile(Template("settings.xmlbak"), ParameterXml(ParameterElement("p", "new")));
  const std::string before = ReadFile(Template("settings.xmlbak"));
  const RunOutcome run = Run({Directory()});
  ASSERT_EQ(run.logLines.size(), 8u);
  EXPECT_EQ(run.logLines[7], "DONE");
  EXPECT_EQ(ReadFile(Template("settings.xmlbak")), before);
}

// A name outside the user's code page: the file is worked by its real
// name and the log shows "?" for what the code page cannot hold.
TEST_F(EndToEnd, NamesOutsideTheCodePageAreWorkedAndLoggedWithQuestionMarks) {
  const std::wstring name = L"\u03A9-\u4E2D.xml";
  const std::string content = ParameterXml(ParameterElement("p", "old"));
  for (const std::string& folder : {scratch / "install/_OLD_template_OLD_", scratch / "install/template"}) {
    const std::wstring path = WindowsPath(folder) + L"\\" + name;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    const std::string bytes = folder.find("_OLD_") != std::string::npos
                                  ? content
                                  : ParameterXml(ParameterElement("p", "new"));
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
  }
  const RunOutcome run = Run({Directory()});
  ASSERT_EQ(run.logLines.size(), 9u);
  EXPECT_EQ(run.logLines[7], FileLine("?-?.xml", "1"));
}

// Run with a German user locale: counts carry its digit grouping.
TEST_F(EndToEnd, CountsCarryTheDigitGroupingInGerman) {
  std::string oldParameters, newParameters;
  for (int i = 0; i < 1234; ++i) {
    oldParameters += ParameterElement("p" + std::to_string(i), "old");
    newParameters += ParameterElement("p" + std::to_string(i), "new");
  }
  WriteFile(Old("many.xml"), ParameterXml(oldParameters));
  WriteFile(Template("many.xml"), ParameterXml(newParameters));
  const RunOutcome run = Run({Directory()});
  ASSERT_EQ(run.logLines.size(), 9u);
  EXPECT_EQ(run.logLines[7], FileLine("many.xml", "1.234"));
}

// The log as the user's editor reads it, under each user locale the test
// is started with: every line after argv[0] holds exactly the bytes that
// Windows' own conversion of the same text into the locale's ANSI code
// page gives, a character the code page lacks as "?" (never a look-alike),
// and a count carries the locale's digit grouping. The folder and the
// template are named with letters of the code page and one it lacks.
struct UserLocaleLog {
  const wchar_t* locale;
  UINT codePage;
  const wchar_t* folder;
  const wchar_t* name;
  const wchar_t* grouped1234;
  const char* loggedCount;  // the same in the code page's bytes
};
const UserLocaleLog kUserLocaleLogs[] = {
    {L"de-DE", 1252, L"Daten-Gr\u00F6\u00DFe", L"\u00DCbersicht-\u00E4\u03A9.xml", L"1.234", "1.234"},
    {L"ru-RU", 1251, L"\u0414\u0430\u043D\u043D\u044B\u0435",
     L"\u041E\u0431\u0437\u043E\u0440-\u0451\u00E9.xml", L"1\u00A0234", "1\xA0" "234"},
};

std::string WindowsConversion(const std::wstring& text, UINT codePage) {
  const int n = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, text.data(),
                                    static_cast<int>(text.size()), nullptr, 0, "?", nullptr);
  std::string bytes(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0)
    WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()),
                        &bytes[0], n, "?", nullptr);
  return bytes;
}

void WriteWideNamedFile(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  ASSERT_EQ(written, bytes.size());
}

TEST_F(EndToEnd, LogBytesAreWindowsConversionInTheUserLocale) {
  wchar_t localeName[LOCALE_NAME_MAX_LENGTH] = L"";
  GetUserDefaultLocaleName(localeName, LOCALE_NAME_MAX_LENGTH);
  const UserLocaleLog* locale = nullptr;
  for (const UserLocaleLog& candidate : kUserLocaleLogs)
    if (std::wstring(candidate.locale) == localeName) locale = &candidate;
  ASSERT_NE(locale, nullptr) << "started in the user locale " << Utf8(localeName)
                             << ", which the test has no expectations for";

  const std::wstring directory = WindowsPath(scratch / "") + locale->folder;
  for (const wchar_t* folder : {L"", L"\\template", L"\\_OLD_template_OLD_"})
    ASSERT_TRUE(CreateDirectoryW((directory + folder).c_str(), nullptr));
  std::string oldParameters, newParameters;
  for (int i = 0; i < 1234; ++i) {
    oldParameters += ParameterElement("p" + std::to_string(i), "old");
    newParameters += ParameterElement("p" + std::to_string(i), "new");
  }
  WriteWideNamedFile(directory + L"\\_OLD_template_OLD_\\" + locale->name,
                     ParameterXml(oldParameters));
  WriteWideNamedFile(directory + L"\\template\\" + locale->name, ParameterXml(newParameters));

  const RunOutcome run = Run({directory});
  const std::wstring name = locale->name;
  const std::wstring lines[] = {
      L"argv[1]: " + directory,
      L"oldPath: " + directory + L"\\_OLD_template_OLD_\\",
      L"newPath: " + directory + L"\\template\\",
      Wide(kRule),
      std::wstring(35 - name.size(), L' ') + name + L"  :  " + locale->grouped1234,
      L"DONE"};
  ASSERT_EQ(run.logLines.size(), 3 + std::size(lines));
  for (std::size_t i = 0; i < std::size(lines); ++i)
    EXPECT_EQ(run.logLines[3 + i], WindowsConversion(lines[i], locale->codePage)) << i;
  // Only the one letter outside the code page is a "?".
  EXPECT_EQ(std::count(run.logLines[7].begin(), run.logLines[7].end(), '?'), 1) << run.logLines[7];
  const std::string count = locale->loggedCount;
  EXPECT_EQ(run.logLines[7].compare(run.logLines[7].size() - count.size(), count.size(), count), 0);
}

// "settings_sync.log" in the working folder is a second name (hard link)
// of a file elsewhere: that file is neither emptied nor written, standard
// error says that no log is written, and the templates are synced all the
// same. (A symbolic link there is never followed either; Wine makes none,
// see OpenSharedForWriting.NeverFollowsALink.)
TEST_F(EndToEnd, ALogNameThatIsASecondNameOfAnotherFileIsLeftAloneAndTheRunGoesOn) {
  WriteFile(Old("a.xml"), ParameterXml(ParameterElement("p", "old")));
  WriteFile(Template("a.xml"), ParameterXml(ParameterElement("p", "new")));
  WriteFile(scratch / "outside.txt", "a file outside the working folder");
  ASSERT_TRUE(CreateHardLinkW(WindowsPath(scratch / "work/settings_sync.log").c_str(),
                              WindowsPath(scratch / "outside.txt").c_str(), nullptr));

  ProgramRun velmora;
  velmora.arguments = {Utf8(Directory())};
  velmora.workFolder = scratch / "work";
  const ProgramOutcome run = RunProgram(velmora);
  EXPECT_TRUE(run.ExitedWithZero()) << run.failure;
  EXPECT_EQ(ReadFile(scratch / "outside.txt"), "a file outside the working folder");
  EXPECT_NE(run.standardError.find("no log is written"), std::string::npos) << run.standardError;
  EXPECT_NE(ReadFile(Template("a.xml")).find("value=\"old\""), std::string::npos);
}

// Every character that could end a line, steer a terminal or turn a line
// around (DEL, the C1 controls, the line and paragraph separators, the
// bidirectional marks, embeddings, overrides and isolates) is logged as
// "?", even where the code page would write it as a byte of its own
// (U+0081 is 0x81 in code page 1252); the templates are worked by their
// real names.
TEST_F(EndToEnd, ControlAndBidirectionalCharactersInNamesAreLoggedAsQuestionMarks) {
  const std::vector<std::pair<std::wstring, bool>> characters = {
      {L"~", false},       {L"\u007f", true}, {L"\u0081", true}, {L"\u0085", true},
      {L"\u009b", true},  {L"\u200e", true}, {L"\u2028", true}, {L"\u2029", true},
      {L"\u202e", true},  {L"\u2066", true}, {L"\u2069", true},
  };
  std::map<std::string, std::string> expected;
  int number = 0;
  for (const auto& character : characters) {
    const std::wstring prefix = L"n" + std::to_wstring(10 + number++) + L"-";
    const std::wstring name = prefix + character.first + L".xml";
    WriteWideNamedFile(WindowsPath(scratch / "install/template") + L"\\" + name,
                       ParameterXml(ParameterElement("p", "new")));
    WriteWideNamedFile(WindowsPath(scratch / "install/_OLD_template_OLD_") + L"\\" + name,
                       ParameterXml(ParameterElement("p", "old")));
    expected[Utf8(prefix) + (character.second ? "?" : Utf8(character.first)) + ".xml"] = "1";
  }
  const RunOutcome run = Run({Directory()});
  ASSERT_FALSE(run.logLines.empty());
  EXPECT_EQ(run.logLines.back(), "DONE");
  EXPECT_EQ(LoggedResults(scratch / "work/settings_sync.log"), expected);
}

}  // namespace
