/*
** copy_to_result(text, n) hands a text back to the server: a buffer of
** n + 1 bytes from ib_util_malloc(), all zero, with the n bytes of text at
** its start.  An empty text gives a one-byte buffer holding only the zero
** byte.  When the server's allocator has no memory it returns a null
** pointer, which the server reads as SQL NULL; nothing is written then.
**
** copy_to_two_byte_result(text) does the same for a text of at most one
** byte in a buffer of exactly two bytes, all zero but the text (a longer
** text gives its first byte).
*/
#ifndef TESSARIN_RESULT_BUFFER_H
#define TESSARIN_RESULT_BUFFER_H

#include <cstddef>
#include <string>

namespace tessarin {

char *copy_to_result(const char *text, std::size_t n);

inline char *copy_to_result(const std::string &text) {
  return copy_to_result(text.data(), text.size());
}

char *copy_to_two_byte_result(const std::string &text);

}  // namespace tessarin

#endif
