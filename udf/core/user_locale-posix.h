/*
** Locale objects of the user's default locale on POSIX systems, made for
** one call each, at the cost of a locale whose data the C library already
** holds; and the UTF-8 form of a locale's texts.  Included by -posix units
** only (user_numeric-posix.cpp, user_ctype-posix.cpp).
**
** new_user_locale(kept, mask, category) returns newlocale(mask, "", 0):
** a new object that belongs to the caller, who frees it with freelocale(),
** or (locale_t) 0 when the environment names a locale that cannot be
** created.  The environment is read afresh by every call, as newlocale()
** reads it.
**
** Why anything is kept: glibc maps a locale that is not in its archive
** (C.UTF-8 among them) from its files when the first object of that
** category and name is made, and unmaps it when the last such object is
** freed.  A per-call object is then the only one, so every call would open
** and map the files again (some 25 to 100 microseconds).  So `kept` holds
** one more object of the same category and name for the whole process:
** after each successful newlocale() the name of its category (the name the
** environment gave at that moment) is compared with the kept object's;
** when they differ, a copy of the new object (duplocale) replaces the
** kept one.  The next call of the same name finds the data loaded.  A
** changed environment costs one slow call and is then kept in turn.
**
** The kept object is never used for anything but keeping the data; nothing
** a caller sees depends on it, and when it cannot be made (no memory, a
** name longer than kNameLimit) calls are merely slower.  One mutex guards
** it, held only for a name comparison and a pointer swap (the rare
** duplocale() is made before and the replaced object freed after).  The
** kept object lives until the process ends; `kept` must have static
** storage duration and has no destructor, so a call made while the
** process exits still finds it intact.
**
** glibc only (nl_langinfo_l with _NL_LOCALE_NAME); elsewhere nothing is
** kept and every call makes its own object.
**
** new_utf8_ctype() is a "C.UTF-8" object of the character category, kept
** loaded in the same way, under which a UTF-8 text is read or written
** when the user's locale has another encoding (its rules, the case mapping
** and the separators, are then applied to those characters); (locale_t) 0
** when it cannot be made.
**
** encoding_is_utf8(locale, category) tells whether the texts of that
** category of the locale are UTF-8 (CODESET belongs to the character
** category; glibc names each category's own).
**
** locale_text_in_utf8(text, locale, category, &utf8) gives a text of that
** category of the locale in UTF-8 (iconv); false when it is not valid in
** the category's encoding.
*/
#ifndef TESSARIN_USER_LOCALE_POSIX_H
#define TESSARIN_USER_LOCALE_POSIX_H

#include <cstddef>
#include <locale.h>
#include <mutex>
#include <string>

namespace tessarin {

struct KeptUserLocale {
  static const std::size_t kNameLimit = 256;
  std::mutex mutex;
  locale_t handle = static_cast<locale_t>(0);
  char name[kNameLimit] = {};
};

locale_t new_user_locale(KeptUserLocale &kept, int mask, int category);
locale_t new_utf8_ctype();
bool encoding_is_utf8(locale_t locale, int category);
bool locale_text_in_utf8(const char *text, locale_t locale, int category, std::string *utf8);

}  // namespace tessarin

#endif
