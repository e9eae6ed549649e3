// ReadAsParser: contract in parser_view.h.
#include "sync/parser_view.h"

namespace {

char MarkupCharacter(unsigned code) { return code < 0x80 ? static_cast<char>(code) : '\x80'; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// ASCII letters compared without regard to case, as the parser compares
// the names of the encodings it knows.
bool SameName(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return i == a.size() && b[i] == '\0';
}

bool KnownToParser(const std::string& name) {
  for (const char* known : {"UTF-16", "UTF-16LE", "UTF-16BE", "UTF-8", "US-ASCII", "ISO-8859-1"})
    if (SameName(name, known)) return true;
  return false;
}

// The XML declaration at the start of `text`: where it ends (after its
// "?>"; 0 when there is none) and the encoding it names ("" when none).
// The pseudo-attributes are read in any order and form: a declaration the
// parser rejects stops the parse anyway, so only the name of one it
// accepts must come out right.
std::size_t XmlDeclaration(const std::string& text, std::string* encoding) {
  if (text.compare(0, 5, "<?xml") != 0 || text.size() < 6 || !IsBlank(text[5])) return 0;
  const std::size_t close = text.find("?>", 5);
  if (close == std::string::npos) return 0;
  std::size_t at = 5;
  const auto skipBlanks = [&] {
    while (at < close && IsBlank(text[at])) ++at;
  };
  while (at < close) {
    skipBlanks();
    const std::size_t nameStart = at;
    while (at < close && text[at] != '=' && !IsBlank(text[at])) ++at;
    const std::string name = text.substr(nameStart, at - nameStart);
    skipBlanks();
    if (at >= close || text[at] != '=') break;
    ++at;
    skipBlanks();
    if (at >= close || (text[at] != '"' && text[at] != '\'')) break;
    const std::size_t end = text.find(text[at], at + 1);
    if (end == std::string::npos || end > close) break;
    if (name == "encoding") *encoding = text.substr(at + 1, end - at - 1);
    at = end + 1;
  }
  return close + 2;
}

void AppendWide(const std::string& bytes, std::size_t from, bool big, std::string* out) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  out->reserve((bytes.size() - from) / 2);
  for (std::size_t i = from; i + 1 < bytes.size(); i += 2)
    *out += MarkupCharacter(big ? (byte(i) << 8 | byte(i + 1)) : (byte(i + 1) << 8 | byte(i)));
}

void AppendNarrow(const std::string& bytes, std::size_t from, std::string* out) {
  const std::size_t start = out->size();
  out->append(bytes, from, std::string::npos);
  for (std::size_t i = start; i < out->size(); ++i) {
    char& c = (*out)[i];
    if (static_cast<unsigned char>(c) >= 0x80) c = '\x80';
  }
}

}  // namespace

ParserView ReadAsParser(const std::string& bytes) {
  ParserView view;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  bool wide = false, big = false;
  if (bytes.size() >= 2) {
    if (byte(0) == 0xFE && byte(1) == 0xFF) {
      wide = big = true;
      view.firstByte = 2;
    } else if (byte(0) == 0xFF && byte(1) == 0xFE) {
      wide = true;
      view.firstByte = 2;
    } else if (byte(0) == 0) {
      wide = big = true;
    } else if (byte(1) == 0) {
      wide = true;
    } else if (bytes.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) {
      view.firstByte = 3;
    }
  }
  std::string encoding;
  if (!wide) {
    AppendNarrow(bytes, view.firstByte, &view.characters);
    XmlDeclaration(view.characters, &encoding);
    view.converted = !encoding.empty() && !SameName(encoding, "UTF-8") &&
                     !SameName(encoding, "US-ASCII");
    return view;
  }
  view.converted = true;
  AppendWide(bytes, view.firstByte, big, &view.characters);
  view.wideUntil = view.characters.size();
  const std::size_t declarationEnd = XmlDeclaration(view.characters, &encoding);
  if (declarationEnd == 0 || encoding.empty() || KnownToParser(encoding)) return view;
  // From the end of the declaration on, one byte is one character.
  view.characters.resize(declarationEnd);
  view.wideUntil = declarationEnd;
  AppendNarrow(bytes, view.firstByte + 2 * declarationEnd, &view.characters);
  return view;
}
