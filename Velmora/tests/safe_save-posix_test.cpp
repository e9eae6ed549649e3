// The safe save on POSIX: the file ends up holding either its old bytes or
// the new ones, never anything else, and no temporary file stays behind.
#include "platform/safe_save.h"

#include <csignal>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "test_support.h"

namespace {

mode_t PermissionBits(const std::string& path) {
  struct stat info;
  EXPECT_EQ(stat(path.c_str(), &info), 0);
  return info.st_mode & 07777;
}

TEST(SaveFileSafely, ReplacesTheContentAndKeepsThePermissionBits) {
  ScratchFolder scratch;
  const std::string path = scratch / "a.xml";
  WriteFile(path, "old content that is longer than the new one");
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);

  EXPECT_TRUE(SaveFileSafely(Wide(path), "new"));
  EXPECT_EQ(ReadFile(path), "new");
  EXPECT_EQ(PermissionBits(path), 0640u);
  EXPECT_EQ(FolderEntries(scratch.Path()), std::vector<std::string>{"a.xml"});
}

TEST(SaveFileSafely, ReplacesTheTargetOfASymbolicLinkAndKeepsTheLink) {
  ScratchFolder scratch;
  MakeFolder(scratch / "store");
  MakeFolder(scratch / "template");
  WriteFile(scratch / "store/a.xml", "old");
  ASSERT_EQ(symlink("../store/a.xml", (scratch / "template/a.xml").c_str()), 0);

  EXPECT_TRUE(SaveFileSafely(Wide(scratch / "template/a.xml"), "new"));
  struct stat info;
  ASSERT_EQ(lstat((scratch / "template/a.xml").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(ReadFile(scratch / "store/a.xml"), "new");
  EXPECT_EQ(FolderEntries(scratch / "store"), std::vector<std::string>{"a.xml"});
  EXPECT_EQ(FolderEntries(scratch / "template"), std::vector<std::string>{"a.xml"});
}

TEST(SaveFileSafely, KeepsOwnerAndGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can hand a file to another owner";
  ScratchFolder scratch;
  const std::string path = scratch / "a.xml";
  WriteFile(path, "old");
  ASSERT_EQ(chown(path.c_str(), 12345, 23456), 0);

  EXPECT_TRUE(SaveFileSafely(Wide(path), "new"));
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 12345u);
  EXPECT_EQ(info.st_gid, 23456u);
}

TEST(SaveFileSafely, CreatesAMissingFile) {
  ScratchFolder scratch;
  EXPECT_TRUE(SaveFileSafely(Wide(scratch / "b.xml"), "fresh"));
  EXPECT_EQ(ReadFile(scratch / "b.xml"), "fresh");
  EXPECT_EQ(FolderEntries(scratch.Path()), std::vector<std::string>{"b.xml"});
}

// Root ignores permission bits, so the failing write is forced with a file
// size limit, in a child process so that the limit ends with it.
TEST(SaveFileSafely, AFailedWriteLeavesTheFileByteForByteAndNoTemporaryFile) {
  ScratchFolder scratch;
  const std::string path = scratch / "a.xml";
  const std::string original = "<settings>" + std::string(3000, 'o') + "</settings>\n";
  WriteFile(path, original);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{2048, 2048};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
    const bool saved = SaveFileSafely(Wide(path), std::string(5000, 'n'));
    _exit(saved ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "child ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported success, 3: no limit";

  EXPECT_EQ(ReadFile(path), original);
  EXPECT_EQ(FolderEntries(scratch.Path()), std::vector<std::string>{"a.xml"});
}

}  // namespace
