// The shapes of the hostile-shape benchmark: contract in hostile_shapes.h.
#include "hostile_shapes.h"

#include "document_bytes.h"

namespace {

std::string Parameter(const std::string& name, const std::string& value,
                      const std::string& list = "") {
  std::string element = "<parameter name=\"" + name + "\" value=\"" + value + "\"";
  if (!list.empty()) element += " avail_list=\"" + list + "\"";
  return element + "/>\n";
}

// Wraps `inside` in the UTF-8 declaration and the <settings><doc> frame that parameters are found
// under; `inside` must end its own lines.
std::string Template(const std::string& inside) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings>\n<doc>\n" + inside +
         "</doc>\n</settings>\n";
}

// `unit` repeated until the text holds at least `bytes` bytes.
std::string Repeated(const std::string& unit, std::size_t bytes) {
  std::string text;
  // One unit past the target covers the last append, which can overshoot `bytes` by up to one unit
  // less a byte: unit "a;" with 5 bytes goes 0, 2, 4, 6 and returns 6 bytes.
  text.reserve(bytes + unit.size());
  while (text.size() < bytes) text += unit;
  return text;
}

std::string ManyAttributes(std::size_t bytes) {
  std::string element = "<parameter name=\"a\" value=\"2\"";
  // Empty attributes a0, a1, ... are appended to a single open tag until the tag alone reaches
  // `bytes`, so the attribute count of that one element grows with `bytes`.
  for (std::size_t i = 0; element.size() < bytes; ++i) element += " a" + std::to_string(i) + "=\"\"";
  return Template(element + "/>\n");
}

// Elements of just under the most attributes one may have, side by side.
std::string SpreadAttributes(std::size_t bytes) {
  std::string inside = Parameter("a", "2");
  while (inside.size() < bytes) {
    inside += "<x";
    // Each <x> gets a fixed 250 empty attributes, a0 to a249, and elements are added until the
    // text reaches `bytes`, so it is the element count that grows, not the attributes per element.
    for (int i = 0; i < 250; ++i) inside += " a" + std::to_string(i) + "=\"\"";
    inside += "/>\n";
  }
  return Template(inside);
}

std::string ChainedEntitiesUtf16() {
  std::string dtd = "<!ENTITY e0 \"1\">";
  // Each entity e1 to e60000 refers to the one before it, so expanding &e60000; in the value walks
  // the whole chain down to e0; the count is fixed and ignores `bytes`.
  for (int i = 1; i <= 60000; ++i)
    dtd += "<!ENTITY e" + std::to_string(i) + " \"&e" + std::to_string(i - 1) + ";\">";
  return Utf16LittleEndianBlankFirst("<!DOCTYPE s [" + dtd +
                                     "]><s><doc><parameter name=\"a\" value=\"&e60000;\"/></doc></s>");
}

std::string ManyParameters(std::size_t bytes, bool old) {
  std::string inside;
  // Parameters p0, p1, ... are added until the text reaches `bytes`. Value i is "old"+i in the old
  // document and "new" in the new one, and every fourth parameter (i = 0, 4, 8, ...) carries
  // "new;old"+i in both, a list holding the old value.
  for (std::size_t i = 0; inside.size() < bytes; ++i)
    inside += Parameter("p" + std::to_string(i), old ? "old" + std::to_string(i) : "new",
                        i % 4 == 0 ? "new;old" + std::to_string(i) : "");
  return Template(inside);
}

std::string DeclaredDefaults(std::size_t bytes) {
  std::string dtd;
  for (int i = 0; i < 90; ++i) dtd += " d" + std::to_string(i) + " CDATA \"v\"";
  std::string inside = Parameter("a", "2");
  inside += Repeated("<parameter/>", bytes);
  return "<?xml version=\"1.0\"?>\n<!DOCTYPE settings [<!ATTLIST parameter" + dtd +
         ">]>\n<settings>\n<doc>\n" + inside + "</doc>\n</settings>\n";
}

}  // namespace

std::vector<ShapePair> HostileShapes(std::size_t bytes) {
  const std::string oldA = Template(Parameter("a", "1"));
  const std::string newA = Template(Parameter("a", "2"));
  // `list` is "a;" repeated to at least `bytes` bytes, and its trailing ";" is cut below.
  // `nearlyListed` is half as long and ends in "x", so the old value agrees with a run of the
  // list's entries up to its final character.
  const std::string list = Repeated("a;", bytes);
  const std::string nearlyListed = Repeated("a;", bytes / 2) + "x";
  std::string entries, lastEntry;
  // Entries v0, v1, ... are joined by ";" until the list reaches `bytes`. `lastEntry` keeps the
  // final one, which the old template takes as its value, so the allowed value sits only at the
  // list's end.
  for (std::size_t i = 0; entries.size() < bytes; ++i) {
    lastEntry = "v" + std::to_string(i);
    entries += (entries.empty() ? "" : ";") + lastEntry;
  }
  // Each pair is {name, new document, old document} in ShapePair's field order, and most use oldA,
  // whose value 1 differs from the new value 2. In texts-at-limit each text node holds 128 << 10 =
  // 131,072 't' characters; in lines-at-limit each holds 1,600 lines.
  return {
      {"attributes", ManyAttributes(bytes), oldA},
      {"attributes-spread", SpreadAttributes(bytes), oldA},
      {"text-node", Template(Parameter("a", "2") + "<t>" + std::string(bytes, 't') + "</t>\n"), oldA},
      {"avail-list", Template(Parameter("a", "2", list.substr(0, list.size() - 1))),
       Template(Parameter("a", nearlyListed))},
      // Shapes just within the bounds: the costliest that are loaded.
      {"texts-at-limit",
       Template(Parameter("a", "2") + Repeated("<t>" + std::string(128 << 10, 't') + "</t>\n", bytes)),
       oldA},
      {"lines-at-limit",
       Template(Parameter("a", "2") + Repeated("<t>" + Repeated("a line of some text here\n", 1600) + "</t>\n",
                                               bytes)),
       oldA},
      {"lines", Template(Parameter("a", "2") + "<t>" + Repeated("a line of text\n", bytes) + "</t>\n"),
       oldA},
      {"references", Template(Parameter("a", "2") + "<t>" + Repeated("&amp;", bytes) + "</t>\n"), oldA},
      {"comments", Template(Parameter("a", "2") + Repeated("<!-- c -->", bytes)), oldA},
      {"cdata-lines",
       Template(Parameter("a", "2") + "<t><![CDATA[" + Repeated("x\n", bytes) + "]]></t>\n"), oldA},
      {"cdata-sections", Template(Parameter("a", "2") + Repeated("<![CDATA[x]]>", bytes)), oldA},
      {"long-list", Template(Parameter("a", "2", entries)), Template(Parameter("a", lastEntry))},
      {"deep-nesting",
       Template(Parameter("a", "2") + Nested(bytes / 7)),
       oldA},
      {"deep-unclosed", Template(Parameter("a", "2") + Repeated("<x>", bytes)), oldA},
      {"parameters", ManyParameters(bytes, false), ManyParameters(bytes, true)},
      {"declared-defaults", DeclaredDefaults(bytes), oldA},
      {"utf16-text",
       Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><s><doc>" + Parameter("a", "2") + "<t>" +
                 std::string(bytes / 2, 't') + "</t></doc></s>",
             false, true),
       oldA},
      {"utf16-entities-old", newA, ChainedEntitiesUtf16()},
  };
}
