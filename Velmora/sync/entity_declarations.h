// Whether a document declares entities, told from its bytes before any
// parser sees them.
//
// DeclaresEntities(bytes): true when the internal subset of the document
//   type declaration of the document in `bytes` holds an entity declaration
//   (<!ENTITY ...>, general or parameter entity). The prolog is read as the
//   XML parser reads it, in the encoding the parser settles on
//   (ReadAsParser() in parser_view.h: UTF-16 with or without byte-order
//   mark, whatever its first character, a UTF-16 declaration that hands
//   the rest to a table of single bytes, or one byte per character).
//   The XML declaration, processing instructions, comments and blanks
//   before the document type declaration are passed over; inside the
//   subset, comments, processing instructions, quoted texts and the other
//   declarations are passed over whole, so a "<!ENTITY" inside any of them
//   declares nothing. A document without document type declaration, or
//   whose prolog ends before one, declares none.
#ifndef VELMORA_SYNC_ENTITY_DECLARATIONS_H
#define VELMORA_SYNC_ENTITY_DECLARATIONS_H

#include <string>

#include "sync/parser_view.h"

bool DeclaresEntities(const std::string& bytes);
// The same for a document already read as the parser reads it.
bool DeclaresEntities(const ParserView& view);

#endif  // VELMORA_SYNC_ENTITY_DECLARATIONS_H
