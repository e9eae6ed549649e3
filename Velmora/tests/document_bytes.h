// Documents as bytes, for Velmora's tests and benchmarks: text repeated or
// nested, and text in the UTF-16 forms the parser tells apart. Without
// test assertions, so that the benchmarks can link it.
#ifndef VELMORA_TESTS_DOCUMENT_BYTES_H
#define VELMORA_TESTS_DOCUMENT_BYTES_H

#include <cstddef>
#include <string>

// `unit` repeated `times` times.
std::string Times(const std::string& unit, std::size_t times);

// `levels` elements "x", each inside the one before (raw XML).
std::string Nested(std::size_t levels);

// `ascii` as UTF-16, little- or big-endian, with or without the byte-order
// mark in front.
std::string Utf16(const std::string& ascii, bool bigEndian, bool mark);

// UTF-16LE without byte-order mark whose first character is a blank.
std::string Utf16LittleEndianBlankFirst(const std::string& ascii);

// A UTF-16LE declaration of windows-1252, then `ascii` as it is: the parser
// reads everything after the declaration one byte a character.
std::string Utf16DeclaringSingleBytes(const std::string& ascii);

#endif  // VELMORA_TESTS_DOCUMENT_BYTES_H
