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

  Folder Templates() { return OpenSubfolder(OpenFolder(Wide(scratch / "data")), L"template"); }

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

TEST_F(FolderTest, ATemplateFolderThatIsAForeignLinkOutsideIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "links of another owner need root";
  Link(places.outside, scratch / "data/foreign-out", kNobody);
  Link("inside", scratch / "data/foreign-in", kNobody);
  Link(places.outside, scratch / "data/own-out", geteuid());
  const Folder installation = OpenFolder(Wide(scratch / "data"));
  EntryStatus status = EntryStatus::kOk;
  EXPECT_FALSE(OpenSubfolder(installation, L"foreign-out", &status).IsOpen());
  EXPECT_EQ(status, EntryStatus::kLinkRefused);
  EXPECT_TRUE(OpenSubfolder(installation, L"foreign-in", &status).IsOpen());
  EXPECT_TRUE(OpenSubfolder(installation, L"own-out", &status).IsOpen());
  WriteFile(scratch / "data/file", "x");
  EXPECT_FALSE(OpenSubfolder(installation, L"file", &status).IsOpen());
  EXPECT_EQ(status, EntryStatus::kNotRegularFile);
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
