// The file read of the platform layer and the safe save, alike on every
// system; platform-posix_test.cpp, platform-win32_test.cpp and the
// safe_save-*_test.cpp files hold what differs.
#include "platform/platform.h"
#include "platform/safe_save.h"

#include <gtest/gtest.h>

#include "path_forms.h"
#include "test_support.h"

namespace {

TEST(ReadWholeFile, ReadsRegularFilesOnly) {
  ScratchFolder scratch;
  const std::string content("two\0bytes\r\n", 11);
  WriteFile(scratch / "a.xml", content);
  MakeFolder(scratch / "sub.xml");
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(Wide(scratch / "a.xml"), &bytes));
  EXPECT_EQ(bytes, content);
  EXPECT_FALSE(ReadWholeFile(Wide(scratch / "sub.xml"), &bytes));
  EXPECT_FALSE(ReadWholeFile(Wide(scratch / "missing.xml"), &bytes));
}

TEST(SaveFileSafely, FailsWithoutTraceWhenTheTargetCannotBeReplaced) {
  ScratchFolder scratch;
  MakeFolder(scratch / "sub.xml");
  WriteFile(scratch / "sub.xml/keep", "k");
  EXPECT_FALSE(SaveFileSafely(Wide(scratch / "sub.xml"), "x"));
  EXPECT_EQ(FolderEntries(scratch.Path()), std::vector<std::string>{"sub.xml"});
  EXPECT_EQ(ReadFile(scratch / "sub.xml/keep"), "k");

  EXPECT_FALSE(SaveFileSafely(Wide(scratch / "missing/a.xml"), "x"));
}

}  // namespace
