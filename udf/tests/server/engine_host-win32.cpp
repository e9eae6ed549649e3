// The engine's host on Windows: the client library is the module
// fbclient.dll; under Wine the lock folder's drive is defined for this
// process as its NT name (engine_host.h).
#include "engine_host.h"

#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tessarin_test {
namespace {

bool running_under_wine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace

std::filesystem::path loaded_client_library() {
  HMODULE module = GetModuleHandleW(L"fbclient.dll");
  if (module == nullptr) return {};
  std::vector<wchar_t> name(32768);
  const DWORD length = GetModuleFileNameW(module, name.data(), static_cast<DWORD>(name.size()));
  if (length == 0 || length >= name.size()) return {};
  return std::filesystem::path(std::wstring(name.data(), length));
}

void prepare_lock_folder(const std::filesystem::path &folder) {
  if (!running_under_wine()) return;
  const std::wstring path = std::filesystem::absolute(folder).wstring();
  if (path.size() < 2 || path[1] != L':')
    throw std::runtime_error("the lock folder has no drive letter");
  const std::wstring drive = path.substr(0, 2);
  const std::wstring nt_name = L"\\??\\" + drive;
  wchar_t target[MAX_PATH];
  if (QueryDosDeviceW(drive.c_str(), target, MAX_PATH) != 0 && nt_name == target) return;
  if (!DefineDosDeviceW(DDD_REMOVE_DEFINITION, drive.c_str(), nullptr) ||
      !DefineDosDeviceW(DDD_RAW_TARGET_PATH, drive.c_str(), nt_name.c_str()))
    throw std::runtime_error("cannot define the lock folder's drive for the engine");
}

}  // namespace tessarin_test
