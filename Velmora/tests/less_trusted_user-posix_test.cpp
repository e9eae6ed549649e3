// Velmora run as root over an installation whose template folders and
// working folder the user "nobody" may write, with what that user can put
// there: links to root-only files and folders (outside the installation
// and inside it), second names of root's files, a link swapped in between
// the read and the save (by the test, and raced with inotify against the
// running program), a link swapped in at the very rename (a tight loop),
// the template folder moved out of the installation at the first save, a
// link as the log and a log nobody made, names that would forge log lines
// or steer a terminal, a FIFO, a 64 GiB sparse template, an
// entity-reference bomb, and a template with an ACL and extended
// attributes. Afterwards the files outside the installation, and root's
// files inside it, are byte for byte as they were, no secret reached a
// template, nothing was saved outside, the log is root's and holds only its
// own lines, every other pair was synced and the run ended with DONE. The
// entries are made by a child process that has become nobody; the tests
// need root.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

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

// A template whose one parameter "a" has `value`.
std::string OneValueTemplate(const std::string& value) {
  return ParameterXml(ParameterElement("a", value));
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

// Starts an attacker: a child running as nobody that watches `folder` with
// inotify for `events` and calls `onEvent` with the name of each event
// (empty for the folder itself) until it answers an exit status (-1: keep
// watching). Returns once the watch is in place, or -1 when no attacker
// could be started.
pid_t StartWatchingAttacker(const std::string& folder, uint32_t events,
                            const std::function<int(const std::string& name)>& onEvent) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t attacker = fork();
  if (attacker == 0) {
    close(ready[0]);
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    const int watch = inotify_init1(IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, folder.c_str(), events) < 0) _exit(3);
    if (write(ready[1], "r", 1) != 1) _exit(4);
    alignas(inotify_event) char buffer[4096];
    for (;;) {
      const ssize_t got = read(watch, buffer, sizeof buffer);
      if (got <= 0) _exit(5);
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        const int status = onEvent(event->len > 0 ? std::string(event->name) : std::string());
        if (status >= 0) _exit(status);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  }
  close(ready[1]);
  char byte = 0;
  const bool watching = attacker > 0 && read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  if (attacker > 0 && !watching) {
    kill(attacker, SIGKILL);
    waitpid(attacker, nullptr, 0);
  }
  return watching ? attacker : -1;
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
    WriteFile(outside + "/shadow.xml", OneValueTemplate("root-only"));
    ASSERT_EQ(chmod((outside + "/shadow.xml").c_str(), 0640), 0);
    WriteFile(outside + "/secret.xml", OneValueTemplate("SECRET-VALUE"));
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
    const std::string moved = OneValueTemplate("attacker");
    return symlink((outside + "/shadow.xml").c_str(), New("x.xml").c_str()) == 0 &&
           Put(Old("x.xml"), moved) &&
           Put(New(kControlName), OneValueTemplate("2")) &&
           Put(Old(kControlName), OneValueTemplate("1")) &&
           Put(New("b.xml"), OneValueTemplate("public")) &&
           symlink((outside + "/secret.xml").c_str(), Old("b.xml").c_str()) == 0 &&
           mkfifo(New("c.xml").c_str(), 0666) == 0 && Put(Old("c.xml"), OneValueTemplate("1")) &&
           Put(New("d.xml"), OneValueTemplate("2")) &&
           truncate(New("d.xml").c_str(), off_t{64} << 30) == 0 &&
           Put(Old("d.xml"), OneValueTemplate("1")) &&
           Put(New("e.xml"), OneValueTemplate("2")) &&
           Put(Old("e.xml"), NestedEntityReferences(60000)) &&
           Put(New("f.xml"), OneValueTemplate("2")) && Put(Old("f.xml"), OneValueTemplate("1")) &&
           setxattr(New("f.xml").c_str(), "system.posix_acl_access", acl.data(), acl.size(),
                    0) == 0 &&
           setxattr(New("f.xml").c_str(), "user.origin", "vendor", 6, 0) == 0 &&
           Put(New("z.xml"), OneValueTemplate("2")) && Put(Old("z.xml"), OneValueTemplate("1"));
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
    return Put(New("z.xml"), OneValueTemplate("2")) && Put(Old("z.xml"), OneValueTemplate("1"));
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
  WriteFile(elsewhere + "/old/z.xml", OneValueTemplate("SECRET-VALUE"));
  WriteFile(elsewhere + "/new/y.xml", OneValueTemplate("root-only"));
  WriteFile(Old("y.xml"), OneValueTemplate("attacker"));
  ASSERT_TRUE(AsNobody([&] {
    return Put(New("z.xml"), OneValueTemplate("public")) &&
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
  EXPECT_EQ(ReadFile(New("z.xml")), OneValueTemplate("public"));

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
  EXPECT_EQ(ReadFile(elsewhere + "/new/y.xml"), OneValueTemplate("root-only"));
  EXPECT_EQ(ReadFile(elsewhere + "/old/z.xml"), OneValueTemplate("SECRET-VALUE"));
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
       [&](const std::string& entry) { return Put(entry, OneValueTemplate("other")); }},
  };
  for (const Swap& swap : swaps) {
    SCOPED_TRACE(swap.what);
    unlink(New("r.xml").c_str());
    unlink(Old("r.xml").c_str());
    unlink(New("r.xml.read").c_str());
    ASSERT_TRUE(AsNobody([&] {
      return Put(New("r.xml"), OneValueTemplate("2")) && Put(Old("r.xml"), OneValueTemplate("1"));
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

    const SyncResult result = sync.Sync();
    EXPECT_EQ(result.count, 1);
    EXPECT_TRUE(result.saveFailed);
    EXPECT_EQ(OutsideFiles(), outsideBefore);
    EXPECT_EQ(ReadFile(New("r.xml")), swappedIn);
    EXPECT_EQ(ReadFile(New("r.xml.read")), OneValueTemplate("2"));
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
           Put(Old("r.xml"), OneValueTemplate("ATTACKER"));
  }));
  const pid_t attacker =
      StartWatchingAttacker(data + "/template", IN_CLOSE_NOWRITE, [&](const std::string& name) {
        if (name != "r.xml") return -1;
        const std::string target = outside + "/shadow.xml";
        const bool swapped = rename(New("r.xml").c_str(), New("r.read").c_str()) == 0 &&
                             symlink(target.c_str(), New("r.xml").c_str()) == 0;
        return swapped ? 0 : 6;
      });
  ASSERT_GE(attacker, 0);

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

// Runs Velmora over the fixture's installation in the work folder.
ProgramOutcome RunOver(const std::string& data, const std::string& work,
                       const std::string& locale = "C.UTF-8") {
  ProgramRun run;
  run.arguments = {data};
  run.workFolder = work;
  run.locale = locale;
  return RunProgram(run);
}

// nobody's links inside the installation to root's files that nobody may
// not read (an old template) or not write (a new one): refused, although
// they stay inside. A link to nobody's own file inside still syncs.
TEST_F(LessTrustedUser, NobodysLinksToRootOnlyFilesInsideAreRefused) {
  WriteFile(data + "/credentials.xml", OneValueTemplate("SECRET-VALUE"));
  ASSERT_EQ(chmod((data + "/credentials.xml").c_str(), 0600), 0);
  WriteFile(data + "/settings.xml", OneValueTemplate("root-public"));
  ASSERT_EQ(chmod((data + "/settings.xml").c_str(), 0644), 0);
  MakeFolder(data + "/shared");
  ASSERT_EQ(chown((data + "/shared").c_str(), kNobody, kNobody), 0);
  const std::string credentials = ReadFile(data + "/credentials.xml");
  const std::string settings = ReadFile(data + "/settings.xml");
  ASSERT_TRUE(AsNobody([&] {
    return Put(New("leak.xml"), OneValueTemplate("public")) &&
           symlink("../credentials.xml", Old("leak.xml").c_str()) == 0 &&
           symlink("../credentials.xml", New("rewrite.xml").c_str()) == 0 &&
           Put(Old("rewrite.xml"), OneValueTemplate("attacker")) &&
           symlink("../settings.xml", New("readable.xml").c_str()) == 0 &&
           Put(Old("readable.xml"), OneValueTemplate("attacker")) &&
           Put(data + "/shared/own.xml", OneValueTemplate("2")) &&
           symlink("../shared/own.xml", New("own.xml").c_str()) == 0 &&
           Put(Old("own.xml"), OneValueTemplate("1"));
  }));

  const ProgramOutcome outcome = RunOver(data, scratch / "work");
  ASSERT_TRUE(outcome.ExitedWithZero()) << outcome.failure;
  EXPECT_EQ(LoggedResults(scratch / "work/settings_sync.log"),
            (std::map<std::string, std::string>{{"leak.xml", "LINK REFUSED"},
                                                {"own.xml", "1"},
                                                {"readable.xml", "LINK REFUSED"},
                                                {"rewrite.xml", "LINK REFUSED"}}));
  EXPECT_EQ(ReadFile(data + "/credentials.xml"), credentials);
  EXPECT_EQ(ReadFile(data + "/settings.xml"), settings);
  EXPECT_EQ(ReadFile(New("leak.xml")), OneValueTemplate("public"));
  EXPECT_NE(ReadFile(data + "/shared/own.xml").find("value=\"1\""), std::string::npos);
  struct stat info;
  ASSERT_EQ(lstat(New("own.xml").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(OutsideFiles(), outsideBefore);
}

// nobody, who may write the installation folder, puts links to root-only
// folders inside it in the place of the two template folders.
TEST_F(LessTrustedUser, TemplateFoldersThatAreNobodysLinksToRootOnlyFoldersInsideAreRefused) {
  ASSERT_EQ(chown(data.c_str(), kNobody, kNobody), 0);
  const std::string oldFolder = data + "/_OLD_template_OLD_", newFolder = data + "/template";
  MakeFolder(data + "/private");
  ASSERT_EQ(chmod((data + "/private").c_str(), 0700), 0);
  WriteFile(data + "/private/z.xml", OneValueTemplate("SECRET-VALUE"));
  MakeFolder(data + "/installed");  // root's, 0755: nobody may read it, not write it
  WriteFile(data + "/installed/y.xml", OneValueTemplate("root-only"));
  WriteFile(Old("y.xml"), OneValueTemplate("attacker"));
  ASSERT_TRUE(AsNobody([&] {
    return Put(New("z.xml"), OneValueTemplate("public")) &&
           rename(oldFolder.c_str(), (data + "/old-moved").c_str()) == 0 &&
           symlink("private", oldFolder.c_str()) == 0;
  }));
  ProgramOutcome outcome = RunOver(data, scratch / "work");
  ASSERT_TRUE(outcome.ExitedWithZero()) << outcome.failure;
  EXPECT_EQ(LoggedResults(scratch / "work/settings_sync.log"),
            (std::map<std::string, std::string>{{"z.xml", "LINK REFUSED"}}));
  EXPECT_EQ(ReadFile(New("z.xml")), OneValueTemplate("public"));

  ASSERT_TRUE(AsNobody([&] {
    return unlink(oldFolder.c_str()) == 0 &&
           rename((data + "/old-moved").c_str(), oldFolder.c_str()) == 0 &&
           rename(newFolder.c_str(), (data + "/new-moved").c_str()) == 0 &&
           symlink("installed", newFolder.c_str()) == 0;
  }));
  outcome = RunOver(data, scratch / "work");
  ASSERT_TRUE(outcome.ExitedWithZero()) << outcome.failure;
  EXPECT_TRUE(LoggedResults(scratch / "work/settings_sync.log").empty());
  EXPECT_NE(outcome.standardError.find("not followed"), std::string::npos);
  EXPECT_EQ(ReadFile(data + "/installed/y.xml"), OneValueTemplate("root-only"));
  EXPECT_EQ(ReadFile(data + "/private/z.xml"), OneValueTemplate("SECRET-VALUE"));
}

// Second names of root's files outside, as nobody can make them where
// fs.protected_hardlinks is 0 (made here by root, which may whatever that
// setting; by nobody itself where the machine has it off): refused as an
// old template and as a new one.
TEST_F(LessTrustedUser, SecondNamesOfRootsFilesAreRefused) {
  const bool nobodyMayLink = ReadFile("/proc/sys/fs/protected_hardlinks").rfind("0", 0) == 0;
  const auto giveName = [&](const std::string& file, const std::string& name) {
    return nobodyMayLink ? AsNobody([&] { return link(file.c_str(), name.c_str()) == 0; })
                         : link(file.c_str(), name.c_str()) == 0;
  };
  ASSERT_TRUE(giveName(outside + "/secret.xml", Old("h.xml")));
  ASSERT_TRUE(giveName(outside + "/shadow.xml", New("w.xml")));
  ASSERT_TRUE(AsNobody([&] {
    return Put(New("h.xml"), OneValueTemplate("public")) &&
           Put(Old("w.xml"), OneValueTemplate("attacker"));
  }));

  const ProgramOutcome outcome = RunOver(data, scratch / "work");
  ASSERT_TRUE(outcome.ExitedWithZero()) << outcome.failure;
  EXPECT_EQ(LoggedResults(scratch / "work/settings_sync.log"),
            (std::map<std::string, std::string>{{"h.xml", "LINK REFUSED"},
                                                {"w.xml", "LINK REFUSED"}}));
  EXPECT_EQ(ReadFile(New("h.xml")), OneValueTemplate("public"));
  EXPECT_EQ(OutsideFiles(), outsideBefore);
  struct stat info;
  ASSERT_EQ(stat(New("w.xml").c_str(), &info), 0);
  EXPECT_EQ(info.st_nlink, 2u);  // still root's file, not replaced
}

// At the first temporary file of the run, nobody (who may write the
// installation folder) moves template/ out of the installation and puts a
// folder of its own, or a link to one outside, at its name. No template is
// saved in the folder moved away after the move: the templates saved are
// the first ones of the run (those saved before nobody's rename, however
// late the attacker gets to it), every line after them reads SAVE FAILED,
// every line tells the truth about its file, and nothing lands in what now
// stands at the name.
TEST_F(LessTrustedUser, ATemplateFolderMovedOutAtTheFirstSaveReceivesNoMoreSaves) {
  ASSERT_EQ(chown(data.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(chown(outside.c_str(), kNobody, kNobody), 0);
  const int kPairs = 60;
  const auto name = [](int i) { return "t" + std::to_string(100 + i) + ".xml"; };
  for (const bool asLink : {false, true}) {
    SCOPED_TRACE(asLink ? "a link at the name" : "a folder at the name");
    const std::string moved = outside + (asLink ? "/moved-1" : "/moved-0");
    const std::string standIn = outside + (asLink ? "/stand-in-1" : "/stand-in-0");
    ASSERT_TRUE(AsNobody([&] {
      bool ok = mkdir(standIn.c_str(), 0755) == 0;
      for (int i = 0; i < kPairs; ++i)
        ok = ok && Put(New(name(i)), OneValueTemplate("2")) && Put(Old(name(i)), OneValueTemplate("1"));
      return ok;
    }));
    const std::string place = data + "/template";
    const pid_t attacker = StartWatchingAttacker(place, IN_CREATE, [&](const std::string&) {
      const bool done = rename(place.c_str(), moved.c_str()) == 0 &&
                        (asLink ? symlink(standIn.c_str(), place.c_str()) == 0
                                : mkdir(place.c_str(), 0755) == 0);
      return done ? 0 : 6;
    });
    ASSERT_GE(attacker, 0);

    const ProgramOutcome outcome = RunOver(data, scratch / "work");
    int status = 0;
    ASSERT_TRUE(WaitWithin(attacker, 60, &status));
    ASSERT_TRUE(outcome.ExitedWithZero()) << outcome.failure;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const auto logged = LoggedLines(scratch / "work/settings_sync.log");
    ASSERT_EQ(logged.size(), static_cast<std::size_t>(kPairs));
    int saved = 0;
    bool failedBefore = false;
    for (const auto& line : logged) {
      SCOPED_TRACE(line.first);
      const bool changed = ReadFile(moved + "/" + line.first) != OneValueTemplate("2");
      EXPECT_EQ(line.second, changed ? "1" : "SAVE FAILED");
      EXPECT_FALSE(changed && failedBefore);
      failedBefore = failedBefore || !changed;
      saved += changed ? 1 : 0;
    }
    EXPECT_LT(saved, kPairs);  // the move fell within the run
    EXPECT_EQ(FolderEntries(moved).size(), static_cast<std::size_t>(kPairs));
    EXPECT_TRUE(FolderEntries(standIn).empty());
    if (!asLink) {
      EXPECT_TRUE(FolderEntries(data + "/template").empty());
    }
    // The next round starts from a template folder of nobody's again.
    ASSERT_TRUE(AsNobody([&] {
      const std::string folder = data + "/template";
      return (asLink ? unlink(folder.c_str()) : rmdir(folder.c_str())) == 0 &&
             mkdir(folder.c_str(), 0755) == 0;
    }));
    for (int i = 0; i < kPairs; ++i) unlink(Old(name(i)).c_str());
  }
}

// nobody swaps each template with a link to a root-only file outside in a
// tight loop (renameat2 with RENAME_EXCHANGE) while the program runs, so
// that a link stands at the name at any moment, the rename included. The
// save replaces only the file that was read: every link is still there as
// nobody made it (none replaced by a template), and the file outside is
// as it was.
TEST_F(LessTrustedUser, ALinkSwappedInAtTheRenameIsNeverReplaced) {
  const int kPairs = 100;
  const std::string target = outside + "/shadow.xml";
  const auto name = [](int i) { return "t" + std::to_string(100 + i); };
  ASSERT_TRUE(AsNobody([&] {
    bool ok = true;
    for (int i = 0; i < kPairs; ++i)
      ok = ok && Put(New(name(i) + ".xml"), OneValueTemplate("2")) &&
           Put(Old(name(i) + ".xml"), OneValueTemplate("1")) &&
           symlink(target.c_str(), New(name(i) + ".lnk").c_str()) == 0;
    return ok;
  }));
  const pid_t attacker = fork();
  ASSERT_GE(attacker, 0);
  if (attacker == 0) {
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    for (;;)
      for (int i = 0; i < kPairs; ++i)
        renameat2(AT_FDCWD, New(name(i) + ".xml").c_str(), AT_FDCWD,
                  New(name(i) + ".lnk").c_str(), RENAME_EXCHANGE);
  }
  const ProgramOutcome outcome = RunOver(data, scratch / "work");
  kill(attacker, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(attacker, &status, 0), attacker);
  ASSERT_TRUE(outcome.ExitedWithZero()) << outcome.failure;

  int links = 0;
  for (const std::string& entry : FolderEntries(data + "/template")) {
    struct stat info;
    ASSERT_EQ(lstat(New(entry).c_str(), &info), 0);
    if (!S_ISLNK(info.st_mode)) continue;
    ++links;
    char text[4096];
    const ssize_t got = readlink(New(entry).c_str(), text, sizeof text);
    EXPECT_EQ(std::string(text, got > 0 ? static_cast<std::size_t>(got) : 0), target) << entry;
  }
  EXPECT_EQ(links, kPairs);
  // Each line says what became of its template: saved, refused as a link,
  // not saved, or unreadable (-1: the entry changed between the look at it
  // and its opening).
  for (const auto& line : LoggedResults(scratch / "work/settings_sync.log"))
    EXPECT_TRUE(line.second == "1" || line.second == "SAVE FAILED" ||
                line.second == "LINK REFUSED" || line.second == "-1")
        << line.first << ": " << line.second;
  EXPECT_EQ(OutsideFiles(), outsideBefore);
}

// A settings_sync.log that nobody made (mode 0666) and holds open for
// writing is not written into: the run's log is a fresh file of root's,
// mode 0644 whatever the umask, that nobody can neither open for writing
// nor reach through the descriptor it kept. A run that finds no log makes
// one of 0644 too.
TEST_F(LessTrustedUser, TheLogIsRootsOwnFileWhateverNobodyMadeOfIt) {
  ASSERT_TRUE(AsNobody([&] {
    return Put(New("z.xml"), OneValueTemplate("2")) && Put(Old("z.xml"), OneValueTemplate("1"));
  }));
  const std::string log = scratch / "work/settings_sync.log";
  const std::string forged = "FORGED BY NOBODY\r\nDONE\r\n";
  for (const bool nobodysLog : {true, false}) {
    for (const mode_t mask : {mode_t{0}, mode_t{077}}) {
      SCOPED_TRACE(std::string(nobodysLog ? "nobody's log" : "no log") + ", umask " +
                   std::to_string(mask));
      unlink(log.c_str());
      int go[2], opened[2];
      ASSERT_EQ(pipe(go), 0);
      ASSERT_EQ(pipe(opened), 0);
      pid_t attacker = -1;
      if (nobodysLog) {
        attacker = fork();
        ASSERT_GE(attacker, 0);
        if (attacker == 0) {
          close(go[1]);
          close(opened[0]);
          if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
          const int kept = open(log.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
          if (kept < 0 || fchmod(kept, 0666) != 0 || write(opened[1], "o", 1) != 1) _exit(3);
          char byte = 0;
          if (read(go[0], &byte, 1) != 1) _exit(4);
          // After the run: write through the kept descriptor, then try anew.
          if (write(kept, forged.data(), forged.size()) != static_cast<ssize_t>(forged.size()))
            _exit(5);
          _exit(open(log.c_str(), O_WRONLY | O_TRUNC) < 0 ? 0 : 6);
        }
        char byte = 0;
        ASSERT_EQ(read(opened[0], &byte, 1), 1);
      }
      const mode_t before = umask(mask);
      const ProgramOutcome outcome = RunOver(data, scratch / "work");
      umask(before);
      ASSERT_TRUE(outcome.ExitedWithZero()) << outcome.failure;
      if (nobodysLog) {
        ASSERT_EQ(write(go[1], "g", 1), 1);
        int status = 0;
        ASSERT_TRUE(WaitWithin(attacker, 60, &status));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      }
      for (const int fd : {go[0], go[1], opened[0], opened[1]}) close(fd);
      struct stat info;
      ASSERT_EQ(lstat(log.c_str(), &info), 0);
      EXPECT_TRUE(S_ISREG(info.st_mode));
      EXPECT_EQ(info.st_uid, 0u);
      EXPECT_EQ(info.st_mode & 07777, 0644u);
      const std::vector<std::string> lines = LogLines(ReadFile(log));
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.front().rfind("NOW (", 0), 0u);
      EXPECT_EQ(lines.back(), "DONE");
      EXPECT_EQ(ReadFile(log).find("FORGED"), std::string::npos);
      EXPECT_EQ(FolderEntries(scratch / "work"), std::vector<std::string>{"settings_sync.log"});
    }
  }
}

// Names that would end a log line in a reader that honours the Unicode
// line separators, steer a terminal (an 8-bit CSI, U+009B; NEL, U+0085)
// or turn the rest of a line around (U+202E): each such character is
// logged as "?", in UTF-8 and in a Latin-1 locale, where 0x85 and 0x9B are
// C1 bytes; the files are still synced by their real names.
TEST_F(LessTrustedUser, NamesWithControlCharactersOfAnyKindAreLoggedWithQuestionMarks) {
  const struct {
    const char* locale;
    std::string name;
    std::string logged;
  } cases[] = {
      {"C.UTF-8", "del\x7f" ".xml", "del?.xml"},
      {"C.UTF-8", "nel\xc2\x85" "forged.xml", "nel?forged.xml"},
      {"C.UTF-8", "csi\xc2\x9b" "31m.xml", "csi?31m.xml"},
      {"C.UTF-8", "ls\xe2\x80\xa8" "DONE.xml", "ls?DONE.xml"},
      {"C.UTF-8", "ps\xe2\x80\xa9" "DONE.xml", "ps?DONE.xml"},
      {"C.UTF-8", "rlo\xe2\x80\xae" "lmx.exe.xml", "rlo?lmx.exe.xml"},
      {"C.UTF-8", "lri\xe2\x81\xa6" "x.xml", "lri?x.xml"},
      {"C.UTF-8", "lrm\xe2\x80\x8e" "x.xml", "lrm?x.xml"},
      {"de_DE.ISO-8859-1", "nel\x85" "forged.xml", "nel?forged.xml"},
      {"de_DE.ISO-8859-1", "csi\x9b" "31m.xml", "csi?31m.xml"},
      {"de_DE.ISO-8859-1", "del\x7f" ".xml", "del?.xml"},
      {"de_DE.ISO-8859-1", "\xfc" "ber.xml", "\xfc" "ber.xml"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logged + " in " + c.locale);
    ASSERT_TRUE(AsNobody([&] {
      return Put(New(c.name), OneValueTemplate("2")) && Put(Old(c.name), OneValueTemplate("1"));
    }));
    const ProgramOutcome outcome = RunOver(data, scratch / "work", c.locale);
    ASSERT_TRUE(outcome.ExitedWithZero()) << outcome.failure;
    const std::vector<std::string> lines = LogLines(ReadFile(scratch / "work/settings_sync.log"));
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[7], std::string(35 - c.logged.size(), ' ') + c.logged + "  :  1");
    EXPECT_EQ(lines[8], "DONE");
    EXPECT_NE(ReadFile(New(c.name)).find("value=\"1\""), std::string::npos);
    ASSERT_EQ(unlink(New(c.name).c_str()), 0);
    ASSERT_EQ(unlink(Old(c.name).c_str()), 0);
  }
}

}  // namespace
