/*
** The numeric conventions of the user's default locale (the locale that
** the empty name selects; on POSIX systems the one that LC_ALL,
** LC_NUMERIC or LANG of the process environment names).
**
** read_user_numeric(conventions) makes a locale object of the numeric
** category for this call alone, copies its decimal separator, group
** separator and grouping into *conventions, frees the object and returns
** true.  The separators are copied whole, as the bytes the locale
** defines (in a UTF-8 locale a separator may be several bytes long).
** grouping holds the group sizes like localeconv()'s grouping: from the
** rightmost group leftwards, the last size repeating; a size <= 0 or
** CHAR_MAX ends the grouping.  When the environment names a locale that
** cannot be created, it returns false and leaves *conventions untouched.
** The process-wide locale is neither read nor changed.
** One implementation per platform: user_numeric-posix.cpp and
** user_numeric-win32.cpp.
*/
#ifndef TESSARIN_USER_NUMERIC_H
#define TESSARIN_USER_NUMERIC_H

#include <string>

struct NumericConventions {
  std::string decimal_point = ".";
  std::string thousands_sep;  // empty: no grouping
  std::string grouping;       // empty: no grouping
};

bool read_user_numeric(NumericConventions *conventions);

#endif
