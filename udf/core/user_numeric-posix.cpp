/*
** read_user_numeric() (platform.h) on POSIX systems: the conventions this
** thread read last, while the environment names the same locale
** (user_locale_of_thread-posix.h); otherwise read afresh by newlocale() of
** the numeric category alone and nl_langinfo_l(), freed before the
** return.  The locale's data stays loaded between calls
** (user_locale-posix.h);
** separators asked for in UTF-8 are converted from the category's own
** encoding.
*/
#include "platform.h"

#include "user_locale-posix.h"
#include "user_locale_of_thread-posix.h"

#include <langinfo.h>
#include <locale.h>

namespace tessarin {

namespace {

KeptUserLocale kept_numeric;

bool read_user_numeric_afresh(NumericConventions *conventions, TextEncoding encoding) {
  locale_t user = new_user_locale(kept_numeric, LC_NUMERIC_MASK, LC_NUMERIC);
  if (user == static_cast<locale_t>(0)) return false;
  bool read = true;
  try {
    NumericConventions numeric;
    numeric.decimal_point = nl_langinfo_l(RADIXCHAR, user);
    numeric.thousands_sep = nl_langinfo_l(THOUSEP, user);
    numeric.grouping = nl_langinfo_l(GROUPING, user);
    if (encoding == TextEncoding::utf8)
      read = locale_text_in_utf8(nl_langinfo_l(RADIXCHAR, user), user, LC_NUMERIC,
                                 &numeric.decimal_point) &&
             locale_text_in_utf8(nl_langinfo_l(THOUSEP, user), user, LC_NUMERIC,
                                 &numeric.thousands_sep);
    if (read) *conventions = numeric;
  } catch (...) {
    freelocale(user);
    throw;
  }
  freelocale(user);
  return read;
}

}  // namespace

bool read_user_numeric(NumericConventions *conventions, TextEncoding encoding) {
  return read_user_numeric_of_thread(conventions, encoding, read_user_numeric_afresh);
}

}  // namespace tessarin
