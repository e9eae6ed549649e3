/*
** The platform layer of platform.h on POSIX systems.  Each section opens with
** what its part does on this system.
*/
#define PCRE2_CODE_UNIT_WIDTH 8

#include "platform.h"

#include "regex_char_tables.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <clocale>
#include <condition_variable>
#include <cstring>
#include <cwchar>
#include <deque>
#include <cwctype>
#include <dlfcn.h>
#include <fcntl.h>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <locale>
#include <mutex>
#include <new>
#include <pcre2.h>
#include <pthread.h>
#include <signal.h>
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

double classic_strtod(const char *text, std::size_t *used) {
  *used = 0;
  locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  if (c_locale == static_cast<locale_t>(0)) return 0.0;
  char *end = nullptr;
  const double value = strtod_l(text, &end, c_locale);
  freelocale(c_locale);
  *used = static_cast<std::size_t>(end - text);
  return value;
}

/*
** read_user_numeric() on POSIX systems: newlocale() of the numeric
** category alone and nl_langinfo_l(), freed before the return.  The
** locale's data stays loaded between calls (KeptUserLocale above).
*/

namespace {
KeptUserLocale kept_numeric;
}

bool read_user_numeric(NumericConventions *conventions, TextEncoding encoding) {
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

/*
** UserCtype on POSIX systems: newlocale() of the character category alone,
** mbsnrtowcs() under that locale for this thread only (uselocale(), set
** back before the return), towupper_l().  A UTF-8 text beyond ASCII under
** a locale of another encoding is read under a "C.UTF-8" object instead,
** made only then (once per UserCtype), and mapped by the user's locale
** (glibc's wide characters are the same code points under every locale).  The locales' data stays loaded
** between objects (KeptUserLocale above).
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
  locale_t handle;
  bool reads_utf8;  // handle's own encoding is UTF-8
  locale_t utf8;    // made on the first UTF-8 text with a byte beyond ASCII
};

namespace {

bool is_ascii(const char *text) {
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p != 0; ++p)
    if (*p >= 0x80) return false;
  return true;
}

}  // namespace

UserCtype::UserCtype() : locale_(new Locale) {
  locale_->handle = new_user_locale(kept_ctype, LC_CTYPE_MASK, LC_CTYPE);
  if (locale_->handle == static_cast<locale_t>(0))
    locale_->handle = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  locale_->reads_utf8 = locale_->handle != static_cast<locale_t>(0) &&
                        encoding_is_utf8(locale_->handle, LC_CTYPE);
  locale_->utf8 = static_cast<locale_t>(0);
}

UserCtype::~UserCtype() {
  if (locale_->utf8 != static_cast<locale_t>(0)) freelocale(locale_->utf8);
  if (locale_->handle != static_cast<locale_t>(0)) freelocale(locale_->handle);
}

/* The locale a text of the encoding is read under: the user's own, which
   reads ASCII as every glibc encoding does, or a "C.UTF-8" object for a
   UTF-8 text beyond ASCII under a locale of another encoding. */
bool UserCtype::upper_wide(const char *text, TextEncoding encoding, wchar_t *buffer,
                           std::size_t limit) const {
  if (locale_->handle == static_cast<locale_t>(0)) return false;
  locale_t reader = locale_->handle;
  if (encoding == TextEncoding::utf8 && !locale_->reads_utf8 && !is_ascii(text)) {
    if (locale_->utf8 == static_cast<locale_t>(0)) locale_->utf8 = new_utf8_ctype();
    reader = locale_->utf8;
    if (reader == static_cast<locale_t>(0)) return false;
  }
  std::size_t converted = 0;
  if (!wide_in(reader, text, buffer, limit, &converted)) return false;
  for (std::size_t i = 0; i < converted; ++i)
    buffer[i] = static_cast<wchar_t>(towupper_l(static_cast<wint_t>(buffer[i]), locale_->handle));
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
** can_open_for_reading() on POSIX systems, where opening a file never keeps
** another process from reading or writing it.
**
** The file is opened with open(O_RDONLY | O_NONBLOCK) and closed at once.
** For regular files and directories the answer is the one an input file
** stream gives; O_NONBLOCK only keeps the call from waiting: a FIFO without
** a writer, which a blocking open would wait on for ever, opens at once and
** gives true, and a device that would wait for a carrier does not wait.
** O_NOCTTY keeps a terminal from becoming the server's controlling
** terminal; O_CLOEXEC keeps the descriptor out of any child process.
**
** No flag keeps an open from waiting on a file system that stops answering
** (a hung network mount, a FUSE file system whose process hangs): the
** kernel waits for the answer, and a thread waiting there cannot be
** interrupted.  So the open runs on a worker thread, which the call waits
** for at most kOpenWait; after that the call answers false and leaves the
** worker behind, stuck.  The worker closes what it opens, whenever its
** open returns.  While kMaxStuckOpens workers are stuck, every call
** answers false at once without starting another, so that a hostile caller
** cannot pile up threads.
**
** The workers are a pool (OpenPool, made once and never destroyed, so that
** no exit handler destroys what a worker still waits on): each call queues
** its open and either wakes an idle worker, which it reserves, or starts a
** new one, so that every queued open has a worker of its own and an open
** never waits behind a stuck one.  A worker that has been idle for
** kIdleWorkerLife ends.  A worker blocks every signal, so that the server's
** signals go to its own threads, and has a small stack.  When no worker
** can be started the call answers false.
**
** A stuck or idle worker runs this module's code when it wakes, maybe
** after the server has unloaded the module: before it starts the first
** worker the module marks itself never to be unmapped (dlopen() of its own
** file with RTLD_NOLOAD | RTLD_NODELETE); a module that cannot be marked
** so (only the main program, which is never unloaded, is not found by its
** name) starts workers all the same.
*/

namespace {

const std::chrono::seconds kOpenWait(3);
const std::chrono::seconds kIdleWorkerLife(10);
const int kMaxStuckOpens = 16;
const std::size_t kWorkerStackBytes = 64 * 1024;

struct PendingOpen {
  std::string path;
  bool done = false;
  bool opened = false;
  bool abandoned = false;
};

/* Guarded by mutex: the queued opens, the idle workers not yet reserved,
   the stuck opens; every PendingOpen's flags. */
struct OpenPool {
  std::mutex mutex;
  std::condition_variable work_queued;
  std::condition_variable open_done;
  std::deque<std::shared_ptr<PendingOpen>> queue;
  int idle = 0;
  int stuck = 0;
};

OpenPool &open_pool() {
  static OpenPool *const pool = new OpenPool;  // never destroyed
  return *pool;
}

void keep_module_mapped() {
  static std::once_flag once;
  std::call_once(once, [] {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&keep_module_mapped), &info) == 0 ||
        info.dli_fname == nullptr)
      return;
    // Never closed: the handle is what keeps the module mapped.
    dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  });
}

void run_opens(OpenPool &pool) {
  std::unique_lock<std::mutex> lock(pool.mutex);
  for (;;) {
    if (!pool.work_queued.wait_for(lock, kIdleWorkerLife, [&] { return !pool.queue.empty(); })) {
      --pool.idle;  // not reserved: a reservation queues an open first
      return;
    }
    const std::shared_ptr<PendingOpen> pending = pool.queue.front();
    pool.queue.pop_front();
    lock.unlock();
    const int fd = open(pending->path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) close(fd);
    lock.lock();
    pending->done = true;
    pending->opened = fd >= 0;
    if (pending->abandoned) --pool.stuck;
    pool.open_done.notify_all();
    ++pool.idle;
  }
}

void *open_worker(void *) {
  run_opens(open_pool());
  return nullptr;
}

/* Starts a detached worker with every signal blocked; false when none
   can be started. */
bool start_open_worker() {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  pthread_attr_setstacksize(&attributes, std::max<std::size_t>(kWorkerStackBytes, PTHREAD_STACK_MIN));
  sigset_t all, previous;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  pthread_t worker;
  const int started = pthread_create(&worker, &attributes, open_worker, nullptr);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  pthread_attr_destroy(&attributes);
  return started == 0;
}

/* Queues the open with a worker for it: an idle one, reserved, or a new
   one.  False when there is none. */
bool queue_open(OpenPool &pool, const std::shared_ptr<PendingOpen> &pending) {
  pool.queue.push_back(pending);
  if (pool.idle > 0) {
    --pool.idle;
    pool.work_queued.notify_one();
    return true;
  }
  if (start_open_worker()) return true;
  pool.queue.erase(std::find(pool.queue.begin(), pool.queue.end(), pending));
  return false;
}

}  // namespace

bool can_open_for_reading(const char *path) try {
  OpenPool &pool = open_pool();
  auto pending = std::make_shared<PendingOpen>();
  pending->path = path;
  keep_module_mapped();
  std::unique_lock<std::mutex> lock(pool.mutex);
  if (pool.stuck >= kMaxStuckOpens || !queue_open(pool, pending)) return false;
  if (!pool.open_done.wait_for(lock, kOpenWait, [&] { return pending->done; })) {
    pending->abandoned = true;
    ++pool.stuck;
    return false;
  }
  return pending->opened;
} catch (const std::exception &) {
  return false;  // memory exhausted, or the system refused a lock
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
