/*
** UserCtype on POSIX systems: newlocale() of the character category alone,
** mbsnrtowcs() under that locale for this thread only (uselocale(), set
** back before the return), towupper_l().  The locale's data stays loaded
** between objects (kept_user_locale-posix.h).
*/
#include "user_ctype.h"

#include "kept_user_locale-posix.h"

#include <cstring>
#include <cwchar>
#include <cwctype>

#include <locale.h>
#include <wchar.h>
#include <wctype.h>

namespace {
KeptUserLocale kept_ctype;
}

struct UserCtype::Locale {
  locale_t handle;
};

UserCtype::UserCtype() : locale_(new Locale) {
  locale_->handle = new_user_locale(kept_ctype, LC_CTYPE_MASK, LC_CTYPE);
  if (locale_->handle == static_cast<locale_t>(0))
    locale_->handle = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
}

UserCtype::~UserCtype() {
  if (locale_->handle != static_cast<locale_t>(0)) freelocale(locale_->handle);
}

bool UserCtype::upper_wide(const char *text, wchar_t *buffer, std::size_t limit) const {
  if (locale_->handle == static_cast<locale_t>(0)) return false;
  const std::size_t length = std::strlen(text);
  std::mbstate_t state{};
  const char *next = text;
  const locale_t before = uselocale(locale_->handle);
  const std::size_t converted = mbsnrtowcs(buffer, &next, length, limit, &state);
  uselocale(before);
  if (converted == static_cast<std::size_t>(-1)) return false;
  // The whole text, ending on a complete character, or a full buffer.
  const bool whole = (next == nullptr || next == text + length) && std::mbsinit(&state) != 0;
  if (!whole && converted != limit) return false;
  for (std::size_t i = 0; i < converted; ++i)
    buffer[i] = static_cast<wchar_t>(towupper_l(static_cast<wint_t>(buffer[i]), locale_->handle));
  return true;
}
