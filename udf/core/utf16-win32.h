/*
** UTF-8 and UTF-16 texts on Windows, for the -win32 units that call the
** system's wide-character functions: a text the server hands over in
** UTF-8 becomes the UTF-16 text those functions take, and what they
** answer in UTF-16 becomes UTF-8 again.  Included by -win32 units only.
**
** utf8_to_utf16(text, length, &wide) converts the length bytes at text
** into *wide and returns true; it returns false (and leaves *wide empty)
** when the bytes are not valid UTF-8: an invalid or incomplete sequence,
** an overlong form or an encoded surrogate.  An empty text gives true
** and an empty *wide.
**
** utf16_to_utf8(text, length) converts length UTF-16 code units at text
** to UTF-8; an unpaired surrogate becomes U+FFFD, so the answer is
** always valid UTF-8.
**
** Both throw std::bad_alloc when memory is exhausted.
*/
#ifndef TESSARIN_UTF16_WIN32_H
#define TESSARIN_UTF16_WIN32_H

#include <windows.h>

#include <climits>
#include <cstddef>
#include <string>

namespace tessarin {

inline bool utf8_to_utf16(const char *text, std::size_t length, std::wstring *wide) {
  wide->clear();
  if (length == 0) return true;
  if (length > static_cast<std::size_t>(INT_MAX)) return false;
  const int bytes = static_cast<int>(length);
  const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, bytes, nullptr, 0);
  if (units <= 0) return false;
  wide->resize(static_cast<std::size_t>(units));
  if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, bytes, &(*wide)[0], units) != units) {
    wide->clear();
    return false;
  }
  return true;
}

inline std::string utf16_to_utf8(const wchar_t *text, std::size_t length) {
  std::string bytes;
  if (length == 0 || length > static_cast<std::size_t>(INT_MAX) / 3) return bytes;
  const int units = static_cast<int>(length);
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, units, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return bytes;
  bytes.resize(static_cast<std::size_t>(size));
  const int written = WideCharToMultiByte(CP_UTF8, 0, text, units, &bytes[0], size, nullptr, nullptr);
  bytes.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
  return bytes;
}

}  // namespace tessarin

#endif
