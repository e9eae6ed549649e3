// DeclaresEntities: contract in entity_declarations.h.
#include "sync/entity_declarations.h"

#include "sync/markup_cursor.h"
#include "sync/parser_view.h"

namespace {

// Past the XML declaration, the comments, processing instructions and
// blanks of the prolog to the document type declaration, then through its
// internal subset, if it has one.
bool PrologDeclaresEntities(MarkupCursor& cursor) {
  cursor.SkipBlanks();
  while (cursor.SkipCommentOrInstruction()) cursor.SkipBlanks();
  if (!cursor.Starts("<!DOCTYPE")) return false;
  cursor.MoveTo(cursor.At() + 9);
  if (!cursor.EnterSubset()) return false;
  while (cursor.NextSubsetDeclaration()) {
    if (cursor.Starts("<!ENTITY")) return true;
    cursor.PassTag();
  }
  return false;
}

}  // namespace

bool DeclaresEntities(const std::string& bytes) {
  return DeclaresEntities(ReadAsParser(bytes));
}

bool DeclaresEntities(const ParserView& view) {
  MarkupCursor cursor(view.characters);
  return PrologDeclaresEntities(cursor);
}
