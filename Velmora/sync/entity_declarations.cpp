// DeclaresEntities: contract in entity_declarations.h.
#include "sync/entity_declarations.h"

#include <cstddef>

#include "sync/parser_view.h"

namespace {

class PrologReader {
 public:
  explicit PrologReader(const std::string& characters) : text(characters) {}

  bool DeclaresEntities() {
    for (;;) {
      SkipBlanks();
      if (Starts("<?")) {
        SkipPast("?>");
      } else if (Starts("<!--")) {
        SkipPast("-->");
      } else if (Starts("<!DOCTYPE")) {
        return SubsetDeclaresEntities();
      } else {
        return false;
      }
    }
  }

 private:
  bool Starts(const char* prefix) const {
    return text.compare(at, std::char_traits<char>::length(prefix), prefix) == 0;
  }

  void SkipBlanks() {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' ||
                                text[at] == '\n'))
      ++at;
  }

  void SkipPast(const char* end) {
    const std::size_t found = text.find(end, at);
    at = found == std::string::npos ? text.size() : found + std::char_traits<char>::length(end);
  }

  // Passes over a quoted text when one starts here; true if it did.
  bool SkipQuoted() {
    if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) return false;
    const std::size_t close = text.find(text[at], at + 1);
    at = close == std::string::npos ? text.size() : close + 1;
    return true;
  }

  // From "<!DOCTYPE" to its internal subset, if it has one.
  bool SubsetDeclaresEntities() {
    at += 9;
    while (at < text.size()) {
      if (SkipQuoted()) continue;
      if (text[at] == '>') return false;
      if (text[at++] == '[') return SubsetHoldsEntity();
    }
    return false;
  }

  bool SubsetHoldsEntity() {
    while (at < text.size()) {
      if (Starts("<!ENTITY")) return true;
      if (Starts("<!--")) {
        SkipPast("-->");
      } else if (Starts("<?")) {
        SkipPast("?>");
      } else if (Starts("<!")) {
        SkipDeclaration();
      } else if (text[at] == ']') {
        return false;
      } else {
        ++at;
      }
    }
    return false;
  }

  void SkipDeclaration() {
    at += 2;
    while (at < text.size()) {
      if (SkipQuoted()) continue;
      if (text[at++] == '>') return;
    }
  }

  const std::string& text;
  std::size_t at = 0;
};

}  // namespace

bool DeclaresEntities(const std::string& bytes) {
  return DeclaresEntities(ReadAsParser(bytes));
}

bool DeclaresEntities(const ParserView& view) {
  return PrologReader(view.characters).DeclaresEntities();
}
