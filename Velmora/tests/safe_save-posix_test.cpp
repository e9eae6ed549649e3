// The safe save on POSIX: the file ends up holding either its old bytes or
// the new ones, never anything else, and no temporary file stays behind.
#include "platform/safe_save.h"

#include <csignal>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "path_forms.h"
#include "test_support.h"

namespace {

// Keeps the permission, setuid, setgid and sticky bits and drops the file type bits.
mode_t PermissionBits(const std::string& path) {
  struct stat info;
  EXPECT_EQ(stat(path.c_str(), &info), 0);
  return info.st_mode & 07777;
}

TEST(SaveFileSafely, ReplacesTheContentAndKeepsThePermissionBits) {
  ScratchFolder scratch;
  const std::string path = scratch / "a.xml";
  // The old content is longer than the new, so a save that overwrote in place without truncating
  // would leave a tail behind "new".
  WriteFile(path, "old content that is longer than the new one");
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);

  EXPECT_TRUE(SaveFileSafely(Wide(path), "new"));
  EXPECT_EQ(ReadFile(path), "new");
  EXPECT_EQ(PermissionBits(path), 0640u);
  // a.xml as the only entry shows that no temporary file is left in the folder.
  EXPECT_EQ(FolderEntries(scratch.Path()), std::vector<std::string>{"a.xml"});
}

TEST(SaveFileSafely, ReplacesTheTargetOfASymbolicLinkAndKeepsTheLink) {
  ScratchFolder scratch;
  MakeFolder(scratch / "store");
  MakeFolder(scratch / "template");
  WriteFile(scratch / "store/a.xml", "old");
  // The link is relative to its own folder, so it resolves to store/a.xml.
  ASSERT_EQ(symlink("../store/a.xml", (scratch / "template/a.xml").c_str()), 0);

  EXPECT_TRUE(SaveFileSafely(Wide(scratch / "template/a.xml"), "new"));
  struct stat info;
  // lstat examines the link itself, so a save that put a regular file in the link's place would
  // fail here.
  ASSERT_EQ(lstat((scratch / "template/a.xml").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(ReadFile(scratch / "store/a.xml"), "new");
  // Neither folder holds a temporary file afterwards.
  EXPECT_EQ(FolderEntries(scratch / "store"), std::vector<std::string>{"a.xml"});
  EXPECT_EQ(FolderEntries(scratch / "template"), std::vector<std::string>{"a.xml"});
}

TEST(SaveFileSafely, KeepsOwnerAndGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can hand a file to another owner";
  ScratchFolder scratch;
  const std::string path = scratch / "a.xml";
  WriteFile(path, "old");
  // The owner and group differ from root's, so a file newly created by root would not match them.
  ASSERT_EQ(chown(path.c_str(), 12345, 23456), 0);

  EXPECT_TRUE(SaveFileSafely(Wide(path), "new"));
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 12345u);
  EXPECT_EQ(info.st_gid, 23456u);
}

std::string Attribute(const std::string& path, const char* name) {
  char value[256];
  // A missing attribute, any error, or a value longer than 256 bytes (ERANGE) all give "(none)".
  const ssize_t got = getxattr(path.c_str(), name, value, sizeof value);
  return got < 0 ? std::string("(none)") : std::string(value, static_cast<std::size_t>(got));
}

TEST(SaveFileSafely, KeepsTheAclAndTheExtendedAttributes) {
  ScratchFolder scratch;
  const std::string path = scratch / "a.xml";
  WriteFile(path, "old");
  const std::string acl = LinuxAccessAcl();
  // This assertion fails on a file system that does not support POSIX ACLs.
  ASSERT_EQ(setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0), 0);
  ASSERT_EQ(setxattr(path.c_str(), "user.origin", "vendor", 6, 0), 0);
  const std::string aclBefore = Attribute(path, "system.posix_acl_access");
  // The mode is read after the ACL is set, since setting an access ACL changes the group
  // permission bits.
  const mode_t modeBefore = PermissionBits(path);

  EXPECT_TRUE(SaveFileSafely(Wide(path), "new"));
  EXPECT_EQ(ReadFile(path), "new");
  EXPECT_EQ(Attribute(path, "system.posix_acl_access"), aclBefore);
  EXPECT_EQ(Attribute(path, "user.origin"), "vendor");
  EXPECT_EQ(PermissionBits(path), modeBefore);
}

// A folder whose default ACL would give every new file an ACL: the saved
// template keeps having none, with its own permission bits.
TEST(SaveFileSafely, GivesTheTemplateNoRightsItDidNotHave) {
  ScratchFolder scratch;
  const std::string path = scratch / "a.xml";
  WriteFile(path, "old");
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  const std::string acl = LinuxAccessAcl();
  // The default ACL is set on the scratch folder itself, so any file newly created there, a
  // temporary one included, inherits an access ACL.
  ASSERT_EQ(setxattr(scratch.Path().c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0),
            0);

  EXPECT_TRUE(SaveFileSafely(Wide(path), "new"));
  EXPECT_EQ(ReadFile(path), "new");
  // "(none)" shows that the saved file carries no access ACL.
  EXPECT_EQ(Attribute(path, "system.posix_acl_access"), "(none)");
  EXPECT_EQ(PermissionBits(path), 0600u);
}

// A file capability, which only a privileged process may set, on a
// template that nobody owns: nobody's save cannot carry it over, so it
// leaves the template as it is.
TEST(SaveFileSafely, ATemplateWhoseRightsCannotBeCarriedOverStaysAsItWas) {
  if (geteuid() != 0) GTEST_SKIP() << "setting a file capability needs root";
  ScratchFolder scratch;
  const std::string folder = scratch / "template", path = folder + "/a.xml";
  MakeFolder(folder);
  WriteFile(path, "old");
  // The folder and the file both belong to nobody, so nobody may create a temporary file beside
  // the template.
  ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
  ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
  const unsigned char capability[20] = {0x01, 0, 0, 0x02, 0, 0x04};  // v2, effective, bind service
  ASSERT_EQ(setxattr(path.c_str(), "security.capability", capability, sizeof capability, 0), 0);

  // Only the child becomes nobody; the test process stays root for the checks after it.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    // The child exits with 0 when the save reports failure, which is the expected outcome.
    _exit(SaveFileSafely(Wide(path), "new") ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported success, 3: cannot become nobody";
  // The content, the capability and the folder's entries must all be as they were before the save.
  EXPECT_EQ(ReadFile(path), "old");
  EXPECT_EQ(Attribute(path, "security.capability"),
            std::string(reinterpret_cast<const char*>(capability), sizeof capability));
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"a.xml"});
}

TEST(SaveFileSafely, CreatesAMissingFile) {
  ScratchFolder scratch;
  EXPECT_TRUE(SaveFileSafely(Wide(scratch / "b.xml"), "fresh"));
  EXPECT_EQ(ReadFile(scratch / "b.xml"), "fresh");
  // The missing file is created without a temporary file left beside it.
  EXPECT_EQ(FolderEntries(scratch.Path()), std::vector<std::string>{"b.xml"});
}

// Root ignores permission bits, so the failing write is forced with a file
// size limit, in a child process so that the limit ends with it.
TEST(SaveFileSafely, AFailedWriteLeavesTheFileByteForByteAndNoTemporaryFile) {
  ScratchFolder scratch;
  const std::string path = scratch / "a.xml";
  // The original (3022 bytes) and the 5000 new bytes both exceed the 2048-byte limit, so writing
  // the new content must fail partway.
  const std::string original = "<settings>" + std::string(3000, 'o') + "</settings>\n";
  WriteFile(path, original);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Without this the child would die of SIGXFSZ, and the WIFEXITED check below would fail.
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
