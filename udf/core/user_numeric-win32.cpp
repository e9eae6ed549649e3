/*
** read_user_numeric() (platform.h) on Windows: the decimal separator,
** group separator and grouping of the user's default locale
** (GetLocaleInfoEx with LOCALE_NAME_USER_DEFAULT), read afresh on every
** call.  The separators come in UTF-16 and are converted to UTF-8
** (utf16-win32.h), or to the ANSI code page of that locale
** (user_locale-win32.h), the encoding in which the user's default C locale
** writes its texts; a character that code page lacks becomes its best-fit
** character, as the C runtime's own conversion gives it.
**
** LOCALE_SGROUPING lists the group sizes from the rightmost group leftwards
** ("3;0", "3;2;0", "3"); a final 0 repeats the size before it.  It becomes
** localeconv()'s form: "3;0" gives "\3" (3 repeating), "3" gives "\3\177"
** (one group of 3, then none), "0" or "" gives no grouping.
*/
#include "platform.h"

#include "user_locale-win32.h"
#include "utf16-win32.h"

#include <windows.h>

#include <climits>
#include <cwchar>
#include <string>

namespace tessarin {

namespace {

bool user_info(LCTYPE type, wchar_t *buffer, int size) {
  return GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, size) > 0;
}

std::string in_encoding(const wchar_t *text, TextEncoding encoding) {
  if (encoding == TextEncoding::utf8) return utf16_to_utf8(text, std::wcslen(text));
  const UINT code_page = user_ansi_code_page();
  char bytes[64];
  const int n = WideCharToMultiByte(code_page, 0, text, -1, bytes, sizeof bytes, nullptr, nullptr);
  if (n <= 1) return std::string();
  return std::string(bytes, static_cast<std::size_t>(n - 1));
}

std::string c_grouping(const wchar_t *sizes) {
  std::string grouping;
  bool repeat_last = false;
  for (const wchar_t *p = sizes; *p != L'\0';) {
    if (*p < L'0' || *p > L'9') {
      ++p;
      continue;
    }
    int size = 0;
    while (*p >= L'0' && *p <= L'9') size = size * 10 + (*p++ - L'0');
    if (size == 0) {
      repeat_last = true;
      break;
    }
    grouping += static_cast<char>(size > CHAR_MAX ? CHAR_MAX : size);
  }
  if (!grouping.empty() && !repeat_last) grouping += static_cast<char>(CHAR_MAX);
  return grouping;
}

}  // namespace

bool read_user_numeric(NumericConventions *conventions, TextEncoding encoding) {
  wchar_t decimal[16], thousands[16], grouping[32];
  if (!user_info(LOCALE_SDECIMAL, decimal, 16) || !user_info(LOCALE_STHOUSAND, thousands, 16) ||
      !user_info(LOCALE_SGROUPING, grouping, 32))
    return false;
  NumericConventions read;
  read.decimal_point = in_encoding(decimal, encoding);
  if (read.decimal_point.empty()) read.decimal_point = ".";
  read.thousands_sep = in_encoding(thousands, encoding);
  read.grouping = c_grouping(grouping);
  *conventions = read;
  return true;
}

}  // namespace tessarin
