// The engine's host on Windows: the client library is the module
// fbclient.dll; a process waits for its turn to run an engine, and under
// Wine the lock folder's drive is defined as its NT name (engine_host.h).
#include "engine_host.h"

#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tessarin_test {
namespace {

const wchar_t kTurnName[] = L"tessarin-test-firebird-engine";
const DWORD kTurnWaitMilliseconds = 10 * 60 * 1000;

// The mutex that gives the turn to run an engine, in the namespace where
// the engine puts its own objects: the global one where this process may
// create objects there, else the session's.
HANDLE open_turn_mutex() {
  HANDLE mutex = CreateMutexW(nullptr, FALSE, (std::wstring(L"Global\\") + kTurnName).c_str());
  if (mutex == nullptr && GetLastError() == ERROR_ACCESS_DENIED)
    mutex = CreateMutexW(nullptr, FALSE, (std::wstring(L"Local\\") + kTurnName).c_str());
  if (mutex == nullptr)
    throw std::runtime_error("cannot create the engine turn mutex: error " +
                             std::to_string(GetLastError()));
  return mutex;
}

// Waits until no other process holds the turn, then keeps it for the rest
// of this process's life: the system gives it to the next process when the
// thread that took it (the one that runs the tests) ends, as the process
// ends and its handles to the engine's objects are closed.
void take_engine_turn() {
  static HANDLE turn = nullptr;
  if (turn != nullptr) return;
  HANDLE mutex = open_turn_mutex();
  const DWORD waited = WaitForSingleObject(mutex, kTurnWaitMilliseconds);
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
    CloseHandle(mutex);
    throw std::runtime_error(
        "another process has run an embedded Firebird engine of the tests for more than "
        "10 minutes (it holds the mutex tessarin-test-firebird-engine)");
  }
  turn = mutex;
}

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
  take_engine_turn();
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
