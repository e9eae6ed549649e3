/*
** Test stand-in for the server's ib_util.dll on Windows, where the tests
** run without a server: ib_util_malloc() is malloc() of the C runtime
** that the tests free results with, as the server's allocator is.
*/
#include <cstdlib>

extern "C" __declspec(dllexport) void *ib_util_malloc(long size) {
  return std::malloc(static_cast<std::size_t>(size));
}
