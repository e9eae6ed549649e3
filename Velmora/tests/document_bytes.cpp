// Documents as bytes; see document_bytes.h.
#include "document_bytes.h"

std::string Times(const std::string& unit, std::size_t times) {
  std::string text;
  text.reserve(unit.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += unit;
  return text;
}

std::string Nested(std::size_t levels) {
  return Times("<x>", levels) + Times("</x>", levels);
}

std::string Utf16(const std::string& ascii, bool bigEndian, bool mark) {
  std::string bytes = mark ? (bigEndian ? "\xfe\xff" : "\xff\xfe") : "";
  bytes.reserve(bytes.size() + 2 * ascii.size());
  for (char c : ascii) {
    // Big-endian puts the zero byte before each ASCII character and little-endian after it, so "a"
    // becomes 00 61 or 61 00.
    bytes += bigEndian ? '\0' : c;
    bytes += bigEndian ? c : '\0';
  }
  return bytes;
}

std::string Utf16LittleEndianBlankFirst(const std::string& ascii) {
  // The leading blank gives a nonzero first byte and a zero second byte, which the parser reads as
  // UTF-16LE without a mark.
  return Utf16(" " + ascii, false, false);
}

std::string Utf16DeclaringSingleBytes(const std::string& ascii) {
  // Only the declaration is widened; windows-1252 is not an encoding the parser knows itself, so
  // it reads each byte of `ascii` as one character.
  return Utf16("<?xml version=\"1.0\" encoding=\"windows-1252\"?>", false, false) + ascii;
}
