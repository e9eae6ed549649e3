// Text conversion through the Windows code-page functions: contract in
// text_encoding.h.
#include "text_encoding.h"

#include <windows.h>

#include <cstring>
#include <cwchar>

namespace tessarin_test {
namespace {

// Only these two encodings are known; any other name makes convert_text return false before
// converting anything.
bool code_page(const char *encoding, UINT *page) {
  if (std::strcmp(encoding, "UTF-8") == 0) *page = CP_UTF8;
  else if (std::strcmp(encoding, "WINDOWS-1252") == 0) *page = 1252;
  else return false;
  return true;
}

}  // namespace

bool convert_text(const char *from, const char *to, const std::string &text,
                  std::string *out) {
  UINT source, target;
  if (!code_page(from, &source) || !code_page(to, &target)) return false;
  // Empty text is answered here because the conversion functions report a length of zero for it,
  // which the checks below would read as failure.
  if (text.empty()) {
    out->clear();
    return true;
  }
  const int size = static_cast<int>(text.size());
  // Each conversion takes two calls: the first, without a buffer, returns the needed length and
  // the second fills it. MB_ERR_INVALID_CHARS makes an invalid source sequence give zero.
  const int wide_length = MultiByteToWideChar(source, MB_ERR_INVALID_CHARS, text.data(), size,
                                              nullptr, 0);
  if (wide_length <= 0) return false;
  std::wstring wide(static_cast<std::size_t>(wide_length), L'\0');
  MultiByteToWideChar(source, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), wide_length);
  BOOL lost = FALSE;
  // The lost flag and WC_NO_BEST_FIT_CHARS are passed only toward code page 1252, because the
  // UTF-8 page accepts neither. A character with no 1252 form then sets the flag instead of
  // becoming a look-alike.
  BOOL *lost_flag = target == CP_UTF8 ? nullptr : &lost;
  const DWORD flags = target == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const int length = WideCharToMultiByte(target, flags, wide.data(), wide_length, nullptr, 0,
                                         nullptr, lost_flag);
  if (length <= 0 || lost) return false;
  std::string result(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(target, flags, wide.data(), wide_length, result.data(), length, nullptr,
                      lost_flag);
  if (lost) return false;
  *out = result;
  return true;
}

bool user_locale_encoding_is_utf8() {
  // The ANSI code page comes back as decimal text, "65001" for UTF-8.
  wchar_t page[8];
  return GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE, page, 8) > 0 &&
         std::wcscmp(page, L"65001") == 0;
}

}  // namespace tessarin_test
