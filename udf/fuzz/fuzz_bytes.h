/*
** FuzzBytes reads typed values off the front of a fuzz input, the way the
** harnesses in this folder turn arbitrary bytes into entry-point arguments.
**
**   take_double()  the next 8 bytes as the bits of a double (NaN, infinities
**                  and subnormals included); missing bytes read as zero
**   take_short()   the next 2 bytes as a signed 16-bit integer
**   take_bits32()  the next 4 bytes as an unsigned 32-bit integer
**   take_text()    the bytes up to the next zero byte (or the end) as a
**                  string without zero bytes; the zero byte is consumed
**   rest()         every byte not yet taken, zero bytes cut away at the
**                  first one so that the result is a valid C string
**
** Nothing is ever read beyond the input.
*/
#ifndef TESSARIN_FUZZ_BYTES_H
#define TESSARIN_FUZZ_BYTES_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

class FuzzBytes {
 public:
  FuzzBytes(const uint8_t *data, std::size_t size) : data_(data), size_(size) {}

  double take_double() {
    double value;
    take_raw(&value, sizeof value);
    return value;
  }
  short take_short() {
    short value;
    take_raw(&value, sizeof value);
    return value;
  }
  uint32_t take_bits32() {
    uint32_t value;
    take_raw(&value, sizeof value);
    return value;
  }
  std::string take_text() {
    std::size_t end = at_;
    while (end < size_ && data_[end] != 0) ++end;
    std::string text(reinterpret_cast<const char *>(data_ + at_), end - at_);
    at_ = end < size_ ? end + 1 : end;
    return text;
  }
  std::string rest() { return take_text(); }

 private:
  void take_raw(void *out, std::size_t n) {
    std::memset(out, 0, n);
    const std::size_t available = size_ - at_ < n ? size_ - at_ : n;
    if (available > 0) std::memcpy(out, data_ + at_, available);
    at_ += available;
  }

  const uint8_t *data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

/* Takes over a text result as the server does: copies it and frees it.
   Null (SQL NULL) gives false. */
inline bool take_result_text(char *result, std::string *text) {
  if (result == nullptr) return false;
  text->assign(result);
  std::free(result);
  return true;
}

#endif
