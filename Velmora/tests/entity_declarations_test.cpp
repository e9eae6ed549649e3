// Telling from the bytes whether a document declares entities: every form
// of declaration the parser would expand is found, and a "<!ENTITY" that
// declares nothing (in a comment, a quoted text, outside the subset) is not.
#include "sync/entity_declarations.h"

#include <gtest/gtest.h>

#include "document_bytes.h"

namespace {

TEST(DeclaresEntities, FindsTheDeclarationsOfTheInternalSubsetOnly) {
  const std::string declared = "<!DOCTYPE s [<!ENTITY e \"x\">]><s/>";
  const struct {
    const char* what;
    std::string bytes;
    bool declares;
  } cases[] = {
      {"general entity", declared, true},
      {"parameter entity", "<!DOCTYPE s [<!ENTITY % p SYSTEM \"p.dtd\"> %p;]><s/>", true},
      {"after declaration, comment and PI",
       "\xef\xbb\xbf<?xml version=\"1.0\"?>\n<!-- c --><?pi x?>\n<!DOCTYPE s SYSTEM \"s.dtd\" "
       "[\n<!ELEMENT s ANY>\n<!ENTITY e \"x\">]><s/>",
       true},
      {"after an attribute list", "<!DOCTYPE s [<!ATTLIST s a CDATA \"]>\"><!ENTITY e \"x\">]><s/>",
       true},
      {"UTF-16LE with mark", Utf16(declared, false, true), true},
      {"UTF-16BE without mark", Utf16(declared, true, false), true},
      // A zero in either of the first two bytes is UTF-16, whatever the
      // first character.
      {"UTF-16LE without mark, a blank first", Utf16(" " + declared, false, false), true},
      {"UTF-16BE without mark, a line end first", Utf16("\n" + declared, true, false), true},
      {"UTF-16LE with mark, a tab first", Utf16("\t" + declared, false, true), true},
      {"UTF-16LE, declared UTF-16", Utf16("<?xml version=\"1.0\" encoding=\"utf-16\"?>" + declared, false, false),
       true},
      // An encoding the parser does not know hands every byte after the
      // declaration to a table of single bytes.
      {"UTF-16 declaration of a single-byte encoding, single bytes after",
       Utf16("<?xml version=\"1.0\" encoding=\"windows-1252\"?>", false, false) + declared, true},
      {"the same with a mark, big-endian",
       Utf16("<?xml version='1.0' encoding='x-unknown'?>", true, true) + "\n" + declared, true},
      {"a UTF-8 mark, then a blank", "\xef\xbb\xbf " + declared, true},
      // A comment's "-->" is looked for after its "<!--": "<!-->" opens a
      // comment that a later "-->" closes, as the parser reads it.
      {"after a prolog comment opened by \"<!-->\"", "<!--> -->" + declared, true},
      {"after a subset comment opened by \"<!--->\", a quote in it",
       "<!DOCTYPE s [<!---> <!ATTLIST s a CDATA ' --> <!ENTITY e \"x\"> <!-- ' -->]><s/>", true},
      {"in a comment opened by \"<!-->\"", "<!DOCTYPE s [<!--> <!ENTITY e \"x\"> -->]><s/>", false},
      {"no document type", "<?xml version=\"1.0\"?><s><!-- <!ENTITY e \"x\"> --></s>", false},
      {"document type without subset", "<!DOCTYPE s SYSTEM \"<!ENTITY\"><s/>", false},
      {"in a comment of the subset", "<!DOCTYPE s [<!-- <!ENTITY e \"x\"> -->]><s/>", false},
      {"in a quoted default", "<!DOCTYPE s [<!ATTLIST s a CDATA \"<!ENTITY\">]><s/>", false},
      {"in a processing instruction", "<!DOCTYPE s [<?pi <!ENTITY e \"x\">?>]><s/>", false},
      {"after the subset", "<!DOCTYPE s []><s><![CDATA[<!ENTITY e \"x\">]]></s>", false},
      {"after the root element", "<s/><!DOCTYPE s [<!ENTITY e \"x\">]>", false},
      {"empty", "", false},
      {"UTF-16 declared, single bytes after", Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>", false, false) +
       declared, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DeclaresEntities(c.bytes), c.declares);
  }
}

}  // namespace
