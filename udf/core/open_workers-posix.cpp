/*
** can_open_for_reading() (platform.h) on POSIX systems, where opening a
** file never keeps another process from reading or writing it.
**
** What is opened: opens_as_readable_file() (readable_file-posix.h) looks
** at what the name is before it opens anything, and opens only a regular
** file or a directory, for reading, without waiting (O_NONBLOCK); a FIFO,
** a socket or a device gives false unopened.  O_NOCTTY and O_CLOEXEC keep
** the descriptor from becoming the server's controlling terminal or
** reaching a child process.
**
** The bound: no flag keeps an open from waiting on a file system that
** stops answering (a hung network mount, a FUSE file system whose process
** hangs): the kernel waits for the answer, and a thread waiting there
** cannot be interrupted.  So the check runs on a worker thread, which the
** call waits for at most kOpenWait; after that the call answers false and
** leaves the worker behind, stuck.  The worker closes what it opens,
** whenever its open returns.  While kMaxStuckOpens workers are stuck,
** every call answers false at once without starting another, so that a
** hostile caller cannot pile up threads.
**
** The workers are a pool (OpenPool, made once and never destroyed, so that
** no exit handler destroys what a worker still waits on): each call queues
** its check and either wakes an idle worker, which it reserves, or starts a
** new one, so that every queued check has a worker of its own and a check
** never waits behind a stuck one.  A worker that has been idle for
** kIdleWorkerLife ends.  A worker blocks every signal, so that the server's
** signals go to its own threads, and has a small stack.  When no worker
** can be started the call answers false.
**
** The hand-off: putting a thread to sleep and waking it costs some ten
** microseconds on each side, many times the open itself.  So, on a
** machine of more than one processor, a worker that has finished a check
** stays awake for kWorkerSpin, watching the queue, and the next call's
** check needs no wake-up; one such worker at a time watches, the others
** sleep.  The caller watches too: for kTakeSpin, until a worker has taken
** its check, then for kCallerSpin, until the answer comes; only then does
** it sleep for the rest of kOpenWait.  A local open answers well within
** that, so a call usually hands over and gets its answer without a
** system call of its own.  A worker that is not running at that moment
** (a busy machine, both threads on one processor) does not take the check
** within kTakeSpin, and the caller sleeps at once rather than keep the
** processor from it; a slow or stuck open costs the caller at most
** kTakeSpin + kCallerSpin of CPU before it sleeps.
**
** A stuck or idle worker runs this module's code when it wakes, maybe
** after the server has unloaded the module: before it starts the first
** worker the module marks itself never to be unmapped (dlopen() of its own
** file with RTLD_NOLOAD | RTLD_NODELETE); a module that cannot be marked
** so (only the main program, which is never unloaded, is not found by its
** name) starts workers all the same.
*/
#include "platform.h"

#include "readable_file-posix.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <dlfcn.h>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <string>
#include <unistd.h>

namespace tessarin {

namespace {

using Clock = std::chrono::steady_clock;

const std::chrono::seconds kOpenWait(3);
const std::chrono::seconds kIdleWorkerLife(10);
const std::chrono::microseconds kWorkerSpin(50);
const std::chrono::microseconds kTakeSpin(5);
const std::chrono::microseconds kCallerSpin(50);
const int kMaxStuckOpens = 16;
const std::size_t kWorkerStackBytes = 64 * 1024;

struct PendingOpen {
  std::string path;
  bool opened = false;             // written before done
  std::atomic<bool> taken{false};  // a worker has begun it; set under the pool's mutex
  std::atomic<bool> done{false};   // set under the pool's mutex
  bool abandoned = false;          // guarded by the pool's mutex
};

/* Guarded by mutex: the queued checks, the idle workers not yet reserved
   (those asleep and the one watching), whether the watching worker is
   unreserved, the stuck checks.  queued mirrors queue.size() for the
   watching worker, which reads it without the mutex. */
struct OpenPool {
  std::mutex mutex;
  std::condition_variable work_queued;
  std::condition_variable open_done;
  std::deque<std::shared_ptr<PendingOpen>> queue;
  std::atomic<std::size_t> queued{0};
  int idle = 0;
  bool watcher_free = false;
  int stuck = 0;
};

OpenPool &open_pool() {
  static OpenPool *const pool = new OpenPool;  // never destroyed
  return *pool;
}

bool spinning_pays() {
  static const bool pays = sysconf(_SC_NPROCESSORS_ONLN) > 1;
  return pays;
}

inline void relax_processor() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

/* Whether a watch gives its processor to any other runnable thread
   between its looks (sched_yield), or keeps it. */
enum class Watch { keeping, yielding };

/* Watches ready() for up to limit without sleeping; whether it held. */
template <class Ready>
bool watch_for(std::chrono::microseconds limit, Watch manner, Ready ready) {
  if (!spinning_pays()) return ready();
  const Clock::time_point end = Clock::now() + limit;
  for (unsigned round = 1;; ++round) {
    if (ready()) return true;
    if (round % 8 == 0) {
      if (Clock::now() >= end) return ready();
      if (manner == Watch::yielding) sched_yield();
    }
    relax_processor();
  }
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

/* Waits, lock held, for a queued check: watching first when no other
   worker watches, then asleep.  False when none came within
   kIdleWorkerLife. */
bool wait_for_work(OpenPool &pool, std::unique_lock<std::mutex> &lock) {
  if (pool.queue.empty() && !pool.watcher_free && spinning_pays()) {
    pool.watcher_free = true;
    lock.unlock();
    watch_for(kWorkerSpin, Watch::yielding,
              [&] { return pool.queued.load(std::memory_order_acquire) > 0; });
    lock.lock();
    // Still unreserved: no longer watching.  Reserved: a call counted on
    // this worker, which takes a check below or meets one soon.
    pool.watcher_free = false;
  }
  return pool.work_queued.wait_for(lock, kIdleWorkerLife, [&] { return !pool.queue.empty(); });
}

void run_opens(OpenPool &pool) {
  std::unique_lock<std::mutex> lock(pool.mutex);
  for (;;) {
    if (!wait_for_work(pool, lock)) {
      --pool.idle;  // not reserved: a reservation queues a check first
      return;
    }
    const std::shared_ptr<PendingOpen> pending = pool.queue.front();
    pool.queue.pop_front();
    pool.queued.store(pool.queue.size(), std::memory_order_release);
    pending->taken.store(true, std::memory_order_release);
    lock.unlock();
    const bool opened = opens_as_readable_file(pending->path.c_str());
    lock.lock();
    pending->opened = opened;
    pending->done.store(true, std::memory_order_release);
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

/* Queues the check with a worker for it, lock held: the watching one or
   an idle one woken, reserved, or a new one.  False when there is none. */
bool queue_open(OpenPool &pool, const std::shared_ptr<PendingOpen> &pending) {
  pool.queue.push_back(pending);
  pool.queued.store(pool.queue.size(), std::memory_order_release);
  if (pool.idle > 0) {
    --pool.idle;
    if (pool.watcher_free)
      pool.watcher_free = false;  // it sees the queue without a wake-up
    else
      pool.work_queued.notify_one();
    return true;
  }
  if (start_open_worker()) return true;
  pool.queue.erase(std::find(pool.queue.begin(), pool.queue.end(), pending));
  pool.queued.store(pool.queue.size(), std::memory_order_release);
  return false;
}

}  // namespace

bool can_open_for_reading(const char *path) try {
  OpenPool &pool = open_pool();
  auto pending = std::make_shared<PendingOpen>();
  pending->path = path;
  keep_module_mapped();
  const Clock::time_point give_up = Clock::now() + kOpenWait;
  std::unique_lock<std::mutex> lock(pool.mutex);
  if (pool.stuck >= kMaxStuckOpens || !queue_open(pool, pending)) return false;
  lock.unlock();
  const auto done = [&] { return pending->done.load(std::memory_order_acquire); };
  if (watch_for(kTakeSpin, Watch::keeping,
                [&] { return pending->taken.load(std::memory_order_acquire); }) &&
      watch_for(kCallerSpin, Watch::keeping, done))
    return pending->opened;
  lock.lock();
  if (!pool.open_done.wait_until(lock, give_up, [&] { return pending->done.load(); })) {
    pending->abandoned = true;
    ++pool.stuck;
    return false;
  }
  return pending->opened;
} catch (const std::exception &) {
  return false;  // memory exhausted, or the system refused a lock
}

}  // namespace tessarin
