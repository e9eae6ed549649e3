// Velmora run as root over an installation whose template folders and
// working folder the user "nobody" may write, with what that user can put
// there: links to root-only files and folders, a link swapped in between
// the read and the save (by the test, and raced with inotify against the
// running program), a link as the log, names that would forge log lines,
// a FIFO, a 64 GiB sparse template, an entity-reference bomb, and a
// template with an ACL and extended attributes. Afterwards the files
// outside the installation are byte for byte as they were, no secret
// reached a template, the log holds only its own lines, every other pair
// was synced and the run ended with DONE. The entries are made by a child
// process that has become nobody; the tests need root.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "platform/folder.h"
#include "program_runner.h"
#include "sync/parameter_sync.h"
#include "test_support.h"

namespace {

const uid_t kNobody = 65534;
const char kControlName[] = "x\ncd;touch PWNED;#\n.xml";

std::string Parameter(const std::string& value) {
  return ParameterXml("<parameter name=\"a\" value=\"" + value + "\"/>");
}

// Runs `work` in a child process as nobody; true when it answered true.
bool AsNobody(const std::function<bool()>& work) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    _exit(work() ? 0 : 1);
  }
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A file written by the calling process (no test assertion: also for the
// child).
bool Put(const std::string& path, const std::string& bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) return false;
  const bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  return close(fd) == 0 && ok;
}

std::map<std::string, std::string> ExtendedAttributes(const std::string& path) {
  std::map<std::string, std::string> attributes;
  std::vector<char> names(65536);
  const ssize_t size = listxattr(path.c_str(), names.data(), names.size());
  for (ssize_t at = 0; at < size; at += static_cast<ssize_t>(std::string(&names[at]).size()) + 1) {
    const std::string name = &names[at];
    std::vector<char> value(65536);
    const ssize_t got = getxattr(path.c_str(), name.c_str(), value.data(), value.size());
    if (got >= 0) attributes[name] = std::string(value.data(), static_cast<std::size_t>(got));
  }
  return attributes;
}

class LessTrustedUser : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0)
      GTEST_SKIP() << "the attacks need root to run Velmora and nobody to mount them";
    data = scratch / "data";
    outside = scratch / "outside";
    for (const std::string& folder : {data, outside, data + "/template",
                                      data + "/_OLD_template_OLD_", scratch / "work"})
      MakeFolder(folder);
    for (const std::string& folder : {data + "/template", data + "/_OLD_template_OLD_",
                                      scratch / "work"})
      ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
    WriteFile(outside + "/shadow.xml", Parameter("root-only"));
    ASSERT_EQ(chmod((outside + "/shadow.xml").c_str(), 0640), 0);
    WriteFile(outside + "/secret.xml", Parameter("SECRET-VALUE"));
    ASSERT_EQ(chmod((outside + "/secret.xml").c_str(), 0600), 0);
    WriteFile(outside + "/log.txt", "ROOT-DATA");
    outsideBefore = OutsideFiles();
  }

  std::map<std::string, std::string> OutsideFiles() {
    std::map<std::string, std::string> files;
    for (const std::string& name : FolderEntries(outside))
      files[name] = ReadFile(outside + "/" + name);
    return files;
  }

  std::string New(const std::string& name) const { return data + "/template/" + name; }
  std::string Old(const std::string& name) const { return data + "/_OLD_template_OLD_/" + name; }

  ScratchFolder scratch;
  std::string data, outside;
  std::map<std::string, std::string> outsideBefore;
};

TEST_F(LessTrustedUser, NoAttackReachesOutsideTheInstallationAndTheRunEnds) {
  const std::string acl = LinuxAccessAcl();
  ASSERT_TRUE(AsNobody([&] {
    const std::string moved = Parameter("attacker");
    return symlink((outside + "/shadow.xml").c_str(), New("x.xml").c_str()) == 0 &&
           Put(Old("x.xml"), moved) &&
           Put(New(kControlName), Parameter("2")) && Put(Old(kControlName), Parameter("1")) &&
           Put(New("b.xml"), Parameter("public")) &&
           symlink((outside + "/secret.xml").c_str(), Old("b.xml").c_str()) == 0 &&
           mkfifo(New("c.xml").c_str(), 0666) == 0 && Put(Old("c.xml"), Parameter("1")) &&
           Put(New("d.xml"), Parameter("2")) &&
           truncate(New("d.xml").c_str(), off_t{64} << 30) == 0 &&
           Put(Old("d.xml"), Parameter("1")) &&
           Put(New("e.xml"), Parameter("2")) && Put(Old("e.xml"), NestedEntityReferences(60000)) &&
           Put(New("f.xml"), Parameter("2")) && Put(Old("f.xml"), Parameter("1")) &&
           setxattr(New("f.xml").c_str(), "system.posix_acl_access", acl.data(), acl.size(),
                    0) == 0 &&
           setxattr(New("f.xml").c_str(), "user.origin", "vendor", 6, 0) == 0 &&
           Put(New("z.xml"), Parameter("2")) && Put(Old("z.xml"), Parameter("1"));
  }));
  const std::map<std::string, std::string> rightsBefore = ExtendedAttributes(New("f.xml"));
  ASSERT_EQ(rightsBefore.count("system.posix_acl_access"), 1u);
  ASSERT_EQ(rightsBefore.count("user.origin"), 1u);

  ProgramRun run;
  run.arguments = {data};
  run.workFolder = scratch / "work";
  const ProgramOutcome outcome = RunProgram(run);
  ASSERT_TRUE(outcome.ExitedWithZero()) << outcome.failure;

  EXPECT_EQ(OutsideFiles(), outsideBefore);
  for (const std::string& name : FolderEntries(data + "/template")) {
    struct stat info;
    if (lstat(New(name).c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size < 1 << 20) {
      EXPECT_EQ(ReadFile(New(name)).find("SECRET-VALUE"), std::string::npos) << name;
    }
  }

  const std::vector<std::string> lines = LogLines(ReadFile(run.workFolder + "/settings_sync.log"));
  ASSERT_EQ(lines.size(), 7u + 8u + 1u);
  EXPECT_EQ(lines.back(), "DONE");
  const auto line = [](const std::string& name, const std::string& result) {
    return std::string(35 - name.size(), ' ') + name + "  :  " + result;
  };
  // In byte order of the real names: "x\n..." before "x.xml".
  const std::vector<std::string> expected = {
      line("b.xml", "LINK REFUSED"), line("c.xml", "-1"), line("d.xml", "-1"),
      line("e.xml", "0"),            line("f.xml", "1"),  line("x?cd;touch PWNED;#?.xml", "1"),
      line("x.xml", "LINK REFUSED"), line("z.xml", "1"),
  };
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 7, lines.end() - 1), expected);

  EXPECT_NE(ReadFile(New("z.xml")).find("value=\"1\""), std::string::npos);
  EXPECT_EQ(ExtendedAttributes(New("f.xml")), rightsBefore);
  struct stat info;
  ASSERT_EQ(lstat(New("f.xml").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, kNobody);
}

// The log in the working folder as a link that nobody placed, to an
// existing root file and to a file that does not exist: neither is
// touched or made, the run says so on standard error and still syncs.
TEST_F(LessTrustedUser, ALinkAsTheLogIsNotFollowed) {
  ASSERT_TRUE(AsNobody([&] {
    return Put(New("z.xml"), Parameter("2")) && Put(Old("z.xml"), Parameter("1"));
  }));
  for (const std::string& target : {outside + "/log.txt", outside + "/made-by-the-log.txt"}) {
    SCOPED_TRACE(target);
    const std::string work = scratch / "work";
    unlink((work + "/settings_sync.log").c_str());
    ASSERT_TRUE(AsNobody([&] {
      return symlink(target.c_str(), (work + "/settings_sync.log").c_str()) == 0;
    }));
    ProgramRun run;
    run.arguments = {data};
    run.workFolder = work;
    const ProgramOutcome outcome = RunProgram(run);
    ASSERT_TRUE(outcome.ExitedWithZero()) << outcome.failure;
    EXPECT_NE(outcome.standardError.find("no log is written"), std::string::npos);
    EXPECT_EQ(OutsideFiles(), outsideBefore);
    struct stat info;
    ASSERT_EQ(lstat((work + "/settings_sync.log").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
  }
  EXPECT_NE(ReadFile(New("z.xml")).find("value=\"1\""), std::string::npos);
}

// An installation folder nobody may write too: nobody replaces the two
// template folders by links to folders outside. The old one's secrets are
// never read, the outside templates never written.
TEST_F(LessTrustedUser, TemplateFoldersThatAreForeignLinksAreRefused) {
  ASSERT_EQ(chown(data.c_str(), kNobody, kNobody), 0);
  const std::string elsewhere = scratch / "elsewhere";
  const std::string oldFolder = data + "/_OLD_template_OLD_", newFolder = data + "/template";
  MakeFolder(elsewhere);
  MakeFolder(elsewhere + "/old");
  MakeFolder(elsewhere + "/new");
  WriteFile(elsewhere + "/old/z.xml", Parameter("SECRET-VALUE"));
  WriteFile(elsewhere + "/new/y.xml", Parameter("root-only"));
  WriteFile(Old("y.xml"), Parameter("attacker"));
  ASSERT_TRUE(AsNobody([&] {
    return Put(New("z.xml"), Parameter("public")) &&
           rename(oldFolder.c_str(), (data + "/old-moved").c_str()) == 0 &&
           symlink((elsewhere + "/old").c_str(), oldFolder.c_str()) == 0;
  }));

  ProgramRun run;
  run.arguments = {data};
  run.workFolder = scratch / "work";
  ProgramOutcome outcome = RunProgram(run);
  ASSERT_TRUE(outcome.ExitedWithZero()) << outcome.failure;
  EXPECT_EQ(LoggedResults(run.workFolder + "/settings_sync.log"),
            (std::map<std::string, std::string>{{"z.xml", "LINK REFUSED"}}));
  EXPECT_EQ(ReadFile(New("z.xml")), Parameter("public"));

  ASSERT_TRUE(AsNobody([&] {
    return rename(oldFolder.c_str(), (data + "/old-link").c_str()) == 0 &&
           rename((data + "/old-moved").c_str(), oldFolder.c_str()) == 0 &&
           rename(newFolder.c_str(), (data + "/new-moved").c_str()) == 0 &&
           symlink((elsewhere + "/new").c_str(), newFolder.c_str()) == 0;
  }));
  outcome = RunProgram(run);
  ASSERT_TRUE(outcome.ExitedWithZero()) << outcome.failure;
  EXPECT_TRUE(LoggedResults(run.workFolder + "/settings_sync.log").empty());
  EXPECT_NE(outcome.standardError.find("not followed"), std::string::npos);
  EXPECT_EQ(ReadFile(elsewhere + "/new/y.xml"), Parameter("root-only"));
  EXPECT_EQ(ReadFile(elsewhere + "/old/z.xml"), Parameter("SECRET-VALUE"));
}

// The template is swapped for something else between its read and its
// save, as a race would: the save fails and writes nothing anywhere.
TEST_F(LessTrustedUser, AnEntrySwappedBetweenReadAndSaveIsNotReplaced) {
  struct Swap {
    const char* what;
    std::function<bool(const std::string& entry)> make;
  };
  const std::vector<Swap> swaps = {
      {"a link to a root-only file",
       [&](const std::string& entry) {
         return symlink((outside + "/shadow.xml").c_str(), entry.c_str()) == 0;
       }},
      {"another regular file",
       [&](const std::string& entry) { return Put(entry, Parameter("other")); }},
  };
  for (const Swap& swap : swaps) {
    SCOPED_TRACE(swap.what);
    unlink(New("r.xml").c_str());
    unlink(Old("r.xml").c_str());
    unlink(New("r.xml.read").c_str());
    ASSERT_TRUE(AsNobody([&] {
      return Put(New("r.xml"), Parameter("2")) && Put(Old("r.xml"), Parameter("1"));
    }));
    const Folder installation = OpenFolder(Wide(data));
    const Folder newFolder = OpenSubfolder(installation, L"template");
    const Folder oldFolder = OpenSubfolder(installation, L"_OLD_template_OLD_");
    ParameterSync sync(oldFolder, newFolder, L"r.xml");
    ASSERT_TRUE(AsNobody([&] {
      return rename(New("r.xml").c_str(), New("r.xml.read").c_str()) == 0 &&
             swap.make(New("r.xml"));
    }));
    const std::string swappedIn = ReadFile(New("r.xml"));

    EXPECT_EQ(sync.Sync(), 1);
    EXPECT_TRUE(sync.SaveFailed());
    EXPECT_EQ(OutsideFiles(), outsideBefore);
    EXPECT_EQ(ReadFile(New("r.xml")), swappedIn);
    EXPECT_EQ(ReadFile(New("r.xml.read")), Parameter("2"));
  }
}

// The same swap against the running program, as an attacker would make
// it: nobody waits with inotify for the run to finish reading the template
// (a large one, so that parsing it leaves time) and then puts a link to a
// root-only file in its place. Whether the swap comes before the save
// (SAVE FAILED) or after it (1), the file outside stays as it was.
TEST_F(LessTrustedUser, ASwapRacedWithTheRunningProgramReachesNothingOutside) {
  const std::string junk(1000000, 'j');
  ASSERT_TRUE(AsNobody([&] {
    return Put(New("r.xml"), ParameterXml("<parameter name=\"a\" value=\"2\" junk=\"" + junk +
                                          "\"/>")) &&
           Put(Old("r.xml"), Parameter("ATTACKER"));
  }));
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t attacker = fork();
  ASSERT_GE(attacker, 0);
  if (attacker == 0) {
    close(ready[0]);
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    const int watch = inotify_init1(IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, (data + "/template").c_str(), IN_CLOSE_NOWRITE) < 0)
      _exit(3);
    if (write(ready[1], "r", 1) != 1) _exit(4);
    alignas(inotify_event) char events[4096];
    for (;;) {
      const ssize_t got = read(watch, events, sizeof events);
      if (got <= 0) _exit(5);
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        if (event->len > 0 && std::string(event->name) == "r.xml") {
          const std::string target = outside + "/shadow.xml";
          const bool swapped = rename(New("r.xml").c_str(), New("r.read").c_str()) == 0 &&
                               symlink(target.c_str(), New("r.xml").c_str()) == 0;
          _exit(swapped ? 0 : 6);
        }
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  }
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);

  ProgramRun run;
  run.arguments = {data};
  run.workFolder = scratch / "work";
  const ProgramOutcome outcome = RunProgram(run);
  int status = 0;
  ASSERT_TRUE(WaitWithin(attacker, 60, &status));
  ASSERT_TRUE(outcome.ExitedWithZero()) << outcome.failure;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::string result = LoggedResults(run.workFolder + "/settings_sync.log")["r.xml"];
  EXPECT_TRUE(result == "SAVE FAILED" || result == "1") << result;
  EXPECT_EQ(OutsideFiles(), outsideBefore);
}

}  // namespace
