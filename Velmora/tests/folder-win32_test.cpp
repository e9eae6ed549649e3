// The Windows folder handles: entries read relative to the folder opened
// once, whatever its path names later, only as regular files within the
// size bound, and links followed only under the link rule.
#include "platform/folder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include "test_support.h"
#include "windows_files-win32.h"

namespace {

EntryStatus Read(const Folder& folder, const std::wstring& name, std::string* bytes) {
  FileIdentity identity;
  return ReadEntry(folder, name, bytes, &identity);
}

TEST(ReadEntry, OnlyARegularFileWithinTheBoundIsRead) {
  ScratchFolder scratch;
  WriteFile(scratch / "a.xml", "<a/>");
  MakeFolder(scratch / "folder.xml");
  // A sparse file past the bound: refused by its size, never read.
  HANDLE large = CreateFileW(WindowsPath(scratch / "large.xml").c_str(), GENERIC_WRITE, 0, nullptr,
                             CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(large, INVALID_HANDLE_VALUE);
  DWORD ignored = 0;
  DeviceIoControl(large, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr);
  LARGE_INTEGER size;
  size.QuadPart = static_cast<LONGLONG>(kMaxTemplateBytes) + 1;
  ASSERT_TRUE(SetFilePointerEx(large, size, nullptr, FILE_BEGIN) && SetEndOfFile(large));
  CloseHandle(large);

  const Folder folder = OpenFolder(WindowsPath(scratch.Path()));
  ASSERT_TRUE(folder.IsOpen());
  const struct {
    const wchar_t* name;
    EntryStatus status;
  } cases[] = {{L"a.xml", EntryStatus::kOk},
               {L"folder.xml", EntryStatus::kNotRegularFile},
               {L"large.xml", EntryStatus::kTooLarge},
               {L"missing.xml", EntryStatus::kMissing}};
  for (const auto& c : cases) {
    std::string bytes;
    EXPECT_EQ(Read(folder, c.name, &bytes), c.status) << Utf8(c.name);
    if (c.status == EntryStatus::kOk) {
      EXPECT_EQ(bytes, "<a/>");
    }
  }
}

// The folder is opened once: renamed away and replaced by another folder
// of the same name, it is still the one listed, read and asked.
TEST(Folder, StaysTheFolderOpenedWhateverItsPathNamesLater) {
  ScratchFolder scratch;
  MakeFolder(scratch / "template");
  WriteFile(scratch / "template/a.xml", "first");
  const Folder folder = OpenFolder(WindowsPath(scratch / "template"));
  ASSERT_TRUE(folder.IsOpen());

  ASSERT_TRUE(MoveFileW(WindowsPath(scratch / "template").c_str(), WindowsPath(scratch / "moved").c_str()));
  MakeFolder(scratch / "template");
  WriteFile(scratch / "template/a.xml", "swapped in");
  WriteFile(scratch / "template/b.xml", "swapped in");

  EXPECT_EQ(ListXmlEntries(folder), std::vector<std::wstring>{L"a.xml"});
  EXPECT_FALSE(EntryExists(folder, L"b.xml"));
  // Windows reads the file of the folder opened. Wine re-opens a file by
  // its path, which now names the other one: its identity is not the one
  // reached, and the read is refused rather than taken from it.
  std::string bytes;
  const EntryStatus status = Read(folder, L"a.xml", &bytes);
  if (status == EntryStatus::kOk) {
    EXPECT_EQ(bytes, "first");
  } else {
    EXPECT_EQ(status, EntryStatus::kUnreadable);
  }
}

TEST(OpenSubfolder, OpensAFolderEntryAndRefusesAFile) {
  ScratchFolder scratch;
  MakeFolder(scratch / "template");
  WriteFile(scratch / "template/a.xml", "x");
  WriteFile(scratch / "file", "x");
  const Folder root = OpenFolder(WindowsPath(scratch.Path()));
  EntryStatus status = EntryStatus::kUnreadable;
  const Folder sub = OpenSubfolder(root, L"template", &status);
  EXPECT_EQ(status, EntryStatus::kOk);
  EXPECT_EQ(ListXmlEntries(sub), std::vector<std::wstring>{L"a.xml"});
  EXPECT_FALSE(OpenSubfolder(root, L"file", &status).IsOpen());
  EXPECT_EQ(status, EntryStatus::kNotRegularFile);
  EXPECT_FALSE(OpenSubfolder(root, L"missing", &status).IsOpen());
  EXPECT_EQ(status, EntryStatus::kMissing);
}

// Links the user running the program made are followed, inside the
// installation or out of it; a link of another account only to a file
// inside. Needs a system that makes symbolic links (not Wine).
TEST(ReadEntry, LinksAreFollowedUnderTheLinkRule) {
  ScratchFolder scratch;
  MakeFolder(scratch / "install");
  WriteFile(scratch / "install/inside.txt", "inside");
  WriteFile(scratch / "outside.txt", "outside");
  if (!MakeFileLink(WindowsPath(scratch / "install/in.xml"), WindowsPath(scratch / "install/inside.txt")) ||
      !MakeFileLink(WindowsPath(scratch / "install/out.xml"), WindowsPath(scratch / "outside.txt")) ||
      !MakeFileLink(WindowsPath(scratch / "install/nowhere.xml"), WindowsPath(scratch / "missing.txt")))
    GTEST_SKIP() << "this system makes no symbolic links";
  const Folder install = OpenFolder(WindowsPath(scratch / "install"));
  std::string bytes;
  ASSERT_EQ(Read(install, L"in.xml", &bytes), EntryStatus::kOk);
  EXPECT_EQ(bytes, "inside");
  ASSERT_EQ(Read(install, L"out.xml", &bytes), EntryStatus::kOk);
  EXPECT_EQ(bytes, "outside");
  EXPECT_EQ(Read(install, L"nowhere.xml", &bytes), EntryStatus::kUnreadable);
  EXPECT_TRUE(EntryExists(install, L"nowhere.xml"));

  // The same links given to another account (Guests): only the one that
  // stays inside is followed.
  const bool givenAway = GiveToGuests(WindowsPath(scratch / "install/in.xml")) &&
                         GiveToGuests(WindowsPath(scratch / "install/out.xml"));
  if (!givenAway) GTEST_SKIP() << "links cannot be given to another account here";
  ASSERT_EQ(Read(install, L"in.xml", &bytes), EntryStatus::kOk);
  EXPECT_EQ(bytes, "inside");
  EXPECT_EQ(Read(install, L"out.xml", &bytes), EntryStatus::kLinkRefused);
}

}  // namespace
