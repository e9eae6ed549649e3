/*
** UserCtype (platform.h) on POSIX systems: newlocale() of the character
** category alone, mbsnrtowcs() under that locale for this thread only
** (uselocale(), set back before the return), towupper_l().  A UTF-8 text
** beyond ASCII under a locale of another encoding is read under a
** "C.UTF-8" object instead, made only then, and mapped by the user's
** locale (glibc's wide characters are the same code points under every
** locale).  The objects are this thread's, kept while the environment
** names the same locale (user_locale_of_thread-posix.h); the locales'
** data stays loaded between objects (user_locale-posix.h).
*/
#include "platform.h"

#include "user_locale-posix.h"
#include "user_locale_of_thread-posix.h"

#include <cstring>
#include <cwchar>
#include <locale.h>
#include <wchar.h>
#include <wctype.h>

namespace tessarin {

namespace {

KeptUserLocale kept_ctype;

/* mbsnrtowcs() of text under locale into buffer: false when the text,
   within the characters converted, is not valid there or ends in an
   incomplete character. */
bool wide_in(locale_t locale, const char *text, wchar_t *buffer, std::size_t limit,
             std::size_t *converted) {
  const std::size_t length = std::strlen(text);
  std::mbstate_t state{};
  const char *next = text;
  const locale_t before = uselocale(locale);
  *converted = mbsnrtowcs(buffer, &next, length, limit, &state);
  uselocale(before);
  if (*converted == static_cast<std::size_t>(-1)) return false;
  // The whole text, ending on a complete character, or a full buffer.
  const bool whole = (next == nullptr || next == text + length) && std::mbsinit(&state) != 0;
  return whole || *converted == limit;
}

bool is_ascii(const char *text) {
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p != 0; ++p)
    if (*p >= 0x80) return false;
  return true;
}

}  // namespace

struct UserCtype::Locale {
  CtypeLocales own;
  CtypeLocales *in_use;  // &own or this thread's (user_locale_of_thread-posix.h)
};

namespace {

CtypeLocales make_user_ctype() {
  CtypeLocales made = CtypeLocales();
  made.user = new_user_locale(kept_ctype, LC_CTYPE_MASK, LC_CTYPE);
  made.from_environment = made.user != static_cast<locale_t>(0);
  if (!made.from_environment) made.user = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  made.reads_utf8 = made.user != static_cast<locale_t>(0) && encoding_is_utf8(made.user, LC_CTYPE);
  return made;
}

}  // namespace

UserCtype::UserCtype() : locale_(new Locale) {
  locale_->own = CtypeLocales();
  locale_->in_use = user_ctype_of_thread(&locale_->own, make_user_ctype);
}

UserCtype::~UserCtype() { release_user_ctype(locale_->in_use, &locale_->own); }

/* The locale a text of the encoding is read under: the user's own, which
   reads ASCII as every glibc encoding does, or a "C.UTF-8" object for a
   UTF-8 text beyond ASCII under a locale of another encoding. */
bool UserCtype::upper_wide(const char *text, TextEncoding encoding, wchar_t *buffer,
                           std::size_t limit) const {
  CtypeLocales &locales = *locale_->in_use;
  if (locales.user == static_cast<locale_t>(0)) return false;
  locale_t reader = locales.user;
  if (encoding == TextEncoding::utf8 && !locales.reads_utf8 && !is_ascii(text)) {
    if (locales.utf8 == static_cast<locale_t>(0)) locales.utf8 = new_utf8_ctype();
    reader = locales.utf8;
    if (reader == static_cast<locale_t>(0)) return false;
  }
  std::size_t converted = 0;
  if (!wide_in(reader, text, buffer, limit, &converted)) return false;
  for (std::size_t i = 0; i < converted; ++i)
    buffer[i] = static_cast<wchar_t>(towupper_l(static_cast<wint_t>(buffer[i]), locales.user));
  return true;
}

}  // namespace tessarin
