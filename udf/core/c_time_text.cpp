/*
** append_c_time(): contract in c_time_text.h.  strftime() writes straight
** into out, whose room grows until the text fits.
*/
#include "c_time_text.h"

#include "platform.h"

#include <cstring>

namespace tessarin {

namespace {

/* strftime() gives 0 both for a text that does not fit and for an empty
   text: the buffer grows up to this many bytes per format byte before the
   text is taken to be empty (no conversion of two format bytes writes
   more than about 32). */
const std::size_t kMostBytesPerFormatByte = 64;

}  // namespace

void append_c_time(std::string &out, const char *format, const std::tm &record,
                   TextEncoding encoding) {
  const std::size_t format_length = std::strlen(format);
  if (format_length == 0) return;
  const std::size_t start = out.size();
  const std::size_t most = kMostBytesPerFormatByte * format_length + 64;
  std::size_t room = 4 * format_length + 64;
  for (;;) {
    out.resize(start + room);
    const std::size_t n = strftime_in_c_locale(&out[start], room, format, record, encoding);
    if (n > 0 || room >= most) {
      out.resize(start + n);
      return;
    }
    room *= 2;
  }
}

}  // namespace tessarin
