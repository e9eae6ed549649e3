// Windows implementation of safe_save.h: a new temporary file in the same
// folder, FlushFileBuffers, then ReplaceFileW (which keeps the attributes
// and security of the file it replaces) or, when there is no file yet,
// MoveFileExW.
#include "platform/safe_save.h"

#include <windows.h>

namespace {

std::wstring FolderOf(const std::wstring& path) {
  const std::wstring::size_type slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return L".";
  return path.substr(0, slash);
}

HANDLE CreateTemporaryFile(const std::wstring& folder, std::wstring* name) {
  const DWORD seed = GetCurrentProcessId() ^ GetTickCount();
  for (DWORD attempt = 0; attempt < 100; ++attempt) {
    *name = folder + L"\\.velmora-save-" + std::to_wstring(seed + attempt);
    HANDLE file = CreateFileW(name->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    if (GetLastError() != ERROR_FILE_EXISTS) break;
  }
  return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::size_t left = bytes.size() - done;
    const DWORD chunk = left > 0x10000000 ? 0x10000000 : static_cast<DWORD>(left);
    DWORD wrote = 0;
    if (!WriteFile(file, bytes.data() + done, chunk, &wrote, nullptr) || wrote == 0)
      return false;
    done += wrote;
  }
  return true;
}

}  // namespace

bool SaveFileSafely(const std::wstring& path, const std::string& bytes) {
  // Only a file is replaced: a folder of that name stays as it is.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return false;

  std::wstring temp;
  HANDLE file = CreateTemporaryFile(FolderOf(path), &temp);
  if (file == INVALID_HANDLE_VALUE) return false;

  bool ok = WriteAll(file, bytes) && FlushFileBuffers(file);
  if (!CloseHandle(file)) ok = false;
  if (!ok) {
    DeleteFileW(temp.c_str());
    return false;
  }
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    if (MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH)) return true;
    DeleteFileW(temp.c_str());
    return false;
  }
  // ReplaceFileW keeps the replaced file's attributes; giving them to the
  // new file first keeps them also where an implementation does not (the
  // read-only bit stays off: it would refuse the replacement itself).
  SetFileAttributesW(temp.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  if (ReplaceFileW(path.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                   nullptr, nullptr))
    return true;
  if (GetLastError() == ERROR_UNABLE_TO_MOVE_REPLACEMENT) {
    // The old file is already gone and the temporary file is the only copy
    // left: move it into place, and keep it if even that fails.
    return MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
  }
  DeleteFileW(temp.c_str());
  return false;
}
