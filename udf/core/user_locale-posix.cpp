/*
** The user's locale objects on POSIX systems (user_locale-posix.h): made
** for each call, their data kept loaded by one more object per category.
*/
#include "user_locale-posix.h"

#include <cstring>
#include <iconv.h>
#include <langinfo.h>
#include <utility>

namespace tessarin {

namespace {

KeptUserLocale kept_utf8_ctype;

/* newlocale(mask, locale_name, 0), keeping a copy in kept where its name
   differs from the kept one's. */
locale_t new_kept_locale(KeptUserLocale &kept, int mask, int category, const char *locale_name) {
  const locale_t user = newlocale(mask, locale_name, static_cast<locale_t>(0));
  if (user == static_cast<locale_t>(0)) return user;
#ifdef _NL_LOCALE_NAME
  const char *name = nl_langinfo_l(_NL_LOCALE_NAME(category), user);
  if (name == nullptr) return user;
  const std::size_t length = std::strlen(name);
  if (length == 0 || length >= KeptUserLocale::kNameLimit) return user;
  {
    std::lock_guard<std::mutex> lock(kept.mutex);
    if (kept.handle != static_cast<locale_t>(0) && std::strcmp(kept.name, name) == 0)
      return user;
  }
  // Another name (or none kept yet): keep a copy of this one.  Made
  // outside the lock; if another thread kept the same name meanwhile, the
  // copy that is not kept is freed again.
  locale_t copy = duplocale(user);
  if (copy == static_cast<locale_t>(0)) return user;
  {
    std::lock_guard<std::mutex> lock(kept.mutex);
    if (kept.handle == static_cast<locale_t>(0) || std::strcmp(kept.name, name) != 0) {
      std::swap(copy, kept.handle);
      std::memcpy(kept.name, name, length + 1);
    }
  }
  if (copy != static_cast<locale_t>(0)) freelocale(copy);
#else
  (void)kept;
  (void)category;
#endif
  return user;
}

/* The encoding of the texts of a locale's category. */
const char *codeset_of(locale_t locale, int category) {
#ifdef __GLIBC__
  if (category == LC_NUMERIC) return nl_langinfo_l(_NL_NUMERIC_CODESET, locale);
#else
  (void)category;
#endif
  return nl_langinfo_l(CODESET, locale);
}

}  // namespace

locale_t new_user_locale(KeptUserLocale &kept, int mask, int category) {
  return new_kept_locale(kept, mask, category, "");
}

locale_t new_utf8_ctype() {
  return new_kept_locale(kept_utf8_ctype, LC_CTYPE_MASK, LC_CTYPE, "C.UTF-8");
}

bool encoding_is_utf8(locale_t locale, int category) {
  const char *codeset = codeset_of(locale, category);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

bool locale_text_in_utf8(const char *text, locale_t locale, int category, std::string *utf8) {
  if (encoding_is_utf8(locale, category)) {
    *utf8 = text;
    return true;
  }
  std::string in(text);
  std::string out(4 * in.size() + 4, '\0');
  const iconv_t convert = iconv_open("UTF-8", codeset_of(locale, category));
  if (convert == reinterpret_cast<iconv_t>(-1)) return false;
  char *from = &in[0];
  char *to = &out[0];
  std::size_t from_left = in.size(), to_left = out.size();
  const bool whole = iconv(convert, &from, &from_left, &to, &to_left) != static_cast<std::size_t>(-1) &&
                     from_left == 0;
  iconv_close(convert);
  if (!whole) return false;
  out.resize(out.size() - to_left);
  *utf8 = out;
  return true;
}

}  // namespace tessarin
