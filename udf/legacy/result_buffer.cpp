/*
 * Copies texts into zero-terminated buffers from ib_util_malloc(), the server's allocator, and
 * returns a null pointer (SQL NULL) when no buffer can be had.
 */
#include "result_buffer.h"

#include <ib_util.h>

#include <climits>
#include <cstring>

namespace tessarin {

char *copy_to_result(const char *text, std::size_t n) {
  // The size n + 1 must fit the long that ib_util_malloc() takes.
  if (n >= static_cast<std::size_t>(LONG_MAX)) return nullptr;
  void *block = ib_util_malloc(static_cast<long>(n + 1));
  if (block == nullptr) return nullptr;
  char *buffer = static_cast<char *>(block);
  std::memset(buffer, 0, n + 1);
  if (n > 0) std::memcpy(buffer, text, n);
  return buffer;
}

char *copy_to_two_byte_result(const std::string &text) {
  char *buffer = static_cast<char *>(ib_util_malloc(2));
  if (buffer == nullptr) return nullptr;
  std::memset(buffer, 0, 2);
  if (!text.empty()) buffer[0] = text[0];
  return buffer;
}

}  // namespace tessarin
