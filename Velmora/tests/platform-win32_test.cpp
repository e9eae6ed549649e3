// The Windows directory search, existence test, file read, the opening of
// the log and the log's text in the user's code page.
#include "platform/platform.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <windows.h>

#include "path_forms.h"
#include "test_support.h"
#include "windows_files-win32.h"

namespace {

std::vector<std::wstring> Sorted(std::vector<std::wstring> names) {
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ListXmlEntries, MatchesXmlEndingIgnoringCaseEntriesOfAnyKind) {
  ScratchFolder scratch;
  for (const char* name : {"b.xml", "A.XML", "c.Xml", "d.xmlx", "e.txt", "xml", "f.xm"})
    WriteFile(scratch / name, "x");
  MakeFolder(scratch / "folder.xml");
  MakeFolder(scratch / "folder");

  const std::vector<std::wstring> expected = {L"A.XML", L"b.xml", L"c.Xml", L"folder.xml"};
  EXPECT_EQ(Sorted(ListXmlEntries(Wide(scratch.Path()) + L"\\")), expected);
}

// "*.xml" also matches through short (8.3) names: "settings.xmlbak" has a
// short name ending in ".XML". Only long names ending in ".xml" count.
TEST(ListXmlEntries, LongNamesOnlyNotTheirShortNames) {
  ScratchFolder scratch;
  for (const char* name : {"settings.xmlbak", "a.xml_old", "long name.xml"})
    WriteFile(scratch / name, "x");
  EXPECT_EQ(ListXmlEntries(Wide(scratch.Path()) + L"\\"),
            std::vector<std::wstring>{L"long name.xml"});
}

TEST(ListXmlEntries, NamesOutsideTheCodePageComeBackWhole) {
  ScratchFolder scratch;
  const std::wstring name = L"\u03A9\u0436\u4E2D.xml";
  const std::wstring path = Wide(scratch.Path()) + L"\\" + name;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  EXPECT_EQ(ListXmlEntries(Wide(scratch.Path()) + L"\\"), std::vector<std::wstring>{name});
  EXPECT_TRUE(EntryExists(path));
}

TEST(ListXmlEntries, MissingFolderGivesNoNames) {
  ScratchFolder scratch;
  EXPECT_TRUE(ListXmlEntries(Wide(scratch / "missing") + L"\\").empty());
}

TEST(EntryExists, MatchesAnEntryOfAnyKind) {
  ScratchFolder scratch;
  WriteFile(scratch / "a.xml", "x");
  MakeFolder(scratch / "sub.xml");
  EXPECT_TRUE(EntryExists(Wide(scratch / "a.xml")));
  EXPECT_TRUE(EntryExists(Wide(scratch / "sub.xml")));
  EXPECT_FALSE(EntryExists(Wide(scratch / "a.xm")));
  EXPECT_FALSE(EntryExists(Wide(scratch / "missing.xml")));
}

// Run with a German user locale (code page 1252, "." groups by three).
TEST(LogTextInGerman, TheCodePageAndQuestionMarksForTheRest) {
  EXPECT_EQ(LogBytes(L"Gr\u00F6\u00DFe \u20AC"), "Gr\xF6\xDF" "e \x80");
  EXPECT_EQ(LogBytes(L"\u03A9 \u0436 \u4E2D"), "? ? ?");
  // No best fit: a character the code page lacks never turns into another.
  EXPECT_EQ(LogBytes(L"\u0100"), "?");
  EXPECT_EQ(LogBytes(L""), "");
}

TEST(LogTextInGerman, NumbersCarryTheDigitGrouping) {
  const struct {
    long long number;
    const wchar_t* text;
  } cases[] = {{0, L"0"},           {999, L"999"},          {1000, L"1.000"},
               {-1, L"-1"},         {-1234, L"-1.234"},     {1234567, L"1.234.567"},
               {24, L"24"},         {100000, L"100.000"},
               {-9223372036854775807LL - 1, L"-9.223.372.036.854.775.808"}};
  for (const auto& c : cases) EXPECT_EQ(GroupedNumber(c.number), c.text) << c.number;
}

// Writes `text` through OpenSharedForWriting(path); false when it gave no
// file.
bool WriteLog(const std::string& path, const char* text) {
  std::FILE* log = OpenSharedForWriting(Wide(path));
  if (log == nullptr) return false;
  std::fputs(text, log);
  std::fclose(log);
  return true;
}

TEST(OpenSharedForWriting, CreatesOrEmptiesARegularFile) {
  ScratchFolder scratch;
  ASSERT_TRUE(WriteLog(scratch / "settings_sync.log", "first run, a long line\r\n"));
  ASSERT_TRUE(WriteLog(scratch / "settings_sync.log", "second\r\n"));
  EXPECT_EQ(ReadFile(scratch / "settings_sync.log"), "second\r\n");
}

// A log name that is a folder, or a second name (hard link) of another
// file, is not used, and the other file stays byte for byte.
TEST(OpenSharedForWriting, RefusesAFolderAndASecondNameOfAnotherFile) {
  ScratchFolder scratch;
  MakeFolder(scratch / "work");
  MakeFolder(scratch / "work/settings_sync.log");
  EXPECT_FALSE(WriteLog(scratch / "work/settings_sync.log", "x"));

  MakeFolder(scratch / "other");
  WriteFile(scratch / "outside.txt", "not a log");
  ASSERT_TRUE(CreateHardLinkW(Wide(scratch / "other/settings_sync.log").c_str(),
                              Wide(scratch / "outside.txt").c_str(), nullptr));
  EXPECT_FALSE(WriteLog(scratch / "other/settings_sync.log", "x"));
  EXPECT_EQ(ReadFile(scratch / "outside.txt"), "not a log");
}

// A log name that is a link is never followed: the file it names is not
// emptied, nor created when missing. Needs a system that makes symbolic
// links (not Wine).
TEST(OpenSharedForWriting, NeverFollowsALink) {
  ScratchFolder scratch;
  MakeFolder(scratch / "work");
  MakeFolder(scratch / "dangling");
  WriteFile(scratch / "outside.txt", "not a log");
  if (!MakeFileLink(Wide(scratch / "work/settings_sync.log"), Wide(scratch / "outside.txt")) ||
      !MakeFileLink(Wide(scratch / "dangling/settings_sync.log"), Wide(scratch / "created.txt")))
    GTEST_SKIP() << "this system makes no symbolic links";
  EXPECT_FALSE(WriteLog(scratch / "work/settings_sync.log", "x"));
  EXPECT_FALSE(WriteLog(scratch / "dangling/settings_sync.log", "x"));
  EXPECT_EQ(ReadFile(scratch / "outside.txt"), "not a log");
  EXPECT_FALSE(EntryExists(Wide(scratch / "created.txt")));
}

}  // namespace
