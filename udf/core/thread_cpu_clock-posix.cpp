/*
** thread_cpu_seconds() (platform.h) on POSIX systems: the thread's
** CPU-time clock.
*/
#include "platform.h"

#include <time.h>

namespace tessarin {

double thread_cpu_seconds() {
  timespec now{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) return 0;
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace tessarin
