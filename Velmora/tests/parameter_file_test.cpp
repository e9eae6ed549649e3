// ParameterFile: which elements are parameters, how attributes are read and
// written, what the list of parameters holds, and which values a list
// allows.
#include "sync/parameter_file.h"

#include <utility>

#include <gtest/gtest.h>

#include "path_forms.h"
#include "test_support.h"

namespace {

using NameValues = std::vector<std::pair<std::wstring, std::wstring>>;

// Every parameter of the list, as (name, value).
NameValues WalkParameters(const ParameterFile& file) {
  // Walks Parameters() in the order the list holds them, so comparing the result with a case's
  // expected pairs checks the order and any repeated names as well as the content.
  NameValues seen;
  for (const Parameter& parameter : file.Parameters())
    seen.emplace_back(parameter.name, parameter.value);
  return seen;
}

// The attribute `name` of `parameter`, matched exactly; "" when absent.
std::wstring AttributeOf(const Parameter& parameter, const std::wstring& name) {
  // GetAttribute() falls back to the empty wxString, so an attribute that is absent and one that
  // is present but empty both give "".
  return parameter.element->GetAttribute(name, wxString()).ToStdWstring();
}

// Whether the parameters allow `value` for `name`: by the first non-empty
// "avail_list" of that name (ListAllows()), any value when there is none.
bool Allows(const std::vector<Parameter>& parameters, const std::wstring& name,
            const std::wstring& value) {
  // The first namesake with a non-empty list decides, and later lists are never looked at. With
  // the lists "", "x;y" and "z" for "a", the second decides, so "y" is allowed and "z" is not.
  for (const Parameter& parameter : parameters)
    if (parameter.name == name && !parameter.availList.empty())
      return ListAllows(parameter.availList, value);
  // No namesake with a list, or no namesake at all, allows every value. This is how a missing file
  // allows "anything".
  return true;
}

// A file to write as `xml`, and the (name, value) pairs its parameter list must hold, in order.
struct LayoutCase {
  const char* title;
  std::string xml;
  NameValues parameters;
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.title; }

class ParameterLayout : public ::testing::TestWithParam<LayoutCase> {};

// Each case writes its own file into a fresh scratch folder and reads it back through
// ParameterFileAtPath.
TEST_P(ParameterLayout, FindsExactlyTheParametersOfTheFirstDoc) {
  ScratchFolder scratch;
  const std::string path = scratch / "a.xml";
  WriteFile(path, GetParam().xml);
  ParameterFileAtPath file(Wide(path));
  EXPECT_EQ(WalkParameters(file.File()), GetParam().parameters);
}

// The titles also name the generated tests, so they hold only letters, digits and underscores.
// Element names match ignoring case ("DOC", "PARAMETER"), only the first doc below the root
// counts, and a file that is empty or not well formed gives an empty list.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParameterLayout,
    ::testing::Values(
        LayoutCase{"plain",
                   ParameterXml("<parameter name='a' value='1'/><parameter name='b' value='2'/>"),
                   {{L"a", L"1"}, {L"b", L"2"}}},
        LayoutCase{"element_names_ignore_case",
                   "<root><DOC><Parameter name='a' value='1'/><PARAMETER name='b'/></DOC></root>",
                   {{L"a", L"1"}, {L"b", L""}}},
        LayoutCase{"root_named_doc_is_not_the_doc",
                   "<doc><parameter name='a' value='1'/></doc>", {}},
        LayoutCase{"only_the_first_doc_counts",
                   "<r><doc><parameter name='a' value='1'/></doc>"
                   "<doc><parameter name='b' value='2'/></doc></r>",
                   {{L"a", L"1"}}},
        LayoutCase{"first_doc_empty_means_none",
                   "<r><doc/><doc><parameter name='b' value='2'/></doc></r>", {}},
        LayoutCase{"nested_and_foreign_elements_are_skipped",
                   ParameterXml("<info/><parameter name='a' value='1'>"
                                "<parameter name='inner' value='x'/></parameter>"
                                "<!-- note --><group><parameter name='deep'/></group>"
                                "<parameter name='b' value='2'/>"),
                   {{L"a", L"1"}, {L"b", L"2"}}},
        LayoutCase{"parameter_outside_doc_is_not_one",
                   "<r><parameter name='a' value='1'/><doc/></r>", {}},
        LayoutCase{"not_well_formed", "<r><doc><parameter name='a' value='1'></doc></r>", {}},
        LayoutCase{"empty_file", "", {}},
        LayoutCase{"non_ascii_values",
                   ParameterXml("<parameter name='gr\xc3\xbc\xc3\x9f' value='\xd0\x94\xd0\xb0'/>"),
                   {{L"gr\u00fc\u00df", L"\u0414\u0430"}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& p) { return p.param.title; });

// A file that is not there loads as an empty list: FindValue() finds nothing, and with no list
// anywhere every value is allowed.
TEST(ParameterFile, MissingFileHasNoParametersAndAllowsEverything) {
  ScratchFolder scratch;
  ParameterFileAtPath file(Wide(scratch / "missing.xml"));
  EXPECT_TRUE(file.Parameters().empty());
  EXPECT_FALSE(FindValue(file.Parameters(), L"a"));
  EXPECT_TRUE(Allows(file.Parameters(), L"a", L"anything"));
}

TEST(ParameterFile, ValueIsReadExactlyButItsTargetIgnoresCase) {
  ScratchFolder scratch;
  const std::string path = scratch / "a.xml";
  WriteFile(path, ParameterXml("<parameter name='a' Value='7'/>"));
  ParameterFileAtPath file(Wide(path));
  ASSERT_EQ(file.Parameters().size(), 1u);
  const Parameter& parameter = file.Parameters()[0];
  // The value is read only from an attribute spelled exactly "value", so "Value='7'" reads as
  // empty.
  EXPECT_EQ(parameter.value, L"");
  EXPECT_EQ(AttributeOf(parameter, L"Value"), L"7");

  ASSERT_NE(parameter.valueTarget, nullptr);
  // The target is found ignoring case, so writing through it changes "Value" from 7 to 8, although
  // the value read was empty.
  parameter.valueTarget->SetValue(L"8");
  EXPECT_EQ(AttributeOf(parameter, L"Value"), L"8");
  EXPECT_EQ(parameter.availList, L"");
  // Without an "avail_list" attribute the list reads as empty, and reading it adds no attribute to
  // the element.
  EXPECT_FALSE(parameter.element->HasAttribute(L"avail_list"));
}

TEST(ParameterFile, TheListEndsAfterTheLastParameter) {
  ScratchFolder scratch;
  const std::string path = scratch / "a.xml";
  WriteFile(path, ParameterXml("<parameter name='a' value='1'/>"));
  ParameterFileAtPath file(Wide(path));
  ASSERT_EQ(file.Parameters().size(), 1u);
  EXPECT_EQ(file.Parameters()[0].name, L"a");
  // After the single parameter there is nothing else to find, neither under the name "NULL" nor
  // under the empty name.
  EXPECT_FALSE(FindValue(file.Parameters(), L"NULL"));
  EXPECT_FALSE(FindValue(file.Parameters(), L""));
}

TEST(ParameterFile, MapsKeepTheFirstEntryPerExactNameAndSkipEmptyNames) {
  ScratchFolder scratch;
  const std::string path = scratch / "a.xml";
  WriteFile(path, ParameterXml("<parameter name='a' value='1'/>"
                               "<parameter name='a' value='2' avail_list='x;y'/>"
                               "<parameter name='a' value='3' avail_list='z'/>"
                               "<parameter name='Speed' value='fast'/>"
                               "<parameter name='speed'/>"
                               "<parameter value='orphan' avail_list='orphan'/>"
                               "<parameter name='' value='empty'/>"));
  ParameterFileAtPath file(Wide(path));
  const std::vector<Parameter>& parameters = file.Parameters();
  std::wstring value;

  // FindValue() keeps the first entry per exact name: "a" gives 1, not 2 or 3.
  ASSERT_TRUE(FindValue(parameters, L"a", &value));
  EXPECT_EQ(value, L"1");
  // Allows() instead takes the list of the second "a", "x;y", because the first has none. So "y"
  // passes, and "z" from the third is never consulted.
  EXPECT_TRUE(Allows(parameters, L"a", L"y"));
  EXPECT_FALSE(Allows(parameters, L"a", L"z"));
  ASSERT_TRUE(FindValue(parameters, L"Speed", &value));
  EXPECT_EQ(value, L"fast");
  // "speed" is an entry of its own, separate from "Speed". It has no value attribute, so it reads
  // as "", and "SPEED" matches neither.
  ASSERT_TRUE(FindValue(parameters, L"speed", &value));
  EXPECT_EQ(value, L"");
  EXPECT_FALSE(FindValue(parameters, L"SPEED"));
  EXPECT_FALSE(FindValue(parameters, L"missing"));
}

// The value is read even when the file's own list would not allow it: "1" against the list "2".
TEST(ParameterFile, ValueIsReadWhateverTheListAndTheListHoldsNoMore) {
  ScratchFolder scratch;
  const std::string path = scratch / "a.xml";
  WriteFile(path, ParameterXml("<parameter name='a' value='1' avail_list='2'/>"));
  ParameterFileAtPath file(Wide(path));
  ASSERT_EQ(file.Parameters().size(), 1u);
  std::wstring value;
  ASSERT_TRUE(FindValue(file.Parameters(), L"a", &value));
  EXPECT_EQ(value, L"1");
  EXPECT_EQ(file.Parameters()[0].availList, L"2");
  EXPECT_TRUE(Allows(file.Parameters(), L"a", L"2"));
}

// The name, value and list are each read only from their exact spelling, wherever the attribute
// stands in the element.
TEST(ParameterFile, MapsTakeTheExactlyNamedAttributesInAnyOrder) {
  ScratchFolder scratch;
  const std::string path = scratch / "a.xml";
  WriteFile(path, ParameterXml("<parameter avail_list='x;y' value='1' name='a'/>"
                               "<parameter Name='b' value='2'/>"
                               "<parameter name='c' VALUE='3' value='4' Avail_List='q'/>"
                               "<parameter nam='d' namee='d' name='\xCE\xA9' valu='5' value='\xC3\xA9'/>"
                               "<parameter name='e' avail_list='' value='6'/>"));
  ParameterFileAtPath file(Wide(path));
  const std::vector<Parameter>& parameters = file.Parameters();
  std::wstring value;
  ASSERT_TRUE(FindValue(parameters, L"a", &value));
  EXPECT_EQ(value, L"1");
  EXPECT_TRUE(Allows(parameters, L"a", L"x"));
  EXPECT_FALSE(Allows(parameters, L"a", L"1"));
  // "Name='b'" is not a name, so the element has no name and "b" is never found.
  EXPECT_FALSE(FindValue(parameters, L"b"));
  ASSERT_TRUE(FindValue(parameters, L"c", &value));
  // "VALUE='3'" is passed over and value='4' is read. "Avail_List" is not a list either, so any
  // value passes for "c".
  EXPECT_EQ(value, L"4");
  EXPECT_TRUE(Allows(parameters, L"c", L"anything"));
  // "nam" and "namee" are not "name", so the Ω parameter is the one that is found, with its UTF-8
  // bytes decoded.
  EXPECT_FALSE(FindValue(parameters, L"d"));
  ASSERT_TRUE(FindValue(parameters, L"\u03A9", &value));
  EXPECT_EQ(value, L"\u00E9");
  // An empty avail_list counts as no list at all.
  EXPECT_TRUE(Allows(parameters, L"e", L"anything"));

  ASSERT_FALSE(parameters.empty());
  EXPECT_EQ(parameters[0].availList, L"x;y");
  // Attributes that merely resemble "name" stay unread, and the first element has none of them
  // anyway.
  EXPECT_EQ(AttributeOf(parameters[0], L"nam"), L"");
}

// The write target is the first attribute, in document order, whose name equals "value" ignoring
// case. Here "VALUE" comes before "value", so 9 lands in "VALUE" and "value" keeps 2. "valu" and
// "values" do not match, so "b" has no target.
TEST(ParameterFile, ValueTargetIsTheFirstNameThatMatchesIgnoringCase) {
  ScratchFolder scratch;
  const std::string path = scratch / "a.xml";
  WriteFile(path, ParameterXml("<parameter name='a' VALUE='1' value='2'/>"
                               "<parameter name='b' valu='1' values='2'/>"));
  ParameterFileAtPath file(Wide(path));
  ASSERT_EQ(file.Parameters().size(), 2u);
  const Parameter& parameter = file.Parameters()[0];
  ASSERT_NE(parameter.valueTarget, nullptr);
  parameter.valueTarget->SetValue(L"9");
  EXPECT_EQ(AttributeOf(parameter, L"VALUE"), L"9");
  EXPECT_EQ(AttributeOf(parameter, L"value"), L"2");
  EXPECT_EQ(file.Parameters()[1].valueTarget, nullptr);
}

struct AllowedCase {
  // This also tells apart an empty list, which becomes avail_list='', from no attribute at all.
  const char* list;  // nullptr: no "avail_list" attribute
  std::wstring value;
  bool allowed;
};

void PrintTo(const AllowedCase& c, std::ostream* out) {
  *out << "list " << (c.list ? ::testing::PrintToString(std::string(c.list)) : "(none)")
       << " value " << ::testing::PrintToString(c.value);
}

class AllowedValues : public ::testing::TestWithParam<AllowedCase> {};

// Entries are whole ";"-separated pieces compared exactly, with case and spaces counting. "a; b"
// allows " b" but not "b", and "110;10" allows "10" without allowing "0".
TEST_P(AllowedValues, MatchWholeEntriesExactly) {
  const AllowedCase& c = GetParam();
  ScratchFolder scratch;
  const std::string path = scratch / "a.xml";
  const std::string list = c.list ? std::string(" avail_list='") + c.list + "'" : "";
  WriteFile(path, ParameterXml("<parameter name='p' value='v'" + list + "/>"));
  ParameterFileAtPath file(Wide(path));
  EXPECT_EQ(Allows(file.Parameters(), L"p", c.value), c.allowed)
      << "list " << (c.list ? c.list : "(none)");
}

// "a;b" also allows "a;b" itself. "x;" and ";x" allow "" through their empty entry. The list ""
// allows "" only because an empty list is treated as no list.
INSTANTIATE_TEST_SUITE_P(
    Cases, AllowedValues,
    ::testing::Values(AllowedCase{"a;b", L"a", true}, AllowedCase{"a;b", L"b", true},
                      AllowedCase{"a;b", L"a;b", true}, AllowedCase{"a;b", L"c", false},
                      AllowedCase{"a;b", L"A", false}, AllowedCase{"a;b", L"", false},
                      AllowedCase{"a;b", L"a;", false}, AllowedCase{"110;10", L"10", true},
                      AllowedCase{"110;10", L"110", true}, AllowedCase{"110;10", L"0", false},
                      AllowedCase{"10;110", L"10", true}, AllowedCase{"a; b", L" b", true},
                      AllowedCase{"a; b", L"b", false}, AllowedCase{"x;", L"", true},
                      AllowedCase{";x", L"", true}, AllowedCase{"", L"", true},
                      AllowedCase{nullptr, L"", true}, AllowedCase{nullptr, L"any", true},
                      AllowedCase{"\xc2\xb0" "C;K", L"\u00b0C", true}));

// SaveAs() to another path leaves the loaded file as it was. Save() then writes the same bytes to
// the file's own path, keeping comments, root attributes and foreign elements.
TEST(ParameterFile, SaveWithoutPathRewritesTheOwnFileOnly) {
  ScratchFolder scratch;
  const std::string path = scratch / "a.xml";
  const std::string other = scratch / "copy.xml";
  WriteFile(path, "<settings version='3'><!-- keep me --><doc>"
                  "<parameter name='a' value='1' unit='s'/></doc><extra/></settings>");
  ParameterFileAtPath file(Wide(path));
  ASSERT_EQ(file.Parameters().size(), 1u);
  ASSERT_NE(file.Parameters()[0].valueTarget, nullptr);
  file.Parameters()[0].valueTarget->SetValue(L"2");

  // After SaveAs() to the copy, the original still holds value='1'.
  ASSERT_TRUE(file.SaveAs(Wide(other)));
  EXPECT_NE(ReadFile(path).find("value='1'"), std::string::npos);
  ASSERT_TRUE(file.Save());

  const std::string written = ReadFile(path);
  EXPECT_EQ(written, ReadFile(other));
  EXPECT_NE(written.find("<!-- keep me -->"), std::string::npos);
  // Attributes come back with double quotes, so the single-quoted version='3' is looked for as
  // version="3".
  EXPECT_NE(written.find("version=\"3\""), std::string::npos);
  EXPECT_NE(written.find("<extra/>"), std::string::npos);
  ParameterFileAtPath reloaded(Wide(path));
  EXPECT_EQ(WalkParameters(reloaded.File()), (NameValues{{L"a", L"2"}}));
  ASSERT_FALSE(reloaded.Parameters().empty());
  // Attributes other than the parameter's name and value, such as "unit", survive the rewrite.
  EXPECT_EQ(AttributeOf(reloaded.Parameters()[0], L"unit"), L"s");
}

// SaveAs() reports failure with false when the target folder does not exist, rather than creating
// it.
TEST(ParameterFile, SaveIntoAMissingFolderFails) {
  ScratchFolder scratch;
  const std::string path = scratch / "a.xml";
  WriteFile(path, ParameterXml("<parameter name='a' value='1'/>"));
  ParameterFileAtPath file(Wide(path));
  EXPECT_FALSE(file.SaveAs(Wide(scratch / "missing/a.xml")));
}

}  // namespace
