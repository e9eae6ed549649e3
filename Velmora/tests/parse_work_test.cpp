// The bound on the work of a load: shapes that would cost the library the
// square of their size are refused, in every form the parser reads (the
// bound sees what the parser sees), and what real templates hold is not.
#include "sync/parse_work.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

// Each attribute gets its own name, a0, a1 and so on, so none repeats. Count 2 gives ` a0=""
// a1=""`. The leading blank of each one separates it from the tag name or from the attribute
// before it.
std::string Attributes(std::size_t count) {
  std::string attributes;
  for (std::size_t i = 0; i < count; ++i) attributes += " a" + std::to_string(i) + "=\"\"";
  return attributes;
}

// Each call puts one ParameterElement on its own indented line. Names run p0, p1 and so on, and
// each has its own value, so no two parameters are alike.
std::string Parameters(std::size_t count) {
  std::string parameters;
  for (std::size_t i = 0; i < count; ++i)
    parameters += "\n    " + ParameterElement("p" + std::to_string(i), "value " + std::to_string(i), "a;b;c");
  return parameters;
}

// Every case sits inside the same settings and doc elements. That adds two levels of depth, and an
// empty `inside` leaves an empty doc.
std::string Template(const std::string& inside) {
  return "<settings>\n  <doc>" + inside + "\n  </doc>\n</settings>\n";
}

// The edge cases pin each bound to one step. With the two levels Template adds, 998 nested x
// elements make 1000 deep (bounded) and 999 make 1001 (refused). In the same way, kMaxAttributes
// is accepted and one more is refused.
TEST(LoadWorkBounded, RefusesQuadraticShapesInEveryEncoding) {
  const struct {
    const char* what;
    std::string document;
    bool bounded;
  } cases[] = {
      {"10,000 ordinary parameters", Template(Parameters(10000)), true},
      {"comments, PIs and CDATA beside parameters",
       Template(Parameters(100) + Times("<!-- c --><?pi x?><![CDATA[c]]>", 10000)), true},
      {"the most attributes", Template("<p" + Attributes(kMaxAttributes) + "/>"), true},
      {"one attribute more", Template("<p" + Attributes(kMaxAttributes + 1) + "/>"), false},
      {"100,000 attributes", Template("<p" + Attributes(100000) + "/>"), false},
      {"'>' inside attribute values hides none",
       Template("<p" + Times(" q=\">\"", 1) + Attributes(kMaxAttributes) + "/>"), false},
      {"a text of 1,000 lines", Template("<t>" + Times("a line of text\n", 1000) + "</t>"), true},
      {"a text of 16 KB", Template("<t>" + std::string(16 << 10, 't') + "</t>"), true},
      {"a text of 4 MB", Template("<t>" + std::string(4 << 20, 't') + "</t>"), false},
      {"a text of 200,000 lines", Template("<t>" + Times("l\n", 200000) + "</t>"), false},
      {"a text of 200,000 CR LF", Template("<t>" + Times("l\r\n", 200000) + "</t>"), false},
      {"a text of 200,000 references", Template("<t>" + Times("&#x41;", 200000) + "</t>"), false},
      {"a text of 200,000 '>', references once saved", Template("<t>" + std::string(200000, '>') + "</t>"),
       false},
      // A comment's "-->" is looked for after its "<!--": what follows
      // "<!-->" is the comment's until a later "-->", not a start tag's.
      {"a text of 200,000 lines behind a comment opened by \"<!-->\"",
       Template("<t><!--> <u a=\" -->" + Times("l\n", 200000) + "\"/></t>"), false},
      {"a comment opened by \"<!-->\" hides 200,000 lines", Template("<t><!-->" + Times("l\n", 200000) + "--></t>"),
       true},
      {"a CDATA section of 200,000 lines", Template("<t><![CDATA[" + Times("l\n", 200000) + "]]></t>"),
       false},
      {"200,000 short texts between elements", Template(Times("t<b/>", 200000)), true},
      {"1000 elements deep", Template(Times("<x>", 998) + Times("</x>", 998)), true},
      {"1001 elements deep", Template(Times("<x>", 999) + Times("</x>", 999)), false},
      {"100,000 elements deep, unclosed", Template(Times("<x>", 100000)), false},
      {"1000 deep side by side", Template(Times(Times("<x>", 900) + Times("</x>", 900), 50)), true},
      {"three declared defaults on a few elements",
       "<!DOCTYPE settings [<!ATTLIST p d CDATA 'v' e CDATA #FIXED 'v' f CDATA #IMPLIED>]>" +
           Template(Times("<p/>", 1000)),
       true},
      {"three declared defaults on 100,000 elements",
       "<!DOCTYPE settings [<!ATTLIST p d CDATA 'v' e CDATA 'v' f CDATA 'v'>]>" + Template(Times("<p/>", 100000)),
       false},
      {"more declared attributes than allowed",
       "<!DOCTYPE settings [<!ATTLIST p" + Times(" d CDATA #IMPLIED", kMaxDeclaredAttributes + 1) + ">]>" +
           Template(""),
       false},
  };
  // SCOPED_TRACE labels every failure with the case's text, so a failing shape is named.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(LoadWorkBounded(c.document), c.bounded);
    // The verdict must not change when the document is re-encoded into the other forms the parser
    // reads. The streamed text says which form failed.
    EXPECT_EQ(LoadWorkBounded(Utf16LittleEndianBlankFirst(c.document)), c.bounded) << "UTF-16";
    EXPECT_EQ(LoadWorkBounded(Utf16DeclaringSingleBytes(c.document)), c.bounded)
        << "UTF-16 declaring single bytes";
  }
}

}  // namespace
