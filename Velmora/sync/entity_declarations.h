// Whether a document declares entities, told from its bytes before any
// parser sees them.
//
// DeclaresEntities(bytes): true when the internal subset of the document
//   type declaration of the document in `bytes` holds an entity declaration
//   (<!ENTITY ...>, general or parameter entity). The prolog is read as the
//   XML parser reads it: the bytes as an ASCII-compatible encoding (UTF-8,
//   ISO-8859-1, windows-1252, ...: every encoding the parser reads writes
//   the markup characters as ASCII does), or as UTF-16 (little- or
//   big-endian, told by a byte-order mark or by a first "<" of two bytes).
//   The XML declaration, processing instructions, comments and blanks
//   before the document type declaration are passed over; inside the
//   subset, comments, processing instructions, quoted texts and the other
//   declarations are passed over whole, so a "<!ENTITY" inside any of them
//   declares nothing. A document without document type declaration, or
//   whose prolog ends before one, declares none.
#ifndef VELMORA_SYNC_ENTITY_DECLARATIONS_H
#define VELMORA_SYNC_ENTITY_DECLARATIONS_H

#include <string>

bool DeclaresEntities(const std::string& bytes);

#endif  // VELMORA_SYNC_ENTITY_DECLARATIONS_H
