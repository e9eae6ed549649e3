/*
** Test stand-in for the Windows private-namespace functions of
** KERNEL32.dll, which Wine provides as stubs that abort the process when
** called.  A Firebird kit whose DLLs call them gets a test copy whose
** import tables name this DLL instead of KERNEL32.dll
** (scripts/windows/wine_test_kit.py); its export list, generated from
** those DLLs, maps the six functions to the ones here and forwards every
** other function they import to KERNEL32.dll.  Each function here fails
** as a Windows without private namespaces would: no handle, FALSE, and
** ERROR_CALL_NOT_IMPLEMENTED as the thread's last error.  Never shipped.
*/
#include <windows.h>

namespace {

HANDLE not_implemented_handle() {
  SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
  return nullptr;
}

BOOL not_implemented_bool() {
  SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
  return FALSE;
}

}  // namespace

extern "C" {

HANDLE WINAPI tessarin_create_boundary_descriptor(LPCSTR, ULONG) {
  return not_implemented_handle();
}

BOOL WINAPI tessarin_add_sid_to_boundary_descriptor(HANDLE *, PSID) {
  return not_implemented_bool();
}

// No descriptor was ever made: nothing to delete, and the function has no
// way to report an error.
VOID WINAPI tessarin_delete_boundary_descriptor(HANDLE) {}

HANDLE WINAPI tessarin_create_private_namespace(LPSECURITY_ATTRIBUTES, LPVOID, LPCSTR) {
  return not_implemented_handle();
}

HANDLE WINAPI tessarin_open_private_namespace(LPVOID, LPCSTR) {
  return not_implemented_handle();
}

BOOLEAN WINAPI tessarin_close_private_namespace(HANDLE, ULONG) {
  return static_cast<BOOLEAN>(not_implemented_bool());
}

}  // extern "C"
