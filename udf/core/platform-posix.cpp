/*
** The platform layer of platform.h on POSIX systems.  Each section opens with
** what its part does on this system.
*/
#define PCRE2_CODE_UNIT_WIDTH 8

#include "platform.h"

#include "regex_char_tables.h"
#include "user_locale_of_thread-posix.h"

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <chrono>
#include <climits>
#include <clocale>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <locale>
#include <mutex>
#include <system_error>
#include <new>
#include <pcre2.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>
#include <utility>
#include <wchar.h>
#include <wctype.h>

namespace tessarin {

/*
** Locale objects of the user's default locale, made for one call each, at
** the cost of a locale whose data the C library already holds.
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
*/

struct KeptUserLocale {
  static const std::size_t kNameLimit = 256;
  std::mutex mutex;
  locale_t handle = static_cast<locale_t>(0);
  char name[kNameLimit] = {};
};

inline locale_t new_kept_locale(KeptUserLocale &kept, int mask, int category,
                                const char *locale_name) {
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

inline locale_t new_user_locale(KeptUserLocale &kept, int mask, int category) {
  return new_kept_locale(kept, mask, category, "");
}

/*
** UTF-8 texts under a user locale whose own encoding is another: the
** characters are read or written in UTF-8 under a "C.UTF-8" object of
** the character category (kept loaded as above), the locale's rules
** (case mapping, separators) applied to them.
*/

namespace {

KeptUserLocale kept_utf8_ctype;

/* The encoding of the texts of a locale's category (CODESET belongs to
   the character category; glibc names each category's own). */
const char *codeset_of(locale_t locale, int category) {
#ifdef __GLIBC__
  if (category == LC_NUMERIC) return nl_langinfo_l(_NL_NUMERIC_CODESET, locale);
#else
  (void)category;
#endif
  return nl_langinfo_l(CODESET, locale);
}

bool encoding_is_utf8(locale_t locale, int category) {
  const char *codeset = codeset_of(locale, category);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

locale_t new_utf8_ctype() {
  return new_kept_locale(kept_utf8_ctype, LC_CTYPE_MASK, LC_CTYPE, "C.UTF-8");
}

/* A text of the category of locale, in UTF-8 (iconv); false when it is
   not valid in the category's encoding. */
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

}  // namespace

/*
** classic_atof() on POSIX systems: strtod_l() with a "C" locale object
** made for the call.
*/

double classic_atof(const char *text) {
  locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  if (c_locale == static_cast<locale_t>(0)) return 0.0;
  const double value = strtod_l(text, nullptr, c_locale);
  freelocale(c_locale);
  return value;
}

/* classic_strtod(): a text that is one decimal number and nothing more
   (an optional "-", then a digit or "."), read whole by std::from_chars,
   which rounds correctly to nearest as glibc's strtod does: the same
   value at a fraction of the cost.  Every other text (white space, "+",
   hexadecimal, infinity and NaN, trailing characters, out of range, and
   any rounding mode but to nearest) goes to strtod_l(). */

namespace {

bool read_plain_decimal(const char *text, double *value, std::size_t *used) {
  const char first = text[0] == '-' ? text[1] : text[0];
  if (!((first >= '0' && first <= '9') || first == '.')) return false;
  if (std::fegetround() != FE_TONEAREST) return false;
  const std::size_t length = std::strlen(text);
  double read = 0;
  const std::from_chars_result result = std::from_chars(text, text + length, read);
  if (result.ec != std::errc() || result.ptr != text + length) return false;
  *value = read;
  *used = length;
  return true;
}

}  // namespace

double classic_strtod(const char *text, std::size_t *used) {
  *used = 0;
  double plain = 0;
  if (read_plain_decimal(text, &plain, used)) return plain;
  locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  if (c_locale == static_cast<locale_t>(0)) return 0.0;
  char *end = nullptr;
  const double value = strtod_l(text, &end, c_locale);
  freelocale(c_locale);
  *used = static_cast<std::size_t>(end - text);
  return value;
}

/*
** read_user_numeric() on POSIX systems: the conventions this thread read
** last, while the environment names the same locale
** (user_locale_of_thread-posix.h); otherwise read afresh by newlocale() of
** the numeric category alone and nl_langinfo_l(), freed before the
** return.  The locale's data stays loaded between calls (KeptUserLocale
** above).
*/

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

/*
** UserCtype on POSIX systems: newlocale() of the character category alone,
** mbsnrtowcs() under that locale for this thread only (uselocale(), set
** back before the return), towupper_l().  A UTF-8 text beyond ASCII under
** a locale of another encoding is read under a "C.UTF-8" object instead,
** made only then, and mapped by the user's locale (glibc's wide
** characters are the same code points under every locale).  The objects
** are this thread's, kept while the environment names the same locale
** (user_locale_of_thread-posix.h); the locales' data stays loaded between
** objects (KeptUserLocale above).
*/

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

}  // namespace

struct UserCtype::Locale {
  CtypeLocales own;
  CtypeLocales *in_use;  // &own or this thread's (user_locale_of_thread-posix.h)
};

namespace {

bool is_ascii(const char *text) {
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p != 0; ++p)
    if (*p >= 0x80) return false;
  return true;
}

}  // namespace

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

/*
** strftime_in_c_locale() on POSIX systems: strftime_l() with a "C" locale
** object made for the call.  The zone's name is the record's abbreviation
** (tm_zone, ASCII in the time-zone database), the same in either
** encoding.
*/

std::size_t strftime_in_c_locale(char *buffer, std::size_t size, const char *format,
                                 const std::tm &record, TextEncoding) {
  locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  if (c_locale == static_cast<locale_t>(0)) throw std::bad_alloc();
  const std::size_t n = strftime_l(buffer, size, format, &record, c_locale);
  freelocale(c_locale);
  return n;
}

/*
** make_regex_char_tables() on POSIX systems: the LC_CTYPE locale of the
** global C++ locale is opened with newlocale() and made current on the
** calling thread alone (uselocale()) while pcre2_maketables() reads the
** character classification; the thread's previous locale is restored
** before returning.
*/

const uint8_t *make_regex_char_tables() {
  const std::string name = ctype_name_of_locale_name(std::locale().name());
  if (name.empty()) return nullptr;

  locale_t ctype = newlocale(LC_CTYPE_MASK, name.c_str(), locale_t(0));
  if (ctype == locale_t(0)) return nullptr;
  const locale_t previous = uselocale(ctype);
  const uint8_t *tables = pcre2_maketables(nullptr);
  uselocale(previous);
  freelocale(ctype);
  return tables;
}

/*
** thread_cpu_seconds() on POSIX systems: the thread's CPU-time clock.
*/

double thread_cpu_seconds() {
  timespec now{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) return 0;
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace tessarin
