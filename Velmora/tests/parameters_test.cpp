// The parameters of a template as a list, and carrying values from one
// list into another: which parameters are found, which attribute a value
// is read from and written to, and what is carried.
#include "sync/parameters.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/mstream.h>

#include "test_support.h"

namespace {

void Load(const std::string& xml, wxXmlDocument* document) {
  wxMemoryInputStream stream(xml.data(), xml.size());
  document->Load(stream, "UTF-8", 0);
}

// The document's parameter elements after a carry, as they are written:
// every attribute as name=value, parameters separated by " | ".
std::string Attributes(const std::vector<Parameter>& parameters) {
  std::string shown;
  for (const Parameter& parameter : parameters) {
    if (!shown.empty()) shown += " | ";
    for (const wxXmlAttribute* a = parameter.element->GetAttributes(); a != nullptr;
         a = a->GetNext())
      shown += Utf8(a->GetName().ToStdWstring()) + "=" + Utf8(a->GetValue().ToStdWstring()) + " ";
  }
  return shown;
}

TEST(ReadParameters, ReadsExactNamesAndTargetsTheValueIgnoringCase) {
  wxXmlDocument document;
  Load(ParameterXml("<parameter Name='x' name='a' Value='1' value='2' avail_list='2;3'/>"
                    "<parameter name='b' VALUE='7'/><info name='c'/><parameter/>"),
       &document);
  const std::vector<Parameter> parameters = ReadParameters(document);
  ASSERT_EQ(parameters.size(), 3u);
  EXPECT_EQ(parameters[0].name, L"a");
  EXPECT_EQ(parameters[0].value, L"2");
  EXPECT_EQ(parameters[0].availList, L"2;3");
  ASSERT_NE(parameters[0].valueTarget, nullptr);
  EXPECT_EQ(parameters[0].valueTarget->GetName(), "Value");
  EXPECT_EQ(parameters[1].value, L"");
  ASSERT_NE(parameters[1].valueTarget, nullptr);
  EXPECT_EQ(parameters[1].valueTarget->GetName(), "VALUE");
  EXPECT_EQ(parameters[2].name, L"");
  EXPECT_EQ(parameters[2].valueTarget, nullptr);
}

struct CarryCase {
  const char* title;
  std::string from;  // parameter elements of the old template
  std::string into;  // parameter elements of the new template
  int count;
  std::string after;  // Attributes() of the new template afterwards
};

void PrintTo(const CarryCase& c, std::ostream* out) { *out << c.title; }

class Carrying : public ::testing::TestWithParam<CarryCase> {};

TEST_P(Carrying, CountsAndWritesTheCarriedValues) {
  wxXmlDocument oldDocument, newDocument;
  Load(ParameterXml(GetParam().from), &oldDocument);
  Load(ParameterXml(GetParam().into), &newDocument);
  std::vector<Parameter> into = ReadParameters(newDocument);
  EXPECT_EQ(CarryValues(ReadParameters(oldDocument), &into), GetParam().count);
  EXPECT_EQ(Attributes(into), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Carrying,
    ::testing::Values(
        CarryCase{"carried", "<parameter name='a' value='1'/>",
                  "<parameter name='a' value='2'/>", 1, "name=a value=1 "},
        CarryCase{"equal", "<parameter name='a' value='1'/>", "<parameter name='a' value='1'/>",
                  0, "name=a value=1 "},
        CarryCase{"not_allowed", "<parameter name='a' value='1'/>",
                  "<parameter name='a' value='2' avail_list='2;3'/>", 0,
                  "name=a value=2 avail_list=2;3 "},
        CarryCase{"list_of_a_later_namesake", "<parameter name='a' value='x'/>",
                  "<parameter name='a' value='1'/><parameter name='a' value='2' avail_list='y'/>",
                  0, "name=a value=1  | name=a value=2 avail_list=y "},
        CarryCase{"value_spelled_otherwise_is_read_empty_but_written",
                  "<parameter name='a' value='1'/>", "<parameter name='a' VALUE='2'/>", 1,
                  "name=a VALUE=1 "},
        CarryCase{"old_value_spelled_otherwise_is_read_empty",
                  "<parameter name='a' Value='1'/>", "<parameter name='a' VALUE='2'/>", 0,
                  "name=a VALUE=2 "},
        CarryCase{"no_value_attribute_counts_and_stays_without",
                  "<parameter name='a' value='1'/>", "<parameter name='a'/>", 1, "name=a "},
        CarryCase{"first_old_namesake_wins",
                  "<parameter name='a' value='1'/><parameter name='a' value='9'/>",
                  "<parameter name='a' value='2'/>", 1, "name=a value=1 "},
        CarryCase{"empty_names_take_nothing", "<parameter name='' value='1'/>",
                  "<parameter name='' value='2'/><parameter value='3'/>", 0,
                  "name= value=2  | value=3 "},
        CarryCase{"no_new_parameters", "<parameter name='a' value='1'/>", "<info/>", -1, ""}),
    [](const ::testing::TestParamInfo<CarryCase>& p) { return p.param.title; });

}  // namespace

namespace {

// The rule of ListAllows() written the plain way: every position of the
// list where the value followed by ";" starts an entry.
bool PlainListAllows(const std::wstring& list, const std::wstring& value) {
  const std::wstring entries = list + L";", wanted = value + L";";
  for (std::size_t at = 0; at + wanted.size() <= entries.size(); ++at)
    if ((at == 0 || entries[at - 1] == L';') && entries.compare(at, wanted.size(), wanted) == 0)
      return true;
  return false;
}

// Every list and value of up to 7 characters over "a", "b" and ";" (the
// overlaps and near matches that a one-pass search must step over right)
// answers as the plain rule does.
TEST(ListAllows, AnswersAsThePlainRuleForEveryShortListAndValue) {
  std::vector<std::wstring> texts{L""};
  for (std::size_t from = 0, length = 1; length <= 7; ++length) {
    const std::size_t to = texts.size();
    for (std::size_t i = from; i < to; ++i)
      for (wchar_t c : {L'a', L'b', L';'}) texts.push_back(texts[i] + c);
    from = to;
  }
  std::size_t allowed = 0;
  for (const std::wstring& list : texts) {
    for (std::size_t v = 0; v < 400; ++v) {
      const std::wstring& value = texts[v];
      ASSERT_EQ(ListAllows(list, value), PlainListAllows(list, value))
          << Utf8(list) << " / " << Utf8(value);
      allowed += ListAllows(list, value) ? 1 : 0;
    }
  }
  EXPECT_GT(allowed, 0u);
}

}  // namespace
