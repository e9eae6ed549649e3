// The POSIX directory search, existence test and file read.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include "path_forms.h"
#include "test_support.h"

namespace {

// The expected names are in byte order: '.' comes before 'A', which comes before lowercase
// letters. ".xml" counts even though it is nothing but the ending. "d.xmlx", "xml" and "f.xm" do
// not end in ".xml".
TEST(ListXmlEntries, MatchesXmlEndingIgnoringCaseEntriesOfAnyKindInNameOrder) {
  ScratchFolder scratch;
  for (const char* name : {"b.xml", "A.XML", "c.Xml", ".xml", "d.xmlx", "e.txt", "xml", "f.xm"})
    WriteFile(scratch / name, "x");
  MakeFolder(scratch / "folder.xml");
  MakeFolder(scratch / "folder");

  const std::vector<std::wstring> expected = {L".xml", L"A.XML", L"b.xml", L"c.Xml",
                                              L"folder.xml"};
  EXPECT_EQ(ListXmlEntries(Wide(scratch.Path() + "/")), expected);
}

// The folder path ends in "/", as ListXmlEntries expects.
TEST(ListXmlEntries, MissingFolderGivesNoNames) {
  ScratchFolder scratch;
  EXPECT_TRUE(ListXmlEntries(Wide(scratch / "missing/")).empty());
}

// "A.xml" differs from the file only in case and is not found. "a.xm" is only a prefix of the name
// and is not found either.
TEST(EntryExists, MatchesTheExactNameOfAnyKindOfEntry) {
  ScratchFolder scratch;
  WriteFile(scratch / "a.xml", "x");
  MakeFolder(scratch / "sub.xml");
  EXPECT_TRUE(EntryExists(Wide(scratch / "a.xml")));
  EXPECT_TRUE(EntryExists(Wide(scratch / "sub.xml")));
  EXPECT_FALSE(EntryExists(Wide(scratch / "A.xml")));
  EXPECT_FALSE(EntryExists(Wide(scratch / "a.xm")));
}

}  // namespace
