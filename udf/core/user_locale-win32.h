/*
** user_ansi_code_page() on Windows: the ANSI code page of the user's
** default locale (LOCALE_NAME_USER_DEFAULT), the encoding in which the
** user's default C locale reads and writes texts; the system's ANSI code
** page when the locale names none.  Included by -win32 units only
** (user_numeric-win32.cpp, user_ctype-win32.cpp).
*/
#ifndef TESSARIN_USER_LOCALE_WIN32_H
#define TESSARIN_USER_LOCALE_WIN32_H

#include <windows.h>

namespace tessarin {

inline UINT user_ansi_code_page() {
  DWORD code_page = 0;
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT,
                      LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                      reinterpret_cast<LPWSTR>(&code_page),
                      sizeof code_page / sizeof(wchar_t)) <= 0 ||
      code_page == 0)
    return CP_ACP;
  return code_page;
}

}  // namespace tessarin

#endif
