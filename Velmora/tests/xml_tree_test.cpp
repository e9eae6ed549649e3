// The iterative tree walks: depth with its limit, freeing a tree far deeper
// than any recursion could take, and the comparison that decides whether a
// saved file read back as the document that was saved.
#include <gtest/gtest.h>

#include <wx/mstream.h>

#include "path_forms.h"
#include "sync/encoding_check.h"
#include "sync/parameter_file.h"
#include "sync/xml_tree.h"
#include "test_support.h"

namespace {

void Load(const std::string& xml, wxXmlDocument* document) {
  wxMemoryInputStream stream(xml.data(), xml.size());
  ASSERT_TRUE(document->Load(stream, "UTF-8", 0)) << xml;
}

TEST(NestingDepth, CountsLevelsAndStopsPastTheLimit) {
  wxXmlDocument document;
  Load("<a><b/><c><d>text</d></c><e/></a>", &document);
  EXPECT_EQ(NestingDepth(document.GetRoot(), 100), 4u);
  EXPECT_EQ(NestingDepth(document.GetRoot(), 4), 4u);
  EXPECT_EQ(NestingDepth(document.GetRoot(), 3), 4u);
  EXPECT_EQ(NestingDepth(document.GetRoot(), 2), 3u);
  EXPECT_EQ(NestingDepth(nullptr, 5), 0u);
}

TEST(FreeRootIteratively, FreesAHundredThousandLevelsAndLeavesNoRoot) {
  wxXmlDocument document;
  Load(Nested(100000), &document);
  EXPECT_EQ(NestingDepth(document.GetRoot(), 1000), 1001u);
  FreeRootIteratively(&document);
  EXPECT_EQ(document.GetRoot(), nullptr);
}

// The comparison and the check before a save go down to the bottom of a
// tree deeper than any recursion takes on an 8 MiB stack (a call costs 16
// bytes of it at the least): a tree is the same as itself, a text at the
// deepest level differs, and a character there that the declared encoding
// cannot hold refuses the save.
TEST(DeepTrees, AreComparedAndCheckedForASaveDownToTheBottom) {
  const std::size_t levels = 600000;
  const std::string nested = Nested(levels);
  auto withInnermost = [&](const std::string& text) {
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + nested.substr(0, 3 * levels) +
           text + nested.substr(3 * levels);
  };
  wxXmlDocument latin, omega;
  Load(withInnermost("t"), &latin);
  Load(withInnermost("&#937;"), &omega);
  EXPECT_TRUE(SameTree(latin.GetRoot(), latin.GetRoot()));
  EXPECT_FALSE(SameTree(latin.GetRoot(), omega.GetRoot()));
  EXPECT_TRUE(WritesWithoutLoss(latin));
  EXPECT_FALSE(WritesWithoutLoss(omega));
  FreeRootIteratively(&latin);
  FreeRootIteratively(&omega);
}

// A parameter file is refused from 1001 levels on: settings, doc and the
// nested elements count, the parameter itself is one level below doc.
TEST(ParameterFile, ThousandLevelsAreReadAndOneMoreIsRefused) {
  ScratchFolder scratch;
  const std::string parameter = "<parameter name=\"a\" value=\"1\"/>";
  WriteFile(scratch / "1000.xml", ParameterXml(parameter + Nested(998)));
  WriteFile(scratch / "1001.xml", ParameterXml(parameter + Nested(999)));
  ParameterFileAtPath allowed(Wide(scratch / "1000.xml"));
  EXPECT_FALSE(allowed.Parameters().empty());
  ParameterFileAtPath refused(Wide(scratch / "1001.xml"));
  EXPECT_TRUE(refused.Parameters().empty());
  EXPECT_FALSE(FindValue(refused.Parameters(), L"a"));
}

struct TreePair {
  const char* first;
  const char* second;
  bool same;
};

void PrintTo(const TreePair& pair, std::ostream* out) {
  *out << pair.first << " vs " << pair.second;
}

class SameTreeCases : public ::testing::TestWithParam<TreePair> {};

TEST_P(SameTreeCases, ComparesStructureAttributesAndTrimmedText) {
  wxXmlDocument a, b;
  Load(GetParam().first, &a);
  Load(GetParam().second, &b);
  EXPECT_EQ(SameTree(a.GetRoot(), b.GetRoot()), GetParam().same);
  EXPECT_EQ(SameTree(b.GetRoot(), a.GetRoot()), GetParam().same);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, SameTreeCases,
    ::testing::Values(
        TreePair{"<a x=\"1\" y=\"2\"><b/>t<!--c--></a>", "<a x=\"1\" y=\"2\">\n  <b/>t\n  <!--c-->\n</a>",
                 true},
        TreePair{"<a><b>text</b></a>", "<a><b>  text\n</b></a>", true},
        TreePair{"<a x=\"1\"/>", "<a x=\"2\"/>", false},
        TreePair{"<a x=\"1\"/>", "<a x=\"1\" y=\"\"/>", false},
        TreePair{"<a x=\"1\" y=\"2\"/>", "<a y=\"2\" x=\"1\"/>", false},
        TreePair{"<a><b/><c/></a>", "<a><c/><b/></a>", false},
        TreePair{"<a><b><c/></b></a>", "<a><b/><c/></a>", false},
        TreePair{"<a><b/></a>", "<a><b/><b/></a>", false},
        TreePair{"<a>one</a>", "<a>on e</a>", false},
        TreePair{"<a><!--x--></a>", "<a><!--y--></a>", false},
        TreePair{"<a><![CDATA[x]]></a>", "<a>x</a>", false},
        TreePair{"<a/>", "<A/>", false},
        TreePair{"<a><b>\t x y \r\n</b></a>", "<a><b>x y</b></a>", true},
        TreePair{"<a><b>x y</b></a>", "<a><b>x  y</b></a>", false},
        TreePair{"<a><b>x</b></a>", "<a><b>x\u00a0</b></a>", false},
        TreePair{"<a><![CDATA[ x ]]></a>", "<a><![CDATA[x]]></a>", false}));

TEST(SameTree, AnAbsentTreeEqualsOnlyAnAbsentTree) {
  wxXmlDocument a;
  Load("<a/>", &a);
  EXPECT_TRUE(SameTree(nullptr, nullptr));
  EXPECT_FALSE(SameTree(a.GetRoot(), nullptr));
  EXPECT_FALSE(SameTree(nullptr, a.GetRoot()));
}

}  // namespace
