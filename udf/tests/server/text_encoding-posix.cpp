// Text conversion through iconv: contract in text_encoding.h.
#include "text_encoding.h"

#include <iconv.h>

namespace tessarin_test {

bool convert_text(const char *from, const char *to, const std::string &text,
                  std::string *out) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string in_copy = text;
  char *in = in_copy.data();
  std::size_t in_left = in_copy.size();
  std::string result(text.size() * 4 + 16, '\0');
  char *dst = result.data();
  std::size_t out_left = result.size();
  const std::size_t rc = iconv(cd, &in, &in_left, &dst, &out_left);
  iconv_close(cd);
  if (rc == static_cast<std::size_t>(-1) || rc != 0) return false;
  result.resize(result.size() - out_left);
  *out = result;
  return true;
}

}  // namespace tessarin_test
