/*
** read_user_numeric() on POSIX systems: newlocale() of the numeric
** category alone and nl_langinfo_l(), freed before the return.
*/
#include "user_numeric.h"

#include <langinfo.h>
#include <locale.h>

bool read_user_numeric(NumericConventions *conventions) {
  locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (user == static_cast<locale_t>(0)) return false;
  try {
    conventions->decimal_point = nl_langinfo_l(RADIXCHAR, user);
    conventions->thousands_sep = nl_langinfo_l(THOUSEP, user);
    conventions->grouping = nl_langinfo_l(GROUPING, user);
  } catch (...) {
    freelocale(user);
    throw;
  }
  freelocale(user);
  return true;
}
