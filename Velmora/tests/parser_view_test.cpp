// The encoding the checks before parsing settle on is the parser's: for
// documents in every form the parser tells apart, the view holds the
// document's markup and the real parser (through the XML library, as
// templates are loaded) reads the same document from the same bytes.
#include "sync/parser_view.h"

#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include "document_bytes.h"

namespace {

TEST(ParserView, ReadsEachFormAsTheParserDoes) {
  const std::string body = "<s><p v=\"\xe9\"/></s>";  // the value: one non-ASCII byte
  const std::string latin1Declaration = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>";
  const struct {
    const char* what;
    std::string bytes;
    std::string characters;  // the view, non-ASCII as '\x80'
    bool converted;
  } cases[] = {
      {"no declaration", "<s><p v=\"\xc3\xa9\"/></s>", "<s><p v=\"\x80\x80\"/></s>", false},
      {"UTF-8 mark, blank first", "\xef\xbb\xbf <s><p v=\"\xc3\xa9\"/></s>", " <s><p v=\"\x80\x80\"/></s>",
       false},
      {"declared single-byte encoding", latin1Declaration + body,
       latin1Declaration + "<s><p v=\"\x80\"/></s>", true},
      {"UTF-16LE with mark", Utf16("<s><p v=\"x\"/></s>", false, true), "<s><p v=\"x\"/></s>", true},
      {"UTF-16BE without mark", Utf16("<s><p v=\"x\"/></s>", true, false), "<s><p v=\"x\"/></s>", true},
      {"UTF-16LE without mark, blank first", Utf16(" <s><p v=\"x\"/></s>", false, false),
       " <s><p v=\"x\"/></s>", true},
      {"UTF-16BE without mark, line end first", Utf16("\n<s><p v=\"x\"/></s>", true, false),
       "\n<s><p v=\"x\"/></s>", true},
      {"UTF-16 declaring itself", Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><s><p v=\"x\"/></s>", false, false),
       "<?xml version=\"1.0\" encoding=\"UTF-16\"?><s><p v=\"x\"/></s>", true},
      {"UTF-16 declaration of a single-byte encoding", Utf16(latin1Declaration, false, false) + body,
       latin1Declaration + "<s><p v=\"\x80\"/></s>", true},
      {"the same, big-endian with mark", Utf16(latin1Declaration, true, true) + body,
       latin1Declaration + "<s><p v=\"\x80\"/></s>", true},
  };
  wxLogNull quiet;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ParserView view = ReadAsParser(c.bytes);
    EXPECT_EQ(view.characters, c.characters);
    EXPECT_EQ(view.converted, c.converted);
    EXPECT_EQ(view.ByteOffset(view.characters.size()), c.bytes.size());
    // The parser reads the document these characters are the markup of.
    wxMemoryInputStream stream(c.bytes.data(), c.bytes.size());
    wxXmlDocument document;
    ASSERT_TRUE(document.Load(stream, "UTF-8", 0));
    const wxXmlNode* p = document.GetRoot()->GetChildren();
    ASSERT_NE(p, nullptr);
    const wxString value = p->GetAttribute("v", "");
    EXPECT_EQ(value.length(), 1u);
    EXPECT_EQ(value[0] == L'x', c.characters.find("v=\"x\"") != std::string::npos);
  }
}

}  // namespace
