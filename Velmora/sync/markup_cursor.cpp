// MarkupCursor: contract in markup_cursor.h.
#include "sync/markup_cursor.h"

void MarkupCursor::SkipBlanks() {
  while (!AtEnd() && (Here() == ' ' || Here() == '\t' || Here() == '\r' || Here() == '\n')) ++at_;
}

// A missing `end` leaves the cursor at the end of the characters, so every loop testing AtEnd()
// stops; when it is found, the cursor ends just past it: "-->" found at 10 ends at 13.
void MarkupCursor::SkipPast(const char* end) {
  const std::size_t found = text_.find(end, at_);
  at_ = found == std::string::npos ? text_.size() : found + std::char_traits<char>::length(end);
}

bool MarkupCursor::SkipCommentOrInstruction() {
  // The end is looked for after the opening, as the parser does: "<!-->"
  // and "<!--->" open a comment, "<?>" closes nothing.
  if (Starts("<!--")) {
    at_ += 4;
    SkipPast("-->");
  } else if (Starts("<?")) {
    at_ += 2;
    SkipPast("?>");
  } else {
    return false;
  }
  return true;
}

// Each quoted text counts once, whatever it holds: for a x="1" y='>'> the count is 2, and the
// quoted '>' does not end the tag.
std::size_t MarkupCursor::PassTag() {
  std::size_t count = 0;
  while (!AtEnd()) {
    if (SkipQuoted()) {
      ++count;
      continue;
    }
    const char c = Take();
    if (c == '>') break;
    if (c == '#') ++count;
  }
  return count;
}

bool MarkupCursor::EnterSubset() {
  while (!AtEnd()) {
    if (SkipQuoted()) continue;
    const char c = Take();
    if (c == '[') return true;
    if (c == '>') return false;
  }
  return false;
}

// True leaves the cursor on "<!" so the caller passes the declaration; every other step takes at
// least one character, so the loop ends.
bool MarkupCursor::NextSubsetDeclaration() {
  while (!AtEnd()) {
    if (SkipCommentOrInstruction()) continue;
    if (Starts("<!")) return true;
    if (Take() == ']') return false;
  }
  return false;
}
