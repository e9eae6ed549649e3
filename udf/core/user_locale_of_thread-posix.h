/*
** The user's locale of one category, kept by each thread between calls for
** as long as the environment names the same locale.  Included by -posix
** units only (user_numeric-posix.cpp, user_ctype-posix.cpp).
**
** Why: a locale object made for every call costs more than the work it is
** made for (newlocale() looks the name up in the C library's archive and
** its loaded files, reading the environment as it goes), and a call's
** numeric conventions are the same as the last call's of that thread
** whenever the environment names the same locale.  So each thread keeps
** what it read, with the environment it read it under:
**
**   - locale_environment(variable) is what newlocale(mask, "", 0) reads
**     from the environment for the category whose variable is named
**     (LC_NUMERIC, LC_CTYPE): the locale's name, the first non-empty value
**     of LC_ALL, of the category's variable and of LANG (empty when none
**     is set), and the search path LOCPATH (empty when unset);
**   - a thread's kept answer is used only while the environment gives
**     those very texts, compared byte for byte at every call: any change
**     of either is seen at the next call, which reads afresh;
**   - an answer is kept only when it was read successfully and the
**     environment gave the same texts before and after the reading; a
**     failed reading (a locale that cannot be made) is never kept, so a
**     locale installed later is seen at the next call.
**
** Nothing is shared between threads: no lock, no atomic, and the process
** locale is neither read nor changed.  The kept data of a locale stays
** loaded in the C library while a thread keeps an object of it (beside
** the process's own KeptUserLocale of user_locale-posix.h).
**
** read_user_numeric_of_thread(conventions, encoding, read_afresh) gives the
** calling thread's kept conventions of that encoding, or those that
** read_afresh (the reading of platform.h's read_user_numeric, same
** contract) gives, kept for the next call as above.
**
** user_ctype_of_thread(own, make) gives the character locales to use for
** one UserCtype: the calling thread's kept ones (made by make() when the
** environment named another locale), or, while another object on this
** thread uses those, when make() could not make the environment's locale
** (from_environment false) or the environment changed during the making,
** *own filled by make().
** release_user_ctype(in_use, own) ends that use: the thread's are kept,
** *own is freed.  The thread's locales are freed when the thread ends.
*/
#ifndef TESSARIN_USER_LOCALE_OF_THREAD_POSIX_H
#define TESSARIN_USER_LOCALE_OF_THREAD_POSIX_H

#include "platform.h"

#include <cstddef>
#include <locale.h>

namespace tessarin {

struct LocaleEnvironment {
  const char *name;  // points into the environment, "" when unset
  const char *path;
};

LocaleEnvironment locale_environment(const char *category_variable);

using NumericReader = bool (*)(NumericConventions *, TextEncoding);

bool read_user_numeric_of_thread(NumericConventions *conventions, TextEncoding encoding,
                                 NumericReader read_afresh);

struct CtypeLocales {
  locale_t user;          // the user's locale of the character category
  bool from_environment;  // user is the one the environment names (not "C" instead)
  bool reads_utf8;        // user's own encoding is UTF-8
  locale_t utf8;          // "C.UTF-8", made by its first user, or 0
};

void free_ctype_locales(CtypeLocales *locales);

CtypeLocales *user_ctype_of_thread(CtypeLocales *own, CtypeLocales (*make)());
void release_user_ctype(CtypeLocales *in_use, CtypeLocales *own);

}  // namespace tessarin

#endif
