/*
** append_c_time(): contract in c_time_text.h.  The buffer grows until the
** text fits.
*/
#include "c_time_text.h"

#include <cstring>
#include <vector>

namespace {

/* strftime() gives 0 both for a text that does not fit and for an empty
   text: the buffer grows up to this many bytes per format byte before the
   text is taken to be empty (no conversion of two format bytes writes
   more than about 32). */
const std::size_t kMostBytesPerFormatByte = 64;

}  // namespace

void append_c_time(std::string &out, const char *format, const std::tm &record) {
  const std::size_t format_length = std::strlen(format);
  if (format_length == 0) return;
  const std::size_t most = kMostBytesPerFormatByte * format_length + 64;
  std::vector<char> buffer(4 * format_length + 64);
  for (;;) {
    const std::size_t n =
        strftime_in_c_locale(buffer.data(), buffer.size(), format, record);
    if (n > 0) {
      out.append(buffer.data(), n);
      return;
    }
    if (buffer.size() >= most) return;
    buffer.resize(buffer.size() * 2);
  }
}
