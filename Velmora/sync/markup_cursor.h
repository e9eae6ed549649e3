// A cursor over a document's characters as the parser reads them
// (ParserView::characters, parser_view.h) that passes over markup the way
// the parser does: the one reading of comments, processing instructions,
// quoted texts, declarations and the internal subset that the checks
// before parsing share (entity_declarations.h, parse_work.h), so that
// each sees the same document as the other.
//
// Every move goes forward only, and a move that looks for something that
// is not there ends at the end of the characters: a walk that makes only
// these moves reads each character a bounded number of times.
//
// MarkupCursor(characters): at the first character; `characters` must
//   outlive the cursor.
// At(), AtEnd(): the index of the character here, and whether the cursor
//   is past the last.
// Here(): the character here (not at the end).
// Starts(prefix): whether the characters from here on begin with `prefix`.
// MoveTo(at): to character `at` (at most the end; never back).
// Take(): the character here, moving past it (not at the end).
// SkipBlanks(): past the blanks (space, tab, CR, LF) from here on.
// SkipPast(end): past the first `end` from here on.
// SkipQuoted(): when a quoted text starts here ('"' or '\''), past its
//   closing quote; true if one started here.
// SkipCommentOrInstruction(): when a comment ("<!--" to "-->") or a
//   processing instruction ("<?" to "?>") starts here, past it; true if
//   one started here. Its end is the first after its opening: "<!-->"
//   and "<!--->" are no comments of their own.
// PassTag(): past the next '>' outside quoted texts, the end of a tag or
//   declaration; the number of quoted texts and '#' it passed (each
//   attribute of a start tag has a quoted value, each definition of an
//   attribute list a quoted default or a #REQUIRED, #IMPLIED or #FIXED).
// EnterSubset(): in a document type declaration, past the next '[' or '>'
//   outside quoted texts; true at the '[' that opens an internal subset.
// NextSubsetDeclaration(): in the internal subset, to the "<!" of its next
//   markup declaration, passing comments, processing instructions and
//   whatever else stands between; false, past the ']' that closes the
//   subset or at the end, when there is none.
#ifndef VELMORA_SYNC_MARKUP_CURSOR_H
#define VELMORA_SYNC_MARKUP_CURSOR_H

#include <algorithm>
#include <cstddef>
#include <string>

// (The moves the walks make at every character are defined here, so that
// they are inlined into them.)
class MarkupCursor {
 public:
  explicit MarkupCursor(const std::string& characters) : text_(characters) {}

  std::size_t At() const { return at_; }
  bool AtEnd() const { return at_ >= text_.size(); }
  char Here() const { return text_[at_]; }
  bool Starts(const char* prefix) const {
    return text_.compare(at_, std::char_traits<char>::length(prefix), prefix) == 0;
  }

  void MoveTo(std::size_t at) { at_ = std::max(at_, std::min(at, text_.size())); }
  char Take() { return text_[at_++]; }
  void SkipBlanks();
  void SkipPast(const char* end);
  bool SkipQuoted() {
    if (AtEnd() || (Here() != '"' && Here() != '\'')) return false;
    const std::size_t close = text_.find(Here(), at_ + 1);
    at_ = close == std::string::npos ? text_.size() : close + 1;
    return true;
  }
  bool SkipCommentOrInstruction();
  std::size_t PassTag();
  bool EnterSubset();
  bool NextSubsetDeclaration();

 private:
  const std::string& text_;
  std::size_t at_ = 0;
};

#endif  // VELMORA_SYNC_MARKUP_CURSOR_H
