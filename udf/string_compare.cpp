/*
** strings_are_equal(first, second) -> 1 or 0
**
** SQL:  strings_are_equal(CSTRING, CSTRING) RETURNS INTEGER BY VALUE
**
** Tells whether two texts are equal when case is ignored, by the user's
** default locale (the locale that the empty name selects, on POSIX systems
** the one the process environment names).  The locale is a std::locale
** object of this call alone; the process-wide locale of the C library and of
** the C++ library is neither read nor changed.
**
**   1. Each text is converted from the locale's multibyte encoding into a
**      buffer of 255 wide characters from the general heap.  A text of up to
**      254 characters is converted whole and followed by a terminating zero;
**      of a longer text only the first 255 characters are converted, with no
**      terminator.
**   2. Every converted character is mapped to upper case by the same locale.
**   3. The buffers are compared from the first position: equal when both
**      reach their terminator at the same position with no difference
**      before it, or when all 255 positions agree; unequal at the first
**      difference, a terminator facing a character included.
**
** Returns 1 for equal, 0 for unequal; swapping the texts never changes the
** answer.  A text that is not valid in the locale's encoding (within its
** first 255 characters) is equal only to a byte-for-byte identical text.
** When the environment names a locale the system cannot provide, the
** classic "C" locale is used instead.  A null argument pointer (SQL NULL)
** gives 0.  No exception leaves the call.
*/
#include "tessarin.h"

#include <cstring>
#include <cwchar>
#include <locale>
#include <memory>

namespace {

const std::size_t kCompareLimit = 255;

using WideCodecvt = std::codecvt<wchar_t, char, std::mbstate_t>;

std::locale user_default_locale() {
  try {
    return std::locale("");
  } catch (const std::runtime_error &) {
    return std::locale::classic();
  }
}

/* Converts text into buffer (kCompareLimit wide characters, zero-filled)
   and maps it to upper case; false when the text is not valid in the
   locale's encoding. */
bool to_upper_wide(const char *text, wchar_t *buffer, const std::locale &loc) {
  const WideCodecvt &codecvt = std::use_facet<WideCodecvt>(loc);
  std::mbstate_t state{};
  const char *from_end = text + std::strlen(text);
  const char *from_next = text;
  wchar_t *to_end = buffer + kCompareLimit;
  wchar_t *to_next = buffer;
  const auto result =
      codecvt.in(state, text, from_end, from_next, buffer, to_end, to_next);
  // An incomplete sequence at the end may be taken into the state and
  // reported as converted.
  const bool whole =
      (result == WideCodecvt::ok || result == WideCodecvt::noconv) &&
      from_next == from_end && std::mbsinit(&state) != 0;
  const bool buffer_full =
      result == WideCodecvt::partial && to_next == to_end;
  if (!whole && !buffer_full) return false;
  std::use_facet<std::ctype<wchar_t>>(loc).toupper(buffer, to_next);
  return true;
}

bool wide_buffers_equal(const wchar_t *a, const wchar_t *b) {
  for (std::size_t i = 0; i < kCompareLimit; ++i) {
    if (a[i] != b[i]) return false;
    if (a[i] == L'\0') return true;
  }
  return true;
}

int compare(const char *first, const char *second) {
  const std::locale loc = user_default_locale();
  std::unique_ptr<wchar_t[]> a(new wchar_t[kCompareLimit]());
  std::unique_ptr<wchar_t[]> b(new wchar_t[kCompareLimit]());
  const bool a_valid = to_upper_wide(first, a.get(), loc);
  const bool b_valid = to_upper_wide(second, b.get(), loc);
  if (!a_valid || !b_valid) return std::strcmp(first, second) == 0 ? 1 : 0;
  return wide_buffers_equal(a.get(), b.get()) ? 1 : 0;
}

}  // namespace

int strings_are_equal(const char *first, const char *second) {
  if (first == nullptr || second == nullptr) return 0;
  try {
    return compare(first, second);
  } catch (...) {
    return 0;
  }
}
