// DeclaresEntities: contract in entity_declarations.h.
#include "sync/entity_declarations.h"

#include <cstddef>

namespace {

// The document's characters as far as the markup goes: ASCII as itself,
// every other character as 0x80.
std::string MarkupCharacters(const std::string& bytes) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const bool big = bytes.size() >= 2 && ((byte(0) == 0xFE && byte(1) == 0xFF) ||
                                         (byte(0) == 0 && byte(1) == '<'));
  const bool little = bytes.size() >= 2 && ((byte(0) == 0xFF && byte(1) == 0xFE) ||
                                            (byte(0) == '<' && byte(1) == 0));
  if (!big && !little) return bytes;
  const bool mark = byte(0) != 0 && byte(0) != '<';
  std::string characters;
  characters.reserve(bytes.size() / 2);
  for (std::size_t i = mark ? 2 : 0; i + 1 < bytes.size(); i += 2) {
    const unsigned unit = big ? (byte(i) << 8 | byte(i + 1)) : (byte(i + 1) << 8 | byte(i));
    characters += unit < 0x80 ? static_cast<char>(unit) : '\x80';
  }
  return characters;
}

class PrologReader {
 public:
  explicit PrologReader(const std::string& characters) : text(characters) {}

  bool DeclaresEntities() {
    if (Starts("\xef\xbb\xbf")) at += 3;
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
  const std::string characters = MarkupCharacters(bytes);
  return PrologReader(characters).DeclaresEntities();
}
