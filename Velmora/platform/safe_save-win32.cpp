// Windows implementation of safe_save.h, on handles: the entry is reached
// with ReachEntry() (handle_relative_files-win32.h) and checked to be the file that
// was read; a new temporary file is created exclusively beside it,
// relative to the folder handle; it gets the bytes, the alternate data
// streams, the security descriptor (owner, group, DACL and, where the
// process may, SACL and integrity label) and the attributes of the old
// file, is flushed, and is renamed by handle over the old file
// (FileRenameInformation relative to the folder), so that the name holds
// the old or the complete new file at every moment, once the template
// folder is seen to be still at its name (StillAtItsName) and the entry
// the same file. Not ReplaceFileW: it
// moves the old file away before it moves the new one in (its
// ERROR_UNABLE_TO_MOVE_REPLACEMENT leaves no file under the name), so a
// run killed between the two steps would leave no template at all.
#include "platform/safe_save.h"

#include <windows.h>

#include <aclapi.h>

#include <vector>

#include "platform/handle_relative_files-win32.h"

namespace {

const ULONG kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Turns on a privilege the process holds but has not enabled; false when
// it does not hold it.
bool EnablePrivilege(const wchar_t* name) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
    return false;
  TOKEN_PRIVILEGES privileges{};
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  bool enabled = LookupPrivilegeValueW(nullptr, name, &privileges.Privileges[0].Luid) &&
                 AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr) &&
                 GetLastError() == ERROR_SUCCESS;
  CloseHandle(token);
  return enabled;
}

// Whether the audit list can be read and set: only with SeSecurityPrivilege
// (administrators hold it). SeRestorePrivilege lets an administrator give
// the new file any owner, as the old file had.
bool CanCarryAuditList() {
  static const bool can = [] {
    EnablePrivilege(L"SeRestorePrivilege");
    return EnablePrivilege(L"SeSecurityPrivilege");
  }();
  return can;
}

ACCESS_MASK SecurityAccess() {
  return READ_CONTROL | WRITE_DAC | WRITE_OWNER | (CanCarryAuditList() ? ACCESS_SYSTEM_SECURITY : 0);
}

UniqueHandle CreateTemporaryFile(HANDLE folder) {
  const DWORD seed = GetCurrentProcessId() ^ GetTickCount();
  const ACCESS_MASK access = GENERIC_WRITE | DELETE | SecurityAccess();
  for (DWORD attempt = 0; attempt < 100; ++attempt) {
    LONG status = 0;
    UniqueHandle file = OpenRelative(folder, L".velmora-save-" + std::to_wstring(seed + attempt), access,
                                     0, FILE_CREATE, FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT,
                                     &status);
    if (file.IsOpen()) return file;
    if (status != static_cast<LONG>(0xC0000035)) break;  // STATUS_OBJECT_NAME_COLLISION
  }
  return UniqueHandle();
}

bool WriteAll(HANDLE file, const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const std::size_t left = size - done;
    const DWORD chunk = left > 0x10000000 ? 0x10000000 : static_cast<DWORD>(left);
    DWORD wrote = 0;
    if (!WriteFile(file, data + done, chunk, &wrote, nullptr) || wrote == 0) return false;
    done += wrote;
  }
  return true;
}

bool CopyContent(HANDLE from, HANDLE to) {
  std::vector<char> buffer(65536);
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(from, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) return false;
    if (got == 0) return true;
    if (!WriteAll(to, buffer.data(), got)) return false;
  }
}

// The names (":name:$DATA") of the alternate data streams of `file`. A file
// system without streams (FAT) has none; false when they cannot be listed.
bool StreamNames(HANDLE file, std::vector<std::wstring>* names) {
  std::vector<unsigned char> buffer(4096);
  while (!GetFileInformationByHandleEx(file, FileStreamInfo, buffer.data(), static_cast<DWORD>(buffer.size()))) {
    const DWORD error = GetLastError();
    if (error == ERROR_HANDLE_EOF || error == ERROR_INVALID_PARAMETER || error == ERROR_INVALID_FUNCTION ||
        error == ERROR_NOT_SUPPORTED || error == ERROR_CALL_NOT_IMPLEMENTED)
      return true;
    if (error != ERROR_MORE_DATA || buffer.size() >= (1u << 24)) return false;
    buffer.resize(buffer.size() * 2);
  }
  for (std::size_t offset = 0;;) {
    const auto* stream = reinterpret_cast<const FILE_STREAM_INFO*>(buffer.data() + offset);
    const std::wstring name(stream->StreamName, stream->StreamNameLength / sizeof(wchar_t));
    if (name != L"::$DATA") names->push_back(name);
    if (stream->NextEntryOffset == 0) return true;
    offset += stream->NextEntryOffset;
  }
}

bool CopyStreams(HANDLE from, HANDLE to) {
  std::vector<std::wstring> names;
  if (!StreamNames(from, &names)) return false;
  for (const std::wstring& name : names) {
    const UniqueHandle source = OpenRelative(from, name, GENERIC_READ, kShareAll, FILE_OPEN, 0);
    const UniqueHandle copy = OpenRelative(to, name, GENERIC_WRITE, 0, FILE_CREATE, 0);
    if (!source.IsOpen() || !copy.IsOpen() || !CopyContent(source.Get(), copy.Get())) return false;
  }
  return true;
}

// OWNER_ and GROUP_SECURITY_INFORMATION for those of `owner` and `group`
// that `file` already has: they are not set again, since setting even the
// same owner needs rights a user saving a template of their own may lack
// (on a network share above all).
SECURITY_INFORMATION AlreadyTheSame(HANDLE file, PSID owner, PSID group) {
  PSID hasOwner = nullptr;
  PSID hasGroup = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION, &hasOwner,
                      &hasGroup, nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
    return 0;
  SECURITY_INFORMATION same = 0;
  if (owner != nullptr && hasOwner != nullptr && EqualSid(owner, hasOwner)) same |= OWNER_SECURITY_INFORMATION;
  if (group != nullptr && hasGroup != nullptr && EqualSid(group, hasGroup)) same |= GROUP_SECURITY_INFORMATION;
  LocalFree(descriptor);
  return same;
}

// The owner, group and DACL of `from`, and where the process may read them
// its integrity label and audit list, given to `to`. Both lie in one
// folder, so what they inherit from it is the same.
bool CopySecurity(HANDLE from, HANDLE to) {
  SECURITY_INFORMATION what = OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION |
                              DACL_SECURITY_INFORMATION | LABEL_SECURITY_INFORMATION;
  if (CanCarryAuditList()) what |= SACL_SECURITY_INFORMATION;
  PSID owner = nullptr;
  PSID group = nullptr;
  PACL dacl = nullptr;
  PACL sacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(from, SE_FILE_OBJECT, what, &owner, &group, &dacl, &sacl, &descriptor) != ERROR_SUCCESS)
    return false;
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  GetSecurityDescriptorControl(descriptor, &control, &revision);
  // A label or audit list only when there is one: setting none would need
  // the same rights as setting one.
  if (sacl == nullptr || sacl->AceCount == 0) what &= ~(LABEL_SECURITY_INFORMATION | SACL_SECURITY_INFORMATION);
  what |= (control & SE_DACL_PROTECTED) != 0 ? PROTECTED_DACL_SECURITY_INFORMATION
                                             : UNPROTECTED_DACL_SECURITY_INFORMATION;
  if ((what & SACL_SECURITY_INFORMATION) != 0)
    what |= (control & SE_SACL_PROTECTED) != 0 ? PROTECTED_SACL_SECURITY_INFORMATION
                                               : UNPROTECTED_SACL_SECURITY_INFORMATION;
  what &= ~AlreadyTheSame(to, owner, group);
  const bool ok = SetSecurityInfo(to, SE_FILE_OBJECT, what, owner, group, dacl, sacl) == ERROR_SUCCESS;
  LocalFree(descriptor);
  return ok;
}

bool CopyAttributes(DWORD attributes, HANDLE to) {
  const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                     FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_OFFLINE;
  FILE_BASIC_INFO info{};
  info.FileAttributes = (attributes & kept) != 0 ? (attributes & kept) : FILE_ATTRIBUTE_NORMAL;
  return SetFileInformationByHandle(to, FileBasicInfo, &info, sizeof info) != FALSE;
}

// Whether another program holds the file open without letting it be
// deleted or renamed: then the rename over it is refused (on Windows; the
// check makes it so wherever the program runs).
bool HeldWithoutSharing(const EntryPlace& place) {
  LONG status = 0;
  const UniqueHandle probe = OpenRelative(place.parent.Get(), place.name, DELETE, kShareAll, FILE_OPEN,
                                          FILE_OPEN_REPARSE_POINT, &status);
  return !probe.IsOpen() && status == static_cast<LONG>(0xC0000043);  // STATUS_SHARING_VIOLATION
}

// The old file's content-independent parts carried onto the temporary
// file: streams first (opening them needs the rights the old file's DACL
// may not grant), then the descriptor and the attributes.
bool CarryOver(const EntryPlace& place, HANDLE temp) {
  const UniqueHandle old =
      ReOpenSame(place, GENERIC_READ | (SecurityAccess() & ~(WRITE_DAC | WRITE_OWNER)), kShareAll, 0);
  return old.IsOpen() && CopyStreams(old.Get(), temp) && CopySecurity(old.Get(), temp) &&
         CopyAttributes(place.attributes, temp);
}

bool StillTheSameFile(const EntryPlace& place) {
  const UniqueHandle entry = OpenRelative(place.parent.Get(), place.name, FILE_READ_ATTRIBUTES, kShareAll,
                                          FILE_OPEN, FILE_OPEN_REPARSE_POINT);
  return entry.IsOpen() && IdentityOf(entry.Get()) == place.identity;
}

}  // namespace

bool SaveEntrySafely(const Folder& folder, const std::wstring& name, const FileIdentity* expected,
                     const std::string& bytes) {
  if (!folder.IsOpen()) return false;
  EntryPlace place;
  const EntryStatus reached = ReachEntry(folder, name, &place);
  const bool creating = reached == EntryStatus::kMissing && expected == nullptr;
  if (creating) {
    HANDLE parent = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), reinterpret_cast<HANDLE>(folder.Handle()), GetCurrentProcess(),
                         &parent, 0, FALSE, DUPLICATE_SAME_ACCESS))
      return false;
    place.parent = UniqueHandle(parent);
    place.name = name;
  } else if (reached != EntryStatus::kOk || !IsRegularDiskFile(place) ||
             (expected != nullptr && place.identity != *expected)) {
    return false;
  }
  // A read-only template is not replaced behind the user's back, nor one
  // that another program holds without sharing.
  if (!creating && ((place.attributes & FILE_ATTRIBUTE_READONLY) != 0 || HeldWithoutSharing(place)))
    return false;

  UniqueHandle temp = CreateTemporaryFile(place.parent.Get());
  if (!temp.IsOpen()) return false;
  bool ok = WriteAll(temp.Get(), bytes.data(), bytes.size()) && (creating || CarryOver(place, temp.Get())) &&
            FlushFileBuffers(temp.Get());
  // Our own handle of the old file would make the rename over it fail.
  place.file.Reset();
  // The template folder must still be the one at its name in the
  // installation, so that nothing is written where it was moved to.
  ok = ok && StillAtItsName(folder) && (creating || StillTheSameFile(place)) &&
       RenameRelative(temp.Get(), place.parent.Get(), place.name, !creating);
  if (!ok) DeleteByHandle(temp.Get());
  return ok;
}
