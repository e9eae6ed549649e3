/*
** UserCtype (platform.h) on Windows: the user's default locale
** (LOCALE_NAME_USER_DEFAULT) and its ANSI code page (user_locale-win32.h),
** the encoding in which the user's default C locale reads texts; a UTF-8
** text is read as UTF-8 (CP_UTF8) and mapped by the same locale.
** Characters are converted one at a time with MultiByteToWideChar (invalid
** bytes refused), so that only the characters within the limit are judged,
** and mapped to upper case with LCMapStringEx under the linguistic rules of
** that locale.  The limit counts characters: one beyond U+FFFF fills two
** units of the buffer (a surrogate pair, never cut), which holds two units
** per character (kWideUnitsPerCharacter).
*/
#include "platform.h"

#include "user_locale-win32.h"

#include <windows.h>

#include <cstring>
#include <string>

namespace tessarin {

struct UserCtype::Locale {
  UINT code_page;
};

namespace {

/* The length in bytes of the character that starts at p (before end), by
   the lead byte alone: 0 for a byte that starts no character. */
std::size_t character_length(UINT code_page, const unsigned char *p, const unsigned char *end) {
  std::size_t length = 1;
  if (code_page == CP_UTF8) {
    if (*p < 0x80) length = 1;
    else if (*p >= 0xC2 && *p <= 0xDF) length = 2;
    else if (*p >= 0xE0 && *p <= 0xEF) length = 3;
    else if (*p >= 0xF0 && *p <= 0xF4) length = 4;
    else return 0;
  } else if (IsDBCSLeadByteEx(code_page, *p)) {
    length = 2;
  }
  return static_cast<std::size_t>(end - p) >= length ? length : 0;
}

}  // namespace

UserCtype::UserCtype() : locale_(new Locale{user_ansi_code_page()}) {}

UserCtype::~UserCtype() = default;

bool UserCtype::upper_wide(const char *text, TextEncoding encoding, wchar_t *buffer,
                           std::size_t limit) const {
  const UINT code_page = encoding == TextEncoding::utf8 ? CP_UTF8 : locale_->code_page;
  const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
  const unsigned char *const end = p + std::strlen(text);
  std::size_t converted = 0;  // units
  for (std::size_t characters = 0; p < end && characters < limit; ++characters) {
    const std::size_t length = character_length(code_page, p, end);
    if (length == 0) return false;
    wchar_t units[2];
    const int n = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS,
                                      reinterpret_cast<const char *>(p),
                                      static_cast<int>(length), units, 2);
    if (n <= 0) return false;
    for (int i = 0; i < n; ++i) buffer[converted++] = units[i];  // a pair whole
    p += length;
  }
  if (converted == 0) return true;
  // Linguistic case mapping does not work in place.
  const std::wstring source(buffer, converted);
  const int mapped = LCMapStringEx(LOCALE_NAME_USER_DEFAULT, LCMAP_UPPERCASE | LCMAP_LINGUISTIC_CASING,
                                   source.data(), static_cast<int>(converted), buffer,
                                   static_cast<int>(converted), nullptr, nullptr, 0);
  return mapped == static_cast<int>(converted);
}

}  // namespace tessarin
