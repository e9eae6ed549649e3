/*
** The user's locale kept by each thread: contract in
** user_locale_of_thread-posix.h.
*/
#include "user_locale_of_thread-posix.h"

#include <cstring>
#include <unistd.h>

namespace tessarin {

/*
** The environment, read in one pass over it as getenv() reads it (the
** first entry of a name counts); an empty value counts as unset, as it
** does for newlocale().
*/

namespace {

/* The value of an entry "NAME=value" whose name is name, else null. */
const char *value_if_named(const char *entry, const char *name) {
  while (*name != '\0' && *entry == *name) {
    ++entry;
    ++name;
  }
  return *name == '\0' && *entry == '=' ? entry + 1 : nullptr;
}

void take_first_value(const char **value, const char *entry, const char *name) {
  if (*value == nullptr) *value = value_if_named(entry, name);
}

bool is_set(const char *value) { return value != nullptr && value[0] != '\0'; }

bool same_environment(const LocaleEnvironment &a, const LocaleEnvironment &b) {
  return std::strcmp(a.name, b.name) == 0 && std::strcmp(a.path, b.path) == 0;
}

}  // namespace

/* Every name looked for begins with "L" (a category's own variable with
   "LC_"): the other entries cost a look at their first byte. */
LocaleEnvironment locale_environment(const char *category_variable) {
  const char *all = nullptr, *own = nullptr, *lang = nullptr, *path = nullptr;
  char **entry = environ;
  if (entry == nullptr) return LocaleEnvironment{"", ""};
  for (; *entry != nullptr; ++entry) {
    const char *text = *entry;
    if (text[0] != 'L') continue;
    if (text[1] == 'C' && text[2] == '_') {
      take_first_value(&all, text, "LC_ALL");
      take_first_value(&own, text, category_variable);
    } else {
      take_first_value(&lang, text, "LANG");
      take_first_value(&path, text, "LOCPATH");
    }
  }
  LocaleEnvironment environment;
  environment.name = is_set(all) ? all : is_set(own) ? own : is_set(lang) ? lang : "";
  environment.path = path != nullptr ? path : "";
  return environment;
}

namespace {

/* A copy of the texts of a LocaleEnvironment in a thread's storage
   (trivially constructible: zero, holding nothing, until kept). */
class KeptEnvironment {
 public:
  bool holds(const LocaleEnvironment &environment) const {
    return kept_ && std::strcmp(name_, environment.name) == 0 &&
           std::strcmp(path_, environment.path) == 0;
  }
  /* False, holding nothing, when a text is too long to keep. */
  bool keep(const LocaleEnvironment &environment) {
    kept_ = copy(name_, environment.name) && copy(path_, environment.path);
    return kept_;
  }
  void forget() { kept_ = false; }

 private:
  template <std::size_t N>
  static bool copy(char (&to)[N], const char *from) {
    const std::size_t length = std::strlen(from);
    if (length >= N) return false;
    std::memcpy(to, from, length + 1);
    return true;
  }
  bool kept_;
  char name_[256];
  char path_[512];
};

struct KeptConventions {
  bool filled = false;
  NumericConventions conventions;
};

/* Per thread; its strings are freed when the thread ends. */
struct NumericOfThread {
  KeptEnvironment environment = KeptEnvironment();
  KeptConventions of_encoding[2];  // TextEncoding::utf8, user_locale
};

thread_local NumericOfThread numeric_of_thread;

}  // namespace

bool read_user_numeric_of_thread(NumericConventions *conventions, TextEncoding encoding,
                                 NumericReader read_afresh) {
  NumericOfThread &thread = numeric_of_thread;
  KeptConventions &kept = thread.of_encoding[encoding == TextEncoding::utf8 ? 0 : 1];
  const LocaleEnvironment before = locale_environment("LC_NUMERIC");
  if (thread.environment.holds(before)) {
    if (kept.filled) {
      *conventions = kept.conventions;
      return true;
    }
  } else {
    thread.environment.forget();
    thread.of_encoding[0].filled = thread.of_encoding[1].filled = false;
  }
  if (!read_afresh(conventions, encoding)) return false;
  const LocaleEnvironment after = locale_environment("LC_NUMERIC");
  if (!same_environment(before, after)) return true;
  if (thread.environment.holds(after) || thread.environment.keep(after)) {
    kept.conventions = *conventions;
    kept.filled = true;
  }
  return true;
}

/*
** The character locales: one set per thread, lent to one UserCtype at a
** time, freed when the thread ends.
*/

void free_ctype_locales(CtypeLocales *locales) {
  if (locales->utf8 != static_cast<locale_t>(0)) freelocale(locales->utf8);
  if (locales->user != static_cast<locale_t>(0)) freelocale(locales->user);
  *locales = CtypeLocales();
}

namespace {

struct CtypeOfThread {
  KeptEnvironment environment;
  CtypeLocales locales;
  bool lent;
  ~CtypeOfThread() { free_ctype_locales(&locales); }
};

thread_local CtypeOfThread ctype_of_thread;

}  // namespace

CtypeLocales *user_ctype_of_thread(CtypeLocales *own, CtypeLocales (*make)()) {
  CtypeOfThread &thread = ctype_of_thread;
  if (thread.lent) {
    *own = make();
    return own;
  }
  const LocaleEnvironment before = locale_environment("LC_CTYPE");
  if (!thread.environment.holds(before)) {
    thread.environment.forget();
    free_ctype_locales(&thread.locales);
    *own = make();
    const LocaleEnvironment after = locale_environment("LC_CTYPE");
    if (!own->from_environment || !same_environment(before, after) ||
        !thread.environment.keep(after))
      return own;
    thread.locales = *own;
    *own = CtypeLocales();
  }
  thread.lent = true;
  return &thread.locales;
}

void release_user_ctype(CtypeLocales *in_use, CtypeLocales *own) {
  if (in_use == own)
    free_ctype_locales(own);
  else
    ctype_of_thread.lent = false;
}

}  // namespace tessarin
