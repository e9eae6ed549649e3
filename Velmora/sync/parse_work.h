// The work that loading a document costs the XML library, told from its
// bytes before the parser sees them, so that no shape of a document makes
// a load cost more than in proportion to its size.
//
// The XML library builds its tree as the parser hands it pieces: it makes
// the text of a text or CDATA node by appending each piece of character
// data to a copy of the text so far, and appends each attribute of an
// element by walking the element's list of attributes to its end. The
// parser hands on a separate piece for every line end, every character or
// entity reference and every line of a CDATA section, and splits longer
// runs at the end of each 1024-byte block the library reads and, for every
// encoding but UTF-8, each time its 1024-byte conversion buffer fills. So
// a text of many pieces costs the square of its length, and an element of
// many attributes the square of their number, whatever makes them.
//
// LoadWorkBounded(bytes): whether loading `bytes` stays within limits that
//   real templates never approach, reading them as the parser does
//   (ReadAsParser() in parser_view.h):
//   - no element has more than kMaxAttributes attributes, counting with
//     those it writes the attributes that the internal subset of the
//     document type declares (which the parser adds where they are not
//     given), the internal subset declares no more than
//     kMaxDeclaredAttributes, and all elements together have no more than
//     kAttributeFloor plus one for every kBytesPerAttribute bytes (an
//     attribute written takes more, but a declared one is added to every
//     element, however short);
//   - no element lies more than kMaxElementDepth elements deep (the
//     library frees its tree recursively, also the part it built of a
//     document that then fails to parse);
//   - the characters copied while the text and CDATA nodes are built,
//     each piece costing the length of its node so far, stay below
//     kCopyFloor plus kCopyPerByte for each byte of the document (the
//     library takes 2 to 6 ns a character copied). The count takes every
//     piece the parser may hand on (more than it does, never fewer), and
//     every '>' of a text as a piece of its own too, since a save writes it
//     as a reference that the read-back of the save meets as one.
//   The scan is one pass over the characters, linear in their number.
#ifndef VELMORA_SYNC_PARSE_WORK_H
#define VELMORA_SYNC_PARSE_WORK_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "sync/parser_view.h"

constexpr std::size_t kMaxAttributes = 256;
constexpr std::uint64_t kAttributeFloor = 65536;
constexpr std::uint64_t kBytesPerAttribute = 4;
constexpr std::size_t kMaxDeclaredAttributes = 100;
constexpr std::size_t kMaxElementDepth = 1000;
constexpr std::uint64_t kCopyFloor = std::uint64_t{16} << 20;
constexpr std::uint64_t kCopyPerByte = 64;

bool LoadWorkBounded(const std::string& bytes);
// The same for `bytes` already read as the parser reads them (`view`).
bool LoadWorkBounded(const ParserView& view, std::size_t bytes);

#endif  // VELMORA_SYNC_PARSE_WORK_H
