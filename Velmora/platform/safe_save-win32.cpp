// Windows implementation of safe_save.h: a new temporary file in the same
// folder, FlushFileBuffers, the old file's attributes and access rules
// given to it, then one rename over the old file (MoveFileExW with
// MOVEFILE_REPLACE_EXISTING), so that the name holds the old file or the
// complete new one at every moment. ReplaceFileW would keep more of the
// old file, but it moves the old file away before it moves the new one in
// (its ERROR_UNABLE_TO_MOVE_REPLACEMENT leaves no file under the name): a
// run killed between the two steps would leave no template at all.
#include "platform/safe_save.h"

#include <windows.h>

#include <aclapi.h>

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

// The access rules (DACL) of `from` given to `to`; both lie in one folder,
// so what they inherit from it is the same. A failure leaves `to` with the
// folder's rules.
void CopyAccessRules(const std::wstring& from, const std::wstring& to) {
  PACL rules = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoW(from.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                            nullptr, &rules, nullptr, &descriptor) != ERROR_SUCCESS)
    return;
  SetNamedSecurityInfoW(const_cast<wchar_t*>(to.c_str()), SE_FILE_OBJECT,
                        DACL_SECURITY_INFORMATION, nullptr, nullptr, rules, nullptr);
  LocalFree(descriptor);
}

// Whether another program holds the file open without letting it be
// deleted or renamed: then the rename over it is refused (on Windows; the
// check makes it so wherever the program runs).
bool HeldWithoutSharing(const std::wstring& path) {
  HANDLE probe = CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
  CloseHandle(probe);
  return false;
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
  // A read-only template is not replaced behind the user's back, nor one
  // that another program holds without sharing.
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0 || HeldWithoutSharing(path)) {
    DeleteFileW(temp.c_str());
    return false;
  }
  CopyAccessRules(path, temp);
  SetFileAttributesW(temp.c_str(), attributes);
  if (MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  DeleteFileW(temp.c_str());
  return false;
}
