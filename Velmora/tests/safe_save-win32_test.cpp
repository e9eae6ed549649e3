// The safe save on Windows: the file ends up holding either its old bytes
// or the new ones, never anything else, its attributes are kept, and no
// temporary file stays behind.
#include "platform/safe_save.h"

#include <gtest/gtest.h>

#include <windows.h>

#include "test_support.h"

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
