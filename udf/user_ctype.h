/*
** Wide characters and case mapping of the user's default locale (the
** locale that the empty name selects; on POSIX systems the one that
** LC_ALL, LC_CTYPE or LANG of the process environment names), for one
** call at a time.
**
** UserCtype user;  makes the locale object of the character category for
**     this object alone (the classic "C" locale when the environment names
**     one that cannot be created) and frees it on destruction.
** user.upper_wide(text, buffer, limit) converts the zero-terminated text
**     from the locale's multibyte encoding into buffer, which holds limit
**     wide characters and is zero-filled by the caller, and maps every
**     converted character to upper case.  It converts the whole text when
**     it has fewer than limit characters (the zero after it is left in
**     place), and otherwise exactly the first limit characters.  It
**     returns false when the text, within the characters it converts, is
**     not valid in the encoding, or ends in an incomplete character;
**     buffer then holds no meaningful text.
**
** The process-wide locale is neither read nor changed.  Throws
** std::bad_alloc when memory is exhausted.  One implementation per
** platform: user_ctype-posix.cpp and user_ctype-win32.cpp.
*/
#ifndef TESSARIN_USER_CTYPE_H
#define TESSARIN_USER_CTYPE_H

#include <cstddef>
#include <memory>

class UserCtype {
 public:
  UserCtype();
  ~UserCtype();
  UserCtype(const UserCtype &) = delete;
  UserCtype &operator=(const UserCtype &) = delete;

  bool upper_wide(const char *text, wchar_t *buffer, std::size_t limit) const;

 private:
  struct Locale;
  std::unique_ptr<Locale> locale_;
};

#endif
