// LoadWorkBounded: contract in parse_work.h.
#include "sync/parse_work.h"

#include <algorithm>

#include "sync/parser_view.h"

namespace {

// The block the XML library reads and hands the parser at a time (bytes),
// and the fewest characters that fill the parser's conversion buffer of
// 1024 bytes (a character makes at most three bytes of UTF-8, or four for
// two UTF-16 surrogates).
constexpr std::size_t kBlock = 1024;
constexpr std::size_t kConversionCharacters = 1024 / 3;

class WorkScan {
 public:
  WorkScan(const ParserView& view, std::size_t size)
      : view_(view),
        text_(view.characters),
        budget_(kCopyFloor + kCopyPerByte * size),
        attributeBudget_(kAttributeFloor + size / kBytesPerAttribute) {}

  bool Bounded() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '<') {
        if (!Markup()) return false;
      } else if (c == '&') {
        const std::size_t end = text_.find_first_of(";<&", at_ + 1);
        Piece(at_, end != std::string::npos && text_[end] == ';' ? end + 1 : at_ + 1);
      } else if (c == '\r') {
        Piece(at_, at_ + 1 < text_.size() && text_[at_ + 1] == '\n' ? at_ + 2 : at_ + 1);
      } else if (c == '\n' || c == '>') {
        Piece(at_, at_ + 1);
      } else {
        Run(text_.find_first_of("<&\r\n>", at_));
      }
      if (copied_ > budget_) return false;
    }
    return true;
  }

 private:
  bool Starts(const char* prefix) const {
    return text_.compare(at_, std::char_traits<char>::length(prefix), prefix) == 0;
  }

  // Moves past the first `end` from here on (to the end when there is none).
  void SkipPast(const char* end) {
    const std::size_t found = text_.find(end, at_);
    at_ = found == std::string::npos ? text_.size() : found + std::char_traits<char>::length(end);
  }

  // Passes over a quoted text when one starts here; true if it did.
  bool SkipQuoted() {
    if (at_ >= text_.size() || (text_[at_] != '"' && text_[at_] != '\'')) return false;
    const std::size_t close = text_.find(text_[at_], at_ + 1);
    at_ = close == std::string::npos ? text_.size() : close + 1;
    return true;
  }

  // The number of quoted texts and '#' up to the next '>' outside quotes,
  // moving past it: the attributes of a start tag, or at least the
  // attribute definitions of a list declaration (each ends in #REQUIRED,
  // #IMPLIED or a quoted default).
  std::size_t CountToTagEnd() {
    std::size_t count = 0;
    while (at_ < text_.size()) {
      if (SkipQuoted()) {
        ++count;
        continue;
      }
      const char c = text_[at_++];
      if (c == '>') break;
      if (c == '#') ++count;
    }
    return count;
  }

  bool Markup() {
    node_ = 0;  // whatever the markup, the next text starts a new node
    if (Starts("<!--")) {
      SkipPast("-->");
    } else if (Starts("<![CDATA[")) {
      Cdata();
    } else if (Starts("<?")) {
      SkipPast("?>");
    } else if (Starts("<!DOCTYPE")) {
      return Doctype();
    } else if (Starts("</")) {
      SkipPast(">");
      if (depth_ > 0) --depth_;
    } else {
      ++at_;
      const std::size_t attributes = CountToTagEnd() + declared_;
      attributes_ += attributes;
      if (attributes > kMaxAttributes || attributes_ > attributeBudget_) return false;
      if (at_ >= 2 && text_[at_ - 1] == '>' && text_[at_ - 2] == '/') return true;
      return ++depth_ <= kMaxElementDepth;
    }
    return true;
  }

  // A CDATA section is a node of its own, its lines separate pieces.
  void Cdata() {
    at_ += 9;
    const std::size_t found = text_.find("]]>", at_);
    const std::size_t end = found == std::string::npos ? text_.size() : found;
    while (at_ < end) {
      const char c = text_[at_];
      if (c == '\r' || c == '\n') {
        Piece(at_, c == '\r' && at_ + 1 < end && text_[at_ + 1] == '\n' ? at_ + 2 : at_ + 1);
      } else {
        std::size_t lineEnd = at_;
        while (lineEnd < end && text_[lineEnd] != '\r' && text_[lineEnd] != '\n') ++lineEnd;
        Run(lineEnd);
      }
    }
    at_ = found == std::string::npos ? end : end + 3;
    node_ = 0;
  }

  // The document type declaration, counting the attribute definitions of
  // its internal subset.
  bool Doctype() {
    at_ += 9;
    while (at_ < text_.size()) {
      if (SkipQuoted()) continue;
      const char c = text_[at_++];
      if (c == '>') return true;
      if (c == '[' && !Subset()) return false;
    }
    return true;
  }

  bool Subset() {
    while (at_ < text_.size()) {
      if (Starts("<!--")) {
        SkipPast("-->");
      } else if (Starts("<?")) {
        SkipPast("?>");
      } else if (Starts("<!ATTLIST")) {
        declared_ += CountToTagEnd();
        if (declared_ > kMaxDeclaredAttributes) return false;
      } else if (Starts("<!")) {
        CountToTagEnd();
      } else if (text_[at_++] == ']') {
        return true;
      }
    }
    return true;
  }

  // One piece of character data, characters [begin, end).
  void Piece(std::size_t begin, std::size_t end) {
    Append(end - begin);
    at_ = end;
  }

  // A run of characters up to `end` (npos: the end of the text), as the
  // pieces the block ends and the conversion buffer may split it into.
  void Run(std::size_t end) {
    if (end == std::string::npos) end = text_.size();
    for (std::size_t i = at_; i < end;) {
      const std::size_t unit = i < view_.wideUntil ? 2 : 1;
      const std::size_t byte = view_.ByteOffset(i);
      const std::size_t toBlockEnd = ((byte / kBlock + 1) * kBlock - byte + unit - 1) / unit;
      std::size_t next = std::min(end, i + toBlockEnd);
      if (view_.converted) next = std::min(next, i + kConversionCharacters);
      Append(next - i);
      i = next;
    }
    at_ = end;
  }

  // A piece of `characters` appended to the node: the library copies the
  // node's text so far and the piece.
  void Append(std::size_t characters) {
    node_ += characters;
    copied_ += node_;
  }

  const ParserView& view_;
  const std::string& text_;
  const std::uint64_t budget_;
  const std::uint64_t attributeBudget_;
  std::uint64_t attributes_ = 0;
  std::size_t at_ = 0;
  std::size_t declared_ = 0;
  std::size_t depth_ = 0;
  std::uint64_t node_ = 0;
  std::uint64_t copied_ = 0;
};

}  // namespace

bool LoadWorkBounded(const std::string& bytes) {
  return LoadWorkBounded(ReadAsParser(bytes), bytes.size());
}

bool LoadWorkBounded(const ParserView& view, std::size_t bytes) {
  return WorkScan(view, bytes).Bounded();
}
