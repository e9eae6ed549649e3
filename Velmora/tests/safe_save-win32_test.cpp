// The safe save on Windows: the file ends up holding either its old bytes
// or the new ones, never anything else, its attributes, access rules and
// streams are kept, only the file that was read is replaced, and no
// temporary file stays behind.
#include "platform/safe_save.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include "path_forms.h"
#include "test_support.h"
#include "windows_files-win32.h"

namespace {

TEST(SaveFileSafely, ReplacesTheContentAndKeepsTheAttributes) {
  ScratchFolder scratch;
  const std::string path = scratch / "a.xml";
  WriteFile(path, "old content that is longer than the new one");
  ASSERT_TRUE(SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN));

  EXPECT_TRUE(SaveFileSafely(Wide(path), "new"));
  EXPECT_EQ(ReadFile(path), "new");
  EXPECT_NE(GetFileAttributesW(Wide(path).c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_EQ(FolderEntries(scratch.Path()), std::vector<std::string>{"a.xml"});
}

TEST(SaveFileSafely, CreatesAMissingFile) {
  ScratchFolder scratch;
  EXPECT_TRUE(SaveFileSafely(Wide(scratch / "new.xml"), "fresh"));
  EXPECT_EQ(ReadFile(scratch / "new.xml"), "fresh");
  EXPECT_EQ(FolderEntries(scratch.Path()), std::vector<std::string>{"new.xml"});
}

// Another process holds the template open without sharing it: it cannot
// be replaced, and stays byte for byte as it was.
TEST(SaveFileSafely, ATemplateHeldOpenWithoutSharingStaysAsItWas) {
  ScratchFolder scratch;
  const std::string path = scratch / "a.xml";
  const std::string original = "<settings><doc/></settings>\r\n";
  WriteFile(path, original);
  HANDLE held = CreateFileW(Wide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(SaveFileSafely(Wide(path), "replacement"));
  CloseHandle(held);
  EXPECT_EQ(ReadFile(path), original);
  // No temporary file of ours (".velmora-save-*") is left.
  for (const std::string& name : FolderEntries(scratch.Path()))
    EXPECT_NE(name.rfind(".velmora-save-", 0), 0u) << name;
}

// A read-only template is not replaced behind the user's back.
TEST(SaveFileSafely, AReadOnlyTemplateStaysAsItWas) {
  ScratchFolder scratch;
  const std::string path = scratch / "a.xml";
  WriteFile(path, "old");
  ASSERT_TRUE(SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(SaveFileSafely(Wide(path), "new"));
  SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ReadFile(path), "old");
  EXPECT_EQ(FolderEntries(scratch.Path()), std::vector<std::string>{"a.xml"});
}

}  // namespace

namespace {

bool IsTemporaryName(const std::string& name) { return name.rfind(".velmora-save-", 0) == 0; }

// Another file put in the entry's place between the read and the save is
// not replaced: the save is of the file that was read, or of nothing.
TEST(SaveEntrySafely, AFileSwappedInSinceTheReadIsNotReplaced) {
  ScratchFolder scratch;
  WriteFile(scratch / "a.xml", "read");
  const Folder folder = OpenFolder(WindowsPath(scratch.Path()));
  std::string bytes;
  FileIdentity read;
  ASSERT_EQ(ReadEntry(folder, L"a.xml", &bytes, &read), EntryStatus::kOk);

  WriteFile(scratch / "other", "swapped in");
  ASSERT_TRUE(MoveFileExW(WindowsPath(scratch / "other").c_str(), WindowsPath(scratch / "a.xml").c_str(),
                          MOVEFILE_REPLACE_EXISTING));
  EXPECT_FALSE(SaveEntrySafely(folder, L"a.xml", &read, "saved"));
  EXPECT_EQ(ReadFile(scratch / "a.xml"), "swapped in");
  EXPECT_EQ(FolderEntries(scratch.Path()), std::vector<std::string>{"a.xml"});

  // The file read, still in place, is saved.
  FileIdentity again;
  ASSERT_EQ(ReadEntry(folder, L"a.xml", &bytes, &again), EntryStatus::kOk);
  EXPECT_TRUE(SaveEntrySafely(folder, L"a.xml", &again, "saved"));
  EXPECT_EQ(ReadFile(scratch / "a.xml"), "saved");
}

// Entries that are not regular files are never replaced.
TEST(SaveEntrySafely, AFolderOrAMissingExpectedFileIsNotReplaced) {
  ScratchFolder scratch;
  MakeFolder(scratch / "folder.xml");
  const Folder folder = OpenFolder(WindowsPath(scratch.Path()));
  FileIdentity none;
  EXPECT_FALSE(SaveEntrySafely(folder, L"folder.xml", nullptr, "x"));
  EXPECT_FALSE(SaveEntrySafely(folder, L"gone.xml", &none, "x"));
  EXPECT_EQ(FolderEntries(scratch.Path()), std::vector<std::string>{"folder.xml"});
}

// The part `what` of the file's security descriptor as SDDL.
std::wstring DescriptorText(const std::string& path, SECURITY_INFORMATION what) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoW(WindowsPath(path).c_str(), SE_FILE_OBJECT, what, nullptr, nullptr, nullptr,
                            nullptr, &descriptor) != ERROR_SUCCESS)
    return L"(unreadable)";
  LPWSTR text = nullptr;
  ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1, what, &text, nullptr);
  const std::wstring sddl = text != nullptr ? text : L"(none)";
  LocalFree(text);
  LocalFree(descriptor);
  return sddl;
}

std::wstring DaclText(const std::string& path) { return DescriptorText(path, DACL_SECURITY_INFORMATION); }

std::wstring LabelText(const std::string& path) { return DescriptorText(path, LABEL_SECURITY_INFORMATION); }

// The SID of the user running the test, as text.
std::wstring UserSid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return L"";
  unsigned char buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
  DWORD size = 0;
  std::wstring sid;
  LPWSTR text = nullptr;
  if (GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size) &&
      ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, &text))
    sid = text;
  LocalFree(text);
  CloseHandle(token);
  return sid;
}

// The template's own access rules, not those a new file in the folder
// would get: everyone may change it. (Wine keeps a
// DACL as the file's permission bits; the check holds there too.)
TEST(SaveEntrySafely, KeepsTheAccessRules) {
  ScratchFolder scratch;
  WriteFile(scratch / "a.xml", "old");
  WriteFile(scratch / "fresh.xml", "a file as the folder gives it");
  const std::wstring everyoneMayChange = L"D:P(A;;FA;;;SY)(A;;FA;;;" + UserSid() + L")(A;;FA;;;WD)";
  PSECURITY_DESCRIPTOR rules = nullptr;
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(everyoneMayChange.c_str(), SDDL_REVISION_1,
                                                                   &rules, nullptr));
  BOOL present = FALSE;
  BOOL defaulted = FALSE;
  PACL dacl = nullptr;
  GetSecurityDescriptorDacl(rules, &present, &dacl, &defaulted);
  std::wstring path = WindowsPath(scratch / "a.xml");
  ASSERT_EQ(SetNamedSecurityInfoW(&path[0], SE_FILE_OBJECT,
                                  DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                                  nullptr, dacl, nullptr),
            static_cast<DWORD>(ERROR_SUCCESS));
  LocalFree(rules);
  const std::wstring before = DaclText(scratch / "a.xml");
  ASSERT_NE(before, DaclText(scratch / "fresh.xml"));

  EXPECT_TRUE(SaveFileSafely(Wide(scratch / "a.xml"), "new"));
  EXPECT_EQ(ReadFile(scratch / "a.xml"), "new");
  EXPECT_EQ(DaclText(scratch / "a.xml"), before);
}

// The template's owner goes with it, though another account owns it (an
// administrator's run gives the new file away). Needs an administrator on
// Windows: Wine keeps no owner.
TEST(SaveEntrySafely, KeepsTheOwner) {
  ScratchFolder scratch;
  WriteFile(scratch / "a.xml", "old");
  if (!GiveToGuests(WindowsPath(scratch / "a.xml"))) GTEST_SKIP() << "no file can be given away here";
  EXPECT_TRUE(SaveFileSafely(Wide(scratch / "a.xml"), "new"));
  EXPECT_EQ(ReadFile(scratch / "a.xml"), "new");
  EXPECT_EQ(OwnerOf(WindowsPath(scratch / "a.xml")), L"S-1-5-32-546");
}

// A low integrity label (no write up from low processes) stays on the
// template. Wine keeps no labels: skipped there.
TEST(SaveEntrySafely, KeepsTheIntegrityLabel) {
  ScratchFolder scratch;
  WriteFile(scratch / "a.xml", "old");
  PSECURITY_DESCRIPTOR low = nullptr;
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"S:(ML;;NW;;;LW)", SDDL_REVISION_1, &low,
                                                                   nullptr));
  BOOL present = FALSE;
  BOOL defaulted = FALSE;
  PACL label = nullptr;
  GetSecurityDescriptorSacl(low, &present, &label, &defaulted);
  std::wstring path = WindowsPath(scratch / "a.xml");
  const bool labelled = SetNamedSecurityInfoW(&path[0], SE_FILE_OBJECT, LABEL_SECURITY_INFORMATION, nullptr,
                                              nullptr, nullptr, label) == ERROR_SUCCESS;
  LocalFree(low);
  const std::wstring before = LabelText(scratch / "a.xml");
  if (!labelled || before.find(L"LW") == std::wstring::npos) GTEST_SKIP() << "no integrity labels here";
  EXPECT_TRUE(SaveFileSafely(Wide(scratch / "a.xml"), "new"));
  EXPECT_EQ(ReadFile(scratch / "a.xml"), "new");
  EXPECT_EQ(LabelText(scratch / "a.xml"), before);
}

// Alternate data streams (such as the Zone.Identifier of a downloaded
// file) go with the template. Wine has no streams: it makes a file
// "a.xml:extra" beside it, and the test is skipped.
TEST(SaveEntrySafely, KeepsTheAlternateDataStreams) {
  ScratchFolder scratch;
  WriteFile(scratch / "a.xml", "old");
  HANDLE stream = CreateFileW(WindowsPath(scratch / "a.xml:extra").c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(stream, INVALID_HANDLE_VALUE);
  DWORD wrote = 0;
  WriteFile(stream, "stream bytes", 12, &wrote, nullptr);
  CloseHandle(stream);
  if (FolderEntries(scratch.Path()) != std::vector<std::string>{"a.xml"})
    GTEST_SKIP() << "this file system keeps no alternate data streams";

  EXPECT_TRUE(SaveFileSafely(Wide(scratch / "a.xml"), "new"));
  EXPECT_EQ(ReadFile(scratch / "a.xml"), "new");
  EXPECT_EQ(ReadFile(scratch / "a.xml:extra"), "stream bytes");
  EXPECT_EQ(FolderEntries(scratch.Path()), std::vector<std::string>{"a.xml"});
}

// A link refused by the link rule is never saved through; the file it
// leads to is untouched. Needs a system that makes symbolic links (not
// Wine); a link of the user running the program is followed and the file
// it leads to replaced, the link staying a link.
TEST(SaveEntrySafely, ALinkOfTheUserIsSavedThroughAndStaysALink) {
  ScratchFolder scratch;
  MakeFolder(scratch / "install");
  WriteFile(scratch / "outside.txt", "outside");
  if (!MakeFileLink(WindowsPath(scratch / "install/a.xml"), WindowsPath(scratch / "outside.txt")))
    GTEST_SKIP() << "this system makes no symbolic links";
  EXPECT_TRUE(SaveFileSafely(Wide(scratch / "install/a.xml"), "saved"));
  EXPECT_EQ(ReadFile(scratch / "outside.txt"), "saved");
  EXPECT_NE(GetFileAttributesW(WindowsPath(scratch / "install/a.xml").c_str()) & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
  for (const std::string& name : FolderEntries(scratch.Path())) EXPECT_FALSE(IsTemporaryName(name)) << name;
}

}  // namespace
