/*
** can_open_for_reading() (platform.h) on Windows: the name in UTF-16
** (wide_file_name(): UTF-8, or the ANSI code page for bytes that are not
** UTF-8), refused without any open unless it names a file on a local drive
** (local_file_path(), local_file_path-win32.h).  The name is then opened
** for its attributes alone (FILE_READ_ATTRIBUTES), which reads no data, and
** only a file on a disk (GetFileType() FILE_TYPE_DISK: not a pipe, a
** console, a character device; under Wine not a Unix FIFO or device node
** such as Z:\dev\zero, though Wine opens the Unix file for the first open
** already) is opened again for reading, through that handle (ReOpenFile(),
** the very file the name reached), and closed at once.  Both opens share
** with everybody, so that they never keep another process from reading or
** writing the file; the first asks for SECURITY_IDENTIFICATION, which lets
** no server behind the name act as the service's account.  A folder
** cannot be opened this way and gives false; no handle is inherited by
** any child process.
*/
#include "platform.h"

#include "local_file_path-win32.h"

#include <windows.h>

#include <string>

namespace tessarin {

bool can_open_for_reading(const char *path) {
  std::wstring name;
  if (!wide_file_name(path, &name)) return false;
  const std::wstring local = local_file_path(name);
  if (local.empty()) return false;
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  const DWORD identification = SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION;
  HANDLE probe = CreateFileW(local.c_str(), FILE_READ_ATTRIBUTES, share, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL | identification, nullptr);
  if (probe == INVALID_HANDLE_VALUE) return false;
  bool opened = false;
  if (GetFileType(probe) == FILE_TYPE_DISK) {
    // No security flags: they concern a pipe's server, and this is a disk
    // file (ReOpenFile() also takes them for attribute flags and fails).
    HANDLE file = ReOpenFile(probe, GENERIC_READ, share, 0);
    opened = file != INVALID_HANDLE_VALUE;
    if (opened) CloseHandle(file);
  }
  CloseHandle(probe);
  return opened;
}

}  // namespace tessarin
