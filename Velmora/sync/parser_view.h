// A document's bytes as the XML parser beneath the XML library reads them,
// for the checks that must decide before it parses (entity_declarations.h,
// parse_work.h).
//
// ParserView(bytes): the encoding the parser settles on and the document's
//   characters as far as the markup goes. The XML library hands the parser
//   no encoding of its own (the "UTF-8" it is given to load with is not
//   passed on), so the parser decides from the first bytes: FE FF is
//   UTF-16BE and FF FE UTF-16LE with a byte-order mark; a zero first byte
//   is UTF-16BE and a zero second byte UTF-16LE without one (so a document
//   whose first character is a blank is UTF-16 as well as one that starts
//   with "<"); EF BB BF is UTF-8 with a mark; anything else is read one
//   byte per character (UTF-8 and every encoding the parser reads through
//   a table of single bytes, all of which write the markup as ASCII).
//   The XML declaration of a UTF-16 document may name an encoding the
//   parser does not know itself (anything but UTF-16, UTF-16LE, UTF-16BE,
//   UTF-8, US-ASCII and ISO-8859-1, in any letter case); the library then
//   gives it a table of single bytes and the parser reads every byte after
//   the declaration as one character. Each character becomes one `char`
//   of `characters`: an ASCII character as itself, any other as '\x80'.
//   ByteOffset(i) is where character i begins in `bytes` (ByteOffset of
//   characters.size() is where the last ends). `converted` tells whether
//   the parser converts the characters before handing them on (it does for
//   every encoding but UTF-8 and US-ASCII), which splits long texts into
//   more pieces. A trailing odd byte of a UTF-16 document is no character.
#ifndef VELMORA_SYNC_PARSER_VIEW_H
#define VELMORA_SYNC_PARSER_VIEW_H

#include <cstddef>
#include <string>

struct ParserView {
  std::string characters;
  std::size_t firstByte = 0;  // the bytes of the byte-order mark
  std::size_t wideUntil = 0;  // characters [0, wideUntil) have two bytes each
  bool converted = false;

  std::size_t ByteOffset(std::size_t i) const {
    return i <= wideUntil ? firstByte + 2 * i : firstByte + 2 * wideUntil + (i - wideUntil);
  }
};

ParserView ReadAsParser(const std::string& bytes);

#endif  // VELMORA_SYNC_PARSER_VIEW_H
