// The loaded client library on Windows: the module fbclient.dll.
#include "loaded_client.h"

#include <windows.h>

#include <vector>

namespace tessarin_test {

std::filesystem::path loaded_client_library() {
  HMODULE module = GetModuleHandleW(L"fbclient.dll");
  if (module == nullptr) return {};
  std::vector<wchar_t> name(32768);
  const DWORD length = GetModuleFileNameW(module, name.data(), static_cast<DWORD>(name.size()));
  if (length == 0 || length >= name.size()) return {};
  return std::filesystem::path(std::wstring(name.data(), length));
}

}  // namespace tessarin_test
