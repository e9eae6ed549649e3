/*
** strings_are_equal(first, second) -> true or false
**
** Tells whether two texts are equal when case is ignored, by the rules of
** the user's default locale (the locale that the empty name selects, on
** POSIX systems the one the process environment names).  The locale is an
** object of the character category only, the one the environment names
** at the call (UserCtype of platform.h); the process-wide locale of the C
** library and of the C++ library is neither read nor changed.
**
**   1. The texts are UTF-8, as the declarations give them, when both are
**      valid UTF-8 (within the characters step 2 converts); otherwise both
**      are read in the locale's multibyte encoding (on Windows its ANSI
**      code page), the bytes that a declaration without a character set
**      hands over from a WIN1252 or NONE database.  The locale's encoding
**      decides nothing else: its case mapping applies to either.
**   2. Each text is converted into a buffer of 255 wide characters from the
**      general heap.  A text of up to 254 characters is converted whole and
**      followed by a terminating zero; of a longer text only the first 255
**      characters are converted, with no terminator.  A character counts
**      once whatever its code point: on Windows, whose wide characters are
**      UTF-16 units, one beyond U+FFFF takes two units of the buffer, which
**      holds 255 characters of two units each.
**   3. Every converted character is mapped to upper case by the locale.
**   4. The buffers are compared from the first position: equal when both
**      reach their terminator at the same position with no difference
**      before it, or when all 255 positions agree; unequal at the first
**      difference, a terminator facing a character included.
**
** strings_are_equal_in_locale_encoding(first, second) is the same with
** both texts read in the locale's multibyte encoding only (step 1's
** second reading), for an interface that knows its texts are declared in
** a character set other than UTF-8.
**
** Returns true for equal, false for unequal; swapping the texts never changes the
** answer.  A text that is valid neither in UTF-8 nor in the locale's
** encoding (within its first 255 characters), and a text that holds a
** zero byte, is equal only to a byte-for-byte identical text.
** When the environment names a character locale the system cannot
** provide, the classic "C" locale is used instead.  Memory exhausted is
** thrown as std::bad_alloc.
*/
#include "function_cores.h"

#include "platform.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

namespace tessarin {

namespace {

const std::size_t kCompareLimit = 255;
const std::size_t kBufferUnits = kCompareLimit * kWideUnitsPerCharacter;

bool wide_buffers_equal(const wchar_t *a, const wchar_t *b) {
  for (std::size_t i = 0; i < kBufferUnits; ++i) {
    if (a[i] != b[i]) return false;
    if (a[i] == L'\0') return true;
  }
  return true;
}

/* The texts compared in the first of the encodings both are valid in. */
bool equal_in_first_valid(const std::string &first_text, const std::string &second_text,
                          std::initializer_list<TextEncoding> encodings) {
  if (first_text.find('\0') != std::string::npos ||
      second_text.find('\0') != std::string::npos)
    return first_text == second_text;
  const char *first = first_text.c_str();
  const char *second = second_text.c_str();
  const UserCtype user;
  std::unique_ptr<wchar_t[]> a(new wchar_t[kBufferUnits]());
  std::unique_ptr<wchar_t[]> b(new wchar_t[kBufferUnits]());
  for (const TextEncoding encoding : encodings) {
    std::fill(a.get(), a.get() + kBufferUnits, L'\0');
    std::fill(b.get(), b.get() + kBufferUnits, L'\0');
    if (user.upper_wide(first, encoding, a.get(), kCompareLimit) &&
        user.upper_wide(second, encoding, b.get(), kCompareLimit))
      return wide_buffers_equal(a.get(), b.get());
  }
  return std::strcmp(first, second) == 0;
}

}  // namespace

bool strings_are_equal(const std::string &first_text, const std::string &second_text) {
  return equal_in_first_valid(first_text, second_text,
                              {TextEncoding::utf8, TextEncoding::user_locale});
}

bool strings_are_equal_in_locale_encoding(const std::string &first_text,
                                          const std::string &second_text) {
  return equal_in_first_valid(first_text, second_text, {TextEncoding::user_locale});
}

}  // namespace tessarin
