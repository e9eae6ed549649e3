// Broken and hostile templates through one run of the built program: each
// pair gives the result the rules allow, the program never crashes or
// hangs, old files are never changed, and every new file is either
// byte-identical to before or a complete, parsable file with the carried
// values. External entities point at a file never to be read
// (never_read_file.h: a FIFO whose opening would block the run until the
// watchdog kills it; on Windows a file holding the secret marker) and at
// a file holding the marker, which no template may show afterwards.
// Entries of other kinds than regular files (hostile_entry.h: FIFOs,
// folders, links, files too large to read) stay what they were, and a
// refused link leaves the file it leads to as it was; the cases of kinds
// this system cannot make are left out.
#include <map>
#include <random>
#include <utility>

#include <gtest/gtest.h>

#include "hostile_entry.h"
#include "never_read_file.h"
#include "platform/folder.h"
#include "program_runner.h"
#include "sync/parameter_file.h"
#include "test_support.h"

namespace {

struct HostileCase {
  HostileCase(std::string caseName, std::string newContent, std::string oldContent,
              std::string result, std::map<std::wstring, std::wstring> values,
              EntryKind newEntry = EntryKind::kFile, EntryKind oldEntry = EntryKind::kFile,
              std::string nameInLog = "")
      : name(std::move(caseName)),
        newBytes(std::move(newContent)),
        oldBytes(std::move(oldContent)),
        logged(std::move(result)),
        synced(std::move(values)),
        newKind(newEntry),
        oldKind(oldEntry),
        loggedName(std::move(nameInLog)) {}

  std::string name;
  std::string newBytes;
  std::string oldBytes;
  std::string logged;              // the result column of the run log
  std::map<std::wstring, std::wstring> synced;  // empty: new file unchanged
  EntryKind newKind;
  EntryKind oldKind;
  std::string loggedName;          // the name as the log shows it, when not `name`
};

// Whether the test can read what the entry holds (through a link, the file
// it leads to) without waiting or reading gigabytes.
bool HoldsReadableBytes(EntryKind kind) {
  return kind == EntryKind::kFile || kind == EntryKind::kForeignLinkOutside ||
         kind == EntryKind::kForeignLinkInside || kind == EntryKind::kOwnLinkOutside;
}

std::string Garbage(std::size_t size) {
  std::mt19937 random(42);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xff);
  return bytes;
}

std::string ManyAttributes(std::size_t count) {
  std::string element = "<parameter name=\"a\" value=\"2\"";
  for (std::size_t i = 0; i < count; ++i) element += " a" + std::to_string(i) + "=\"\"";
  return ParameterXml(element + "/>");
}

std::string LaughsBomb() {
  std::string dtd = "<!ENTITY l0 \"lollollollollol\">";
  for (int i = 1; i <= 10; ++i) {
    dtd += "<!ENTITY l" + std::to_string(i) + " \"";
    for (int j = 0; j < 10; ++j) dtd += "&l" + std::to_string(i - 1) + ";";
    dtd += "\">";
  }
  return "<?xml version=\"1.0\"?><!DOCTYPE s [" + dtd + "]><s><doc>" + ParameterElement("a", "&l10;") +
         "</doc></s>";
}

std::vector<HostileCase> Cases(const std::string& fifo, const std::string& secret) {
  const std::string oldA = ParameterXml(ParameterElement("a", "1"));
  const std::string good = ParameterXml(ParameterElement("a", "2") + ParameterElement("b", "x"));
  const std::string bigJunk(1 << 20, 'j');
  const std::string bigValue(1 << 18, 'v');
  // An avail_list of 0.8 MB and old values of 0.4 MB that match it at
  // every entry but the last, or wholly.
  const std::string list = Times("a;", 400000) + "a";
  const std::string nearlyListed = Times("a;", 200000) + "x";
  const std::string listed = Times("a;", 200000) + "a";
  return {
      {"unclosed.xml", "<s><doc>" + ParameterElement("a", "2") + "</doc>", oldA, "-1", {}},
      {"truncated.xml", good.substr(0, good.size() / 2), oldA, "-1", {}},
      {"garbage.xml", Garbage(4096), oldA, "-1", {}},
      {"empty.xml", "", oldA, "-1", {}},
      {"nul-inside.xml", "<s><doc>" + ParameterElement("a", std::string("2\0", 2)) + "</doc></s>", oldA,
       "-1", {}},
      {"bom.xml", "\xef\xbb\xbf" + good, oldA, "1", {{L"a", L"1"}, {L"b", L"x"}}},
      // The library writes UTF-16 with a zero character after each string:
      // such a save never reads back, so it fails and the file stays.
      {"utf16.xml",
       Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><s><doc>" + ParameterElement("a", "2") +
                 "</doc></s>",
             false, true),
       oldA, "SAVE FAILED", {}},
      {"latin1.xml",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><s><doc>" + ParameterElement("a", "\xe9") +
           "</doc></s>",
       ParameterXml(ParameterElement("a", "\xc3\xbc")), "1", {{L"a", L"\u00fc"}}},
      {"cp1252.xml",
       "<?xml version=\"1.0\" encoding=\"windows-1252\"?><s><doc>" + ParameterElement("a", "\x80") +
           "</doc></s>",
       ParameterXml(ParameterElement("a", "\xce\xa9")), "SAVE FAILED", {}},
      {"laughs.xml", LaughsBomb(), oldA, "-1", {}},
      {"laughs-old.xml", good, LaughsBomb(), "0", {}},
      // A comment opened by "<!-->" runs to a later "-->" for the checks
      // as for the parser: the declaration after it is seen.
      {"entity-after-open-comment.xml",
       "<!--> --><!DOCTYPE s [<!ENTITY e \"2\">]><s><doc>" + ParameterElement("a", "&e;") + "</doc></s>",
       oldA, "-1", {}},
      {"external-content.xml",
       "<?xml version=\"1.0\"?><!DOCTYPE s [<!ENTITY f SYSTEM \"" + fifo +
           "\"><!ENTITY s SYSTEM \"file://" + secret + "\">]><s><doc>" + ParameterElement("a", "2") +
           "<t>&f;&s;</t></doc></s>",
       oldA, "-1", {}},
      {"external-dtd.xml",
       "<?xml version=\"1.0\"?><!DOCTYPE s SYSTEM \"" + fifo + "\"><s><doc>" + ParameterElement("a", "2") +
           "</doc></s>",
       oldA, "1", {{L"a", L"1"}}},
      {"external-parameter-entity.xml",
       "<?xml version=\"1.0\"?><!DOCTYPE s [<!ENTITY % p SYSTEM \"" + fifo +
           "\"> %p;]><s><doc>" + ParameterElement("a", "2") + "</doc></s>",
       oldA, "-1", {}},
      {"external-attribute.xml",
       "<?xml version=\"1.0\"?><!DOCTYPE s [<!ENTITY f SYSTEM \"" + fifo + "\">]><s><doc>" +
           ParameterElement("a", "&f;") + "</doc></s>",
       oldA, "-1", {}},
      {"deep.xml", ParameterXml(ParameterElement("a", "2") + Nested(100000)), oldA, "-1", {}},
      {"deep-old.xml", good, ParameterXml(ParameterElement("a", "1") + Nested(100000)), "0", {}},
      {"deep-allowed.xml", ParameterXml(ParameterElement("a", "2") + Nested(200)), oldA, "1",
       {{L"a", L"1"}}},
      {"big-attribute.xml",
       ParameterXml("<parameter name=\"a\" value=\"2\" junk=\"" + bigJunk + "\"/>"), oldA, "1",
       {{L"a", L"1"}}},
      {"big-value.xml", good, ParameterXml(ParameterElement("a", bigValue)), "1",
       {{L"a", std::wstring(bigValue.begin(), bigValue.end())}, {L"b", L"x"}}},
      {"mixed-content.xml",
       "<s>text<b/>more<doc>t1" + ParameterElement("a", "2") + "t2<!-- c --><?pi x?><![CDATA[z]]></doc></s>",
       oldA, "1", {{L"a", L"1"}}},
      {"unclosed-old.xml", good, "<s><doc>" + ParameterElement("a", "1"), "0", {}},
      {"nested-entities-old.xml", good, NestedEntityReferences(60000), "0", {}},
      // The parser reads UTF-16 whenever one of the first two bytes is
      // zero: the entity check must too.
      {"utf16-entities-old.xml", good, Utf16LittleEndianBlankFirst(NestedEntityReferences(60000)), "0", {}},
      {"utf16-entities.xml", Utf16LittleEndianBlankFirst(NestedEntityReferences(60000)), oldA, "-1", {}},
      {"utf16-single-bytes.xml",
       Utf16DeclaringSingleBytes("<s><doc>" + ParameterElement("a", "2") + "</doc></s>"), oldA, "1",
       {{L"a", L"1"}}},
      {"utf16-single-bytes-entities-old.xml", good,
       // (the chain without its own XML declaration, 21 characters)
       Utf16DeclaringSingleBytes(NestedEntityReferences(60000).substr(21)), "0", {}},
      // Shapes whose load would cost the library the square of their size.
      {"attributes.xml", ManyAttributes(100000), oldA, "-1", {}},
      {"attributes-old.xml", good, ManyAttributes(100000), "0", {}},
      {"attributes-allowed.xml", ManyAttributes(200), oldA, "1", {{L"a", L"1"}}},
      {"text-node.xml", ParameterXml(ParameterElement("a", "2") + "<t>" + std::string(4 << 20, 't') + "</t>"),
       oldA, "-1", {}},
      {"references.xml", ParameterXml(ParameterElement("a", "2") + "<t>" + Times("&amp;", 200000) + "</t>"),
       oldA, "-1", {}},
      {"lines.xml", ParameterXml(ParameterElement("a", "2") + "<t>" + Times("line\n", 200000) + "</t>"),
       oldA, "-1", {}},
      {"lines-after-open-comment.xml",
       ParameterXml(ParameterElement("a", "2") + "<t><!--> <u a=\" -->" + Times("line\n", 200000) + "\"/></t>"),
       oldA, "-1", {}},
      {"lines-allowed.xml", ParameterXml(ParameterElement("a", "2") + "<t>" + Times("line\n", 1000) + "</t>"),
       oldA, "1", {{L"a", L"1"}}},
      {"deep-unclosed.xml", ParameterXml(ParameterElement("a", "2") + Times("<x>", 200000)), oldA, "-1", {}},
      {"declared-defaults.xml",
       "<!DOCTYPE s [<!ATTLIST x d CDATA 'v' e CDATA 'v' f CDATA 'v'>]><s><doc>" +
           ParameterElement("a", "2") + Times("<x/>", 100000) + "</doc></s>",
       oldA, "-1", {}},
      // Velmora's own steps are linear: a list against a value that almost
      // matches at every entry.
      {"avail-list.xml", ParameterXml(ParameterElement("a", "2", list)),
       ParameterXml(ParameterElement("a", nearlyListed)), "0", {}},
      {"avail-list-allowed.xml", ParameterXml(ParameterElement("a", "2", list)),
       ParameterXml(ParameterElement("a", listed)), "1",
       {{L"a", std::wstring(listed.begin(), listed.end())}}},
      // Entries that are no regular file are never opened for reading,
      // none larger than the bound is read.
      {"fifo.xml", "", oldA, "-1", {}, EntryKind::kFifo},
      {"fifo-old.xml", good, "", "0", {}, EntryKind::kFile, EntryKind::kFifo},
      {"folder.xml", "", oldA, "-1", {}, EntryKind::kFolder},
      {"folder-old.xml", good, "", "0", {}, EntryKind::kFile, EntryKind::kFolder},
      {"socket.xml", "", oldA, "-1", {}, EntryKind::kSocket},
      {"device.xml", "", oldA, "-1", {}, EntryKind::kDevice},
      {"huge.xml", good, oldA, "-1", {}, EntryKind::kHuge},
      {"huge-old.xml", good, oldA, "0", {}, EntryKind::kFile, EntryKind::kHuge},
      {"over-bound.xml", good, oldA, "-1", {}, EntryKind::kOverBound},
      // Links another user placed are followed only into the installation;
      // one's own are followed anywhere.
      {"link-out.xml", good, oldA, "LINK REFUSED", {}, EntryKind::kForeignLinkOutside},
      {"link-out-old.xml", good, ParameterXml(ParameterElement("a", "SECRET-MARKER")), "LINK REFUSED", {},
       EntryKind::kFile, EntryKind::kForeignLinkOutside},
      {"link-dangling.xml", good, oldA, "LINK REFUSED", {}, EntryKind::kForeignDanglingLink},
      {"link-inside.xml", good, oldA, "1", {{L"a", L"1"}, {L"b", L"x"}},
       EntryKind::kForeignLinkInside},
      {"link-own.xml", good, oldA, "1", {{L"a", L"1"}, {L"b", L"x"}},
       EntryKind::kOwnLinkOutside},
      {"control\ncd;touch PWNED;#\r\t\x01.xml", good, oldA, "1", {{L"a", L"1"}},
       EntryKind::kFile, EntryKind::kFile, "control?cd;touch PWNED;#???.xml"},
  };
}

TEST(HostileFiles, EachGivesAnAllowedResultAndNoFileIsDamaged) {
  ScratchFolder scratch;
  const std::string data = scratch / "data", work = scratch / "work";
  MakeFolder(data);
  MakeFolder(work);
  MakeFolder(data + "/template");
  MakeFolder(data + "/_OLD_template_OLD_");
  const std::string fifo = scratch / "never-read";
  MakeNeverReadFile(fifo, "SECRET-MARKER");
  const std::string secret = scratch / "secret.txt";
  WriteFile(secret, "SECRET-MARKER");

  const EntryPlaces places{scratch / "outside", data + "/inside"};
  MakeFolder(places.outside);
  MakeFolder(places.inside);

  // The cases whose entries this system can make. The old entry first: one
  // left alone, without its new namesake, is never listed.
  std::vector<HostileCase> cases;
  for (const HostileCase& c : Cases(fifo, secret)) {
    if (MakeEntry(c.oldKind, data + "/_OLD_template_OLD_/" + c.name, c.oldBytes, places) &&
        MakeEntry(c.newKind, data + "/template/" + c.name, c.newBytes, places))
      cases.push_back(c);
  }

  ProgramRun run;
  run.arguments = {data};
  run.workFolder = work;
  ASSERT_TRUE(RunProgram(run).ExitedWithZero()) << "crashed, hung or exited with an error";

  const std::map<std::string, std::string> logged = LoggedResults(work + "/settings_sync.log");
  const Folder templates = OpenSubfolder(OpenFolder(Wide(data)), L"template");
  EXPECT_EQ(logged.size(), cases.size());
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto line = logged.find(c.loggedName.empty() ? c.name : c.loggedName);
    ASSERT_NE(line, logged.end());
    EXPECT_EQ(line->second, c.logged);
    EXPECT_TRUE(IsMadeKind(c.oldKind, data + "/_OLD_template_OLD_/" + c.name));
    EXPECT_TRUE(IsMadeKind(c.newKind, data + "/template/" + c.name));
    if (HoldsReadableBytes(c.oldKind)) {
      EXPECT_EQ(ReadFile(data + "/_OLD_template_OLD_/" + c.name), c.oldBytes);
    }
    if (!HoldsReadableBytes(c.newKind)) continue;
    const std::string now = ReadFile(data + "/template/" + c.name);
    EXPECT_EQ(now.find("SECRET-MARKER"), std::string::npos);
    if (c.synced.empty()) {
      EXPECT_EQ(now, c.newBytes);
      continue;
    }
    ParameterFile file(templates, Wide(c.name));
    for (const auto& expected : c.synced) {
      std::wstring value;
      ASSERT_TRUE(FindValue(file.Parameters(), expected.first, &value));
      EXPECT_EQ(value, expected.second);
    }
  }
  EXPECT_EQ(FolderEntries(data + "/template").size(), cases.size());
}

}  // namespace
