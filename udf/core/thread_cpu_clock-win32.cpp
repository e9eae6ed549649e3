/*
** thread_cpu_seconds() (platform.h) on Windows: the kernel and user times
** that GetThreadTimes() gives for the calling thread, in 100 ns units.
*/
#include "platform.h"

#include <windows.h>

#include <cstdint>

namespace tessarin {

double thread_cpu_seconds() {
  FILETIME created, exited, kernel, user;
  if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
  auto ticks = [](const FILETIME &t) {
    return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  return static_cast<double>(ticks(kernel) + ticks(user)) * 1e-7;
}

}  // namespace tessarin
