// The folder handles on POSIX: what ReadEntry() and OpenSubfolder() make of
// each kind of entry and of chains of links, and the log's opening, which
// follows no link and empties nothing but a regular file of one name.
#include "platform/folder.h"

#include <cstdio>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "hostile_entry.h"
#include "platform/platform.h"
#include "test_support.h"

namespace {

const uid_t kNobody = 65534;

class FolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    places = {scratch / "outside", scratch / "data/inside"};
    for (const std::string& folder :
         {scratch / "data", scratch / "data/template", places.outside, places.inside})
      MakeFolder(folder);
  }

  Folder Templates(EntryUse use = EntryUse::kReadAndWrite) {
    return OpenSubfolder(OpenFolder(Wide(scratch / "data")), L"template", nullptr, use);
  }

  // A link at `path` to `target`, owned by `owner`.
  static void Link(const std::string& target, const std::string& path, uid_t owner) {
    ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0) << path;
    if (owner != geteuid()) {
      ASSERT_EQ(lchown(path.c_str(), owner, owner), 0) << path;
    }
  }

  ScratchFolder scratch;
  EntryPlaces places;
};

TEST_F(FolderTest, ReadEntryReadsRegularFilesAndFollowsOnlyTheLinksTheRuleAllows) {
  const struct {
    EntryKind kind;
    EntryStatus status;
  } cases[] = {
      {EntryKind::kFile, EntryStatus::kOk},
      {EntryKind::kFolder, EntryStatus::kNotRegularFile},
      {EntryKind::kFifo, EntryStatus::kNotRegularFile},
      {EntryKind::kSocket, EntryStatus::kNotRegularFile},
      {EntryKind::kDevice, EntryStatus::kNotRegularFile},
      {EntryKind::kHuge, EntryStatus::kTooLarge},
      {EntryKind::kOverBound, EntryStatus::kTooLarge},
      {EntryKind::kForeignLinkOutside, EntryStatus::kLinkRefused},
      {EntryKind::kForeignLinkInside, EntryStatus::kOk},
      {EntryKind::kForeignDanglingLink, EntryStatus::kLinkRefused},
      {EntryKind::kOwnLinkOutside, EntryStatus::kOk},
  };
  int number = 0;
  for (const auto& c : cases) {
    const std::string name = "entry" + std::to_string(number++) + ".xml";
    SCOPED_TRACE(name);
    if (!MakeEntry(c.kind, scratch / "data/template/" + name, "content", places)) continue;
    std::string bytes;
    FileIdentity identity;
    EXPECT_EQ(ReadEntry(Templates(), Wide(name), &bytes, &identity), c.status);
    if (c.status == EntryStatus::kOk) {
      EXPECT_EQ(bytes, "content");
    }
  }
  std::string bytes;
  FileIdentity identity;
  EXPECT_EQ(ReadEntry(Templates(), L"missing.xml", &bytes, &identity), EntryStatus::kMissing);
}

// A link another user placed anywhere on the way makes the whole way
// answer to the rule: it must end inside the installation.
TEST_F(FolderTest, EveryLinkOnTheWayCounts) {
  if (geteuid() != 0) GTEST_SKIP() << "links of another owner need root";
  const std::string templates = scratch / "data/template";
  WriteFile(places.outside + "/x.xml", "outside");
  WriteFile(places.inside + "/x.xml", "inside");
  ASSERT_EQ(chown((places.inside + "/x.xml").c_str(), kNobody, kNobody), 0);
  Link(places.outside, scratch / "data/foreign-folder", kNobody);
  Link(templates + "/hop.xml", templates + "/own-to-foreign.xml", geteuid());
  Link(places.outside + "/x.xml", templates + "/hop.xml", kNobody);
  Link("../foreign-folder/x.xml", templates + "/own-through-folder.xml", geteuid());
  Link("../inside/x.xml", templates + "/foreign-relative-inside.xml", kNobody);
  Link(templates + "/own-to-outside.xml", templates + "/foreign-to-own.xml", kNobody);
  Link(places.outside + "/x.xml", templates + "/own-to-outside.xml", geteuid());

  const struct {
    const wchar_t* name;
    EntryStatus status;
    const char* bytes;
  } cases[] = {
      {L"own-to-foreign.xml", EntryStatus::kLinkRefused, ""},
      {L"own-through-folder.xml", EntryStatus::kLinkRefused, ""},
      {L"foreign-to-own.xml", EntryStatus::kLinkRefused, ""},
      {L"foreign-relative-inside.xml", EntryStatus::kOk, "inside"},
      {L"own-to-outside.xml", EntryStatus::kOk, "outside"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.name));
    std::string bytes;
    FileIdentity identity;
    EXPECT_EQ(ReadEntry(Templates(), c.name, &bytes, &identity), c.status);
    if (c.status == EntryStatus::kOk) {
      EXPECT_EQ(bytes, c.bytes);
    }
  }
}

// A link of another account inside the installation is followed only to
// what that account could itself reach and open for the folder's use:
// read for old templates, read and write for new ones.
TEST_F(FolderTest, AForeignLinkInsideLeadsOnlyWhereItsOwnerMayGo) {
  if (geteuid() != 0) GTEST_SKIP() << "links of another owner need root";
  const std::string templates = scratch / "data/template";
  MakeFolder(scratch / "data/private");
  ASSERT_EQ(chmod((scratch / "data/private").c_str(), 0700), 0);
  const struct {
    const char* name;
    const char* folder;  // under data/
    uid_t owner;
    mode_t mode;
    EntryUse use;
    EntryStatus status;
  } cases[] = {
      {"own-file.xml", "inside", kNobody, 0644, EntryUse::kReadAndWrite, EntryStatus::kOk},
      {"root-only.xml", "inside", 0, 0600, EntryUse::kRead, EntryStatus::kLinkRefused},
      {"root-readable.xml", "inside", 0, 0644, EntryUse::kRead, EntryStatus::kOk},
      {"root-readable-new.xml", "inside", 0, 0644, EntryUse::kReadAndWrite,
       EntryStatus::kLinkRefused},
      {"root-shared.xml", "inside", 0, 0666, EntryUse::kReadAndWrite, EntryStatus::kOk},
      {"own-behind-private.xml", "private", kNobody, 0644, EntryUse::kRead,
       EntryStatus::kLinkRefused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string target = scratch / "data/" + c.folder + "/" + c.name;
    WriteFile(target, "content");
    ASSERT_EQ(chown(target.c_str(), c.owner, c.owner), 0);
    ASSERT_EQ(chmod(target.c_str(), c.mode), 0);
    Link(std::string("../") + c.folder + "/" + c.name, templates + "/" + c.name, kNobody);
    std::string bytes;
    FileIdentity identity;
    EXPECT_EQ(ReadEntry(Templates(c.use), Wide(c.name), &bytes, &identity), c.status);
    EXPECT_EQ(bytes, c.status == EntryStatus::kOk ? "content" : "");
  }
}

TEST_F(FolderTest, ATemplateFolderThatIsAForeignLinkOutsideOrBeyondItsOwnerIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "links of another owner need root";
  MakeFolder(scratch / "data/private");
  ASSERT_EQ(chmod((scratch / "data/private").c_str(), 0700), 0);
  Link(places.outside, scratch / "data/foreign-out", kNobody);
  Link("inside", scratch / "data/foreign-in", kNobody);
  Link("private", scratch / "data/foreign-private", kNobody);
  Link(places.outside, scratch / "data/own-out", geteuid());
  WriteFile(scratch / "data/file", "x");
  const Folder installation = OpenFolder(Wide(scratch / "data"));
  const struct {
    const wchar_t* name;
    EntryUse use;
    EntryStatus status;
  } cases[] = {
      {L"foreign-out", EntryUse::kRead, EntryStatus::kLinkRefused},
      // nobody may list the root folder "inside" but not write it.
      {L"foreign-in", EntryUse::kRead, EntryStatus::kOk},
      {L"foreign-in", EntryUse::kReadAndWrite, EntryStatus::kLinkRefused},
      {L"foreign-private", EntryUse::kRead, EntryStatus::kLinkRefused},
      {L"own-out", EntryUse::kReadAndWrite, EntryStatus::kOk},
      {L"file", EntryUse::kRead, EntryStatus::kNotRegularFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.name));
    EntryStatus status = EntryStatus::kUnreadable;
    EXPECT_EQ(OpenSubfolder(installation, c.name, &status, c.use).IsOpen(),
              c.status == EntryStatus::kOk);
    EXPECT_EQ(status, c.status);
  }
}

// A file with a second name is refused in a folder that another account
// may write, whoever owns the file; in a folder only the running user and
// root may write, it is a file as any other.
TEST_F(FolderTest, ASecondNameInAFolderOthersMayWriteIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "a folder of another owner needs root";
  const std::string templates = scratch / "data/template";
  WriteFile(places.outside + "/root-file", "content");
  const struct {
    uid_t folderOwner;
    mode_t folderMode;
    EntryStatus status;
  } cases[] = {
      {0, 0755, EntryStatus::kOk},
      {kNobody, 0755, EntryStatus::kLinkRefused},
      {0, 0775, EntryStatus::kLinkRefused},
      {0, 01777, EntryStatus::kLinkRefused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folderMode);
    ASSERT_EQ(chown(templates.c_str(), c.folderOwner, 0), 0);
    ASSERT_EQ(chmod(templates.c_str(), c.folderMode), 0);
    ASSERT_EQ(::link((places.outside + "/root-file").c_str(), (templates + "/h.xml").c_str()), 0);
    std::string bytes;
    FileIdentity identity;
    EXPECT_EQ(ReadEntry(Templates(EntryUse::kRead), L"h.xml", &bytes, &identity), c.status);
    ASSERT_EQ(unlink((templates + "/h.xml").c_str()), 0);
  }
}

// A template folder renamed away and another put at its name: the folder
// handle is no longer the folder at its name.
TEST_F(FolderTest, AFolderMovedAwayIsNoLongerAtItsName) {
  const std::string templates = scratch / "data/template";
  const Folder folder = Templates();
  EXPECT_TRUE(StillAtItsName(folder));
  ASSERT_EQ(rename(templates.c_str(), (places.outside + "/moved").c_str()), 0);
  EXPECT_FALSE(StillAtItsName(folder));
  MakeFolder(templates);
  EXPECT_FALSE(StillAtItsName(folder));
  ASSERT_EQ(rmdir(templates.c_str()), 0);
  ASSERT_EQ(rename((places.outside + "/moved").c_str(), templates.c_str()), 0);
  EXPECT_TRUE(StillAtItsName(folder));
  EXPECT_TRUE(StillAtItsName(OpenFolder(Wide(templates))));
}

TEST_F(FolderTest, TheIdentityTellsTheFileReadFromOneSwappedIn) {
  const std::string path = scratch / "data/template/a.xml";
  WriteFile(path, "first");
  const Folder templates = Templates();
  std::string bytes;
  FileIdentity first, again, swapped;
  ASSERT_EQ(ReadEntry(templates, L"a.xml", &bytes, &first), EntryStatus::kOk);
  ASSERT_EQ(ReadEntry(templates, L"a.xml", &bytes, &again), EntryStatus::kOk);
  EXPECT_EQ(first, again);
  WriteFile(path + ".new", "second");
  ASSERT_EQ(rename((path + ".new").c_str(), path.c_str()), 0);
  ASSERT_EQ(ReadEntry(templates, L"a.xml", &bytes, &swapped), EntryStatus::kOk);
  EXPECT_NE(first, swapped);
}

TEST_F(FolderTest, TheLogIsOpenedOnlyAsARegularFileOfOneName) {
  const std::string log = scratch / "log";
  WriteFile(places.outside + "/target", "keep");
  using Make = void (*)(const std::string& log, const std::string& target);
  const Make missing = [](const std::string&, const std::string&) {};
  const Make regular = [](const std::string& l, const std::string&) { WriteFile(l, "old log"); };
  const Make link = [](const std::string& l, const std::string& t) {
    EXPECT_EQ(symlink(t.c_str(), l.c_str()), 0);
  };
  const Make dangling = [](const std::string& l, const std::string& t) {
    EXPECT_EQ(symlink((t + ".new").c_str(), l.c_str()), 0);
  };
  const Make secondName = [](const std::string& l, const std::string& t) {
    EXPECT_EQ(::link(t.c_str(), l.c_str()), 0);
  };
  const Make fifo = [](const std::string& l, const std::string&) {
    EXPECT_EQ(mkfifo(l.c_str(), 0666), 0);
  };
  const Make folder = [](const std::string& l, const std::string&) {
    EXPECT_EQ(mkdir(l.c_str(), 0755), 0);
  };
  const struct {
    const char* what;
    Make make;
    bool opens;
  } cases[] = {
      {"missing", missing, true},      {"regular", regular, true},
      {"link", link, false},           {"dangling link", dangling, false},
      {"second name", secondName, false}, {"fifo", fifo, false},
      {"folder", folder, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make(log, places.outside + "/target");
    std::FILE* file = OpenSharedForWriting(Wide(log));
    EXPECT_EQ(file != nullptr, c.opens);
    if (file != nullptr) {
      std::fclose(file);
      EXPECT_EQ(ReadFile(log), "");
    }
    EXPECT_EQ(ReadFile(places.outside + "/target"), "keep");
    EXPECT_EQ(FolderEntries(places.outside), std::vector<std::string>{"target"});
    if (unlink(log.c_str()) != 0) rmdir(log.c_str());
  }
}

}  // namespace
