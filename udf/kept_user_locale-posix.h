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
** kept and every call makes its object as before.
*/
#ifndef TESSARIN_KEPT_USER_LOCALE_POSIX_H
#define TESSARIN_KEPT_USER_LOCALE_POSIX_H

#include <cstring>
#include <mutex>
#include <utility>

#include <langinfo.h>
#include <locale.h>

struct KeptUserLocale {
  static const std::size_t kNameLimit = 256;
  std::mutex mutex;
  locale_t handle = static_cast<locale_t>(0);
  char name[kNameLimit] = {};
};

inline locale_t new_user_locale(KeptUserLocale &kept, int mask, int category) {
  const locale_t user = newlocale(mask, "", static_cast<locale_t>(0));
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

#endif
