// The loaded client library on POSIX systems: the object that holds
// isc_attach_database.
#include "loaded_client.h"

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

}  // namespace tessarin_test
