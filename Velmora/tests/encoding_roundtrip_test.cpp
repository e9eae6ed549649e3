// A carried value must survive the save in the template's declared
// encoding: read back from disk it is exactly the old value, or the save
// counts as failed and the template is byte-identical to before. A save
// that goes through reads back as exactly the document that was saved.
#include <gtest/gtest.h>

#include <wx/mstream.h>

#include "path_forms.h"
#include "sync/parameter_file.h"
#include "sync/parameter_sync.h"
#include "sync/template_load.h"
#include "test_support.h"

namespace {

struct EncodingCase {
  const char* encoding;
  const char* oldValueUtf8;
  const wchar_t* oldValue;
  bool saved;
};

void PrintTo(const EncodingCase& c, std::ostream* out) {
  *out << c.encoding << " <- " << c.oldValueUtf8;
}

class CarriedValueEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(CarriedValueEncoding, ReadsBackExactlyOrLeavesTheTemplateUntouched) {
  const EncodingCase& c = GetParam();
  ScratchFolder scratch;
  const std::string oldPath = scratch / "old.xml", newPath = scratch / "new.xml";
  WriteFile(oldPath, ParameterXml("<parameter name=\"a\" value=\"" + std::string(c.oldValueUtf8) +
                                  "\"/><parameter name=\"b\" value=\"same\"/>"));
  const std::string original = std::string("<?xml version=\"1.0\" encoding=\"") + c.encoding +
                               "\"?>\n<settings><doc><parameter name=\"a\" value=\"x\"/>"
                               "<parameter name=\"b\" value=\"same\"/></doc></settings>\n";
  WriteFile(newPath, original);

  ParameterSyncAtPaths sync(Wide(oldPath), Wide(newPath));
  const SyncResult result = sync.Sync();
  EXPECT_EQ(result.count, 1);
  EXPECT_EQ(result.saveFailed, !c.saved);
  EXPECT_EQ(FolderEntries(scratch.Path()), (std::vector<std::string>{"new.xml", "old.xml"}));
  if (!c.saved) {
    EXPECT_EQ(ReadFile(newPath), original);
    return;
  }
  const std::string written = ReadFile(newPath);
  EXPECT_NE(written.find(std::string("encoding=\"") + c.encoding + "\""), std::string::npos)
      << written;
  ParameterFileAtPath readBack(Wide(newPath));
  std::wstring valueA, valueB;
  ASSERT_TRUE(FindValue(readBack.Parameters(), L"a", &valueA)) << written;
  EXPECT_EQ(valueA, c.oldValue);
  ASSERT_TRUE(FindValue(readBack.Parameters(), L"b", &valueB)) << written;
  EXPECT_EQ(valueB, L"same");

  // The whole written file is the template with that one value changed.
  wxMemoryInputStream stream(original.data(), original.size());
  wxXmlDocument expected;
  ASSERT_TRUE(expected.Load(stream, "UTF-8", 0));
  wxXmlNode* a = expected.GetRoot()->GetChildren()->GetChildren();
  ASSERT_EQ(a->GetAttribute("name"), "a");
  wxXmlAttribute* value = a->GetAttributes()->GetNext();
  ASSERT_EQ(value->GetName(), "value");
  value->SetValue(c.oldValue);
  EXPECT_TRUE(ReadsBackAsSame(expected, written)) << written;
}

// The Windows code page 932 writes and reads the byte 0x5C as "\\"; the
// POSIX converters read it as the yen sign, so there the save is refused.
#ifdef _WIN32
const bool kShiftJisKeepsBackslash = true;
#else
const bool kShiftJisKeepsBackslash = false;
#endif

INSTANTIATE_TEST_SUITE_P(
    Declared, CarriedValueEncoding,
    ::testing::Values(EncodingCase{"ISO-8859-1", "\xce\xa9", L"\u03a9", false},
                      EncodingCase{"ISO-8859-1", "\xc3\xbc\xc3\x9f", L"\u00fc\u00df", true},
                      EncodingCase{"ISO-8859-1", "a&amp;b&lt;c&quot;d", L"a&b<c\"d", true},
                      EncodingCase{"ISO-8859-1", "x\xc3\xbc\xce\xa9", L"x\u00fc\u03a9", false},
                      EncodingCase{"windows-1252", "\xe2\x82\xac", L"\u20ac", true},
                      EncodingCase{"windows-1252", "\xce\xa9", L"\u03a9", false},
                      EncodingCase{"ISO-8859-15", "\xe2\x82\xac", L"\u20ac", true},
                      EncodingCase{"US-ASCII", "\xc3\xa9", L"\u00e9", false},
                      EncodingCase{"UTF-8", "\xce\xa9\xf0\x9f\x98\x80", L"\u03a9\U0001F600",
                                   true},
                      EncodingCase{"KOI8-R", "\xd0\x96", L"\u0416", true},
                      EncodingCase{"KOI8-R", "\xc3\xa9", L"\u00e9", false},
                      EncodingCase{"x-unknown", "\xc3\xbc", L"\u00fc", true},
                      EncodingCase{"x-unknown", "\xce\xa9", L"\u03a9", false},
                      EncodingCase{"Shift_JIS", "\\", L"\\", kShiftJisKeepsBackslash},
                      EncodingCase{"ISO-8859-1", "a&#9;b&#10;c&#13;", L"a\tb\nc\r", true}));

}  // namespace
