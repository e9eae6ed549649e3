// The engine's host on POSIX systems: the client library is the object
// that holds isc_attach_database.
#include "engine_host.h"

#include <dlfcn.h>
#include <ibase.h>

namespace tessarin_test {

std::filesystem::path loaded_client_library() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void *>(&isc_attach_database), &info) == 0 ||
      info.dli_fname == nullptr)
    return {};
  return std::filesystem::path(info.dli_fname);
}

void prepare_lock_folder(const std::filesystem::path &) {}

}  // namespace tessarin_test
