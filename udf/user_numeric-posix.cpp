/*
** read_user_numeric() on POSIX systems: newlocale() of the numeric
** category alone and nl_langinfo_l(), freed before the return.  The
** locale's data stays loaded between calls (kept_user_locale-posix.h).
*/
#include "user_numeric.h"

#include "kept_user_locale-posix.h"

#include <langinfo.h>
#include <locale.h>

namespace {
KeptUserLocale kept_numeric;
}

bool read_user_numeric(NumericConventions *conventions) {
  locale_t user = new_user_locale(kept_numeric, LC_NUMERIC_MASK, LC_NUMERIC);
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
