// LoadWorkBounded: contract in parse_work.h.
#include "sync/parse_work.h"

#include <algorithm>

#include "sync/markup_cursor.h"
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
        cursor_(view.characters),
        budget_(kCopyFloor + kCopyPerByte * size),
        attributeBudget_(kAttributeFloor + size / kBytesPerAttribute) {}

  bool Bounded() {
    while (!cursor_.AtEnd()) {
      const std::size_t at = cursor_.At();
      const char c = cursor_.Here();
      if (c == '<') {
        if (!Markup()) return false;
      } else if (c == '&') {
        const std::size_t end = text_.find_first_of(";<&", at + 1);
        Piece(at, end != std::string::npos && text_[end] == ';' ? end + 1 : at + 1);
      } else if (c == '\r') {
        Piece(at, at + 1 < text_.size() && text_[at + 1] == '\n' ? at + 2 : at + 1);
      } else if (c == '\n' || c == '>') {
        Piece(at, at + 1);
      } else {
        Run(text_.find_first_of("<&\r\n>", at));
      }
      if (copied_ > budget_) return false;
    }
    return true;
  }

 private:
  bool Markup() {
    node_ = 0;  // whatever the markup, the next text starts a new node
    if (cursor_.SkipCommentOrInstruction()) return true;
    if (cursor_.Starts("<![CDATA[")) {
      Cdata();
    } else if (cursor_.Starts("<!DOCTYPE")) {
      return Doctype();
    } else if (cursor_.Starts("</")) {
      cursor_.SkipPast(">");
      if (depth_ > 0) --depth_;
    } else {
      // The attributes of a start tag, with those the subset declares.
      cursor_.Take();
      const std::size_t attributes = cursor_.PassTag() + declared_;
      attributes_ += attributes;
      if (attributes > kMaxAttributes || attributes_ > attributeBudget_) return false;
      const std::size_t at = cursor_.At();
      if (at >= 2 && text_[at - 1] == '>' && text_[at - 2] == '/') return true;
      return ++depth_ <= kMaxElementDepth;
    }
    return true;
  }

  // A CDATA section is a node of its own, its lines separate pieces.
  void Cdata() {
    cursor_.MoveTo(cursor_.At() + 9);
    const std::size_t found = text_.find("]]>", cursor_.At());
    const std::size_t end = found == std::string::npos ? text_.size() : found;
    while (cursor_.At() < end) {
      const std::size_t at = cursor_.At();
      const char c = text_[at];
      if (c == '\r' || c == '\n') {
        Piece(at, c == '\r' && at + 1 < end && text_[at + 1] == '\n' ? at + 2 : at + 1);
      } else {
        std::size_t lineEnd = at;
        while (lineEnd < end && text_[lineEnd] != '\r' && text_[lineEnd] != '\n') ++lineEnd;
        Run(lineEnd);
      }
    }
    cursor_.MoveTo(found == std::string::npos ? end : end + 3);
    node_ = 0;
  }

  // The document type declaration, counting the attribute definitions of
  // its internal subset (each attribute list: at least its definitions).
  bool Doctype() {
    cursor_.MoveTo(cursor_.At() + 9);
    while (cursor_.EnterSubset()) {
      while (cursor_.NextSubsetDeclaration()) {
        const bool attributeList = cursor_.Starts("<!ATTLIST");
        const std::size_t count = cursor_.PassTag();
        if (!attributeList) continue;
        declared_ += count;
        if (declared_ > kMaxDeclaredAttributes) return false;
      }
    }
    return true;
  }

  // One piece of character data, characters [begin, end).
  void Piece(std::size_t begin, std::size_t end) {
    Append(end - begin);
    cursor_.MoveTo(end);
  }

  // A run of characters up to `end` (npos: the end of the text), as the
  // pieces the block ends and the conversion buffer may split it into.
  void Run(std::size_t end) {
    if (end == std::string::npos) end = text_.size();
    for (std::size_t i = cursor_.At(); i < end;) {
      const std::size_t unit = i < view_.wideUntil ? 2 : 1;
      const std::size_t byte = view_.ByteOffset(i);
      const std::size_t toBlockEnd = ((byte / kBlock + 1) * kBlock - byte + unit - 1) / unit;
      std::size_t next = std::min(end, i + toBlockEnd);
      if (view_.converted) next = std::min(next, i + kConversionCharacters);
      Append(next - i);
      i = next;
    }
    cursor_.MoveTo(end);
  }

  // A piece of `characters` appended to the node: the library copies the
  // node's text so far and the piece.
  void Append(std::size_t characters) {
    node_ += characters;
    copied_ += node_;
  }

  const ParserView& view_;
  const std::string& text_;
  MarkupCursor cursor_;
  const std::uint64_t budget_;
  const std::uint64_t attributeBudget_;
  std::uint64_t attributes_ = 0;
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
