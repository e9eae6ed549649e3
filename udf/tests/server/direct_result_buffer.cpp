// The result buffers of the entry points called directly in a test program
// (direct_entry_points(), entry_point_set.h): the contract of
// result_buffer.h with malloc() in place of the server's allocator, so
// that the program frees them with free().
#include "result_buffer.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace tessarin {

char *copy_to_result(const char *text, std::size_t n) {
  if (n >= static_cast<std::size_t>(LONG_MAX)) return nullptr;
  char *buffer = static_cast<char *>(std::calloc(n + 1, 1));
  if (buffer != nullptr && n > 0) std::memcpy(buffer, text, n);
  return buffer;
}

char *copy_to_two_byte_result(const std::string &text) {
  char *buffer = static_cast<char *>(std::calloc(2, 1));
  if (buffer != nullptr && !text.empty()) buffer[0] = text[0];
  return buffer;
}

}  // namespace tessarin
