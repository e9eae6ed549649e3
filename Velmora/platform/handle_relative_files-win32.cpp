// The handle-relative file calls of Windows: contract in
// handle_relative_files-win32.h.
// The relative opens and the rename by handle are the native calls of
// ntdll.dll (loaded in every process), looked up once.
#include "platform/handle_relative_files-win32.h"

#include <winternl.h>

#include <aclapi.h>

#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

using NtCreateFileCall = decltype(&NtCreateFile);
using NtSetInformationFileCall = decltype(&NtSetInformationFile);

// Looks up an export of ntdll.dll by name and casts it to the function-pointer type Call, or
// returns nullptr when the module or the export is not found. The cast goes through void* so that
// the FARPROC result can become any function type.
template <typename Call>
Call NativeCall(const char* name) {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll == nullptr ? nullptr : reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(ntdll, name)));
}

// Handles opened with this never stop other opens from reading, writing, renaming or deleting the
// entry.
const ULONG kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// Only attributes and the security descriptor can be read through this access; READ_CONTROL is
// what GetSecurityInfo in TrustedOwner needs, and SYNCHRONIZE allows synchronous I/O on the
// handle.
const ACCESS_MASK kLookAccess = FILE_READ_ATTRIBUTES | READ_CONTROL | SYNCHRONIZE;

// The part of a REPARSE_DATA_BUFFER this file reads: the tag, and for
// symbolic links and mount points (junctions) the substitute name.
struct LinkTarget {
  std::wstring path;
  // Set only for a symbolic link whose flags mark the substitute name as relative to the link's
  // folder; junctions are always absolute.
  bool relative = false;
};

bool ReadLinkTarget(HANDLE link, LinkTarget* target) {
  // MAXIMUM_REPARSE_DATA_BUFFER_SIZE holds any reparse data, so a second call with a larger buffer
  // is never needed.
  std::vector<unsigned char> data(MAXIMUM_REPARSE_DATA_BUFFER_SIZE);
  DWORD got = 0;
  // Fewer than 16 bytes cannot hold the fixed header and the name offset and length fields, which
  // every branch below reads.
  if (!DeviceIoControl(link, FSCTL_GET_REPARSE_POINT, nullptr, 0, data.data(),
                       static_cast<DWORD>(data.size()), &got, nullptr) || got < 16)
    return false;
  ULONG tag = 0;
  std::memcpy(&tag, data.data(), sizeof tag);
  std::size_t names = 0;
  // In REPARSE_DATA_BUFFER the symbolic-link form has a 4-byte Flags field at byte 16, so its
  // names start at byte 20; the junction form has no flags, so its names start at byte 16.
  if (tag == IO_REPARSE_TAG_SYMLINK && got >= 20) {
    ULONG flags = 0;
    std::memcpy(&flags, data.data() + 16, sizeof flags);
    target->relative = (flags & 1) != 0;  // SYMLINK_FLAG_RELATIVE
    names = 20;
  } else if (tag == IO_REPARSE_TAG_MOUNT_POINT) {
    names = 16;
  } else {
    // Other tags, including other name surrogates, are refused here, so FollowLinks reports
    // kUnreadable for them.
    return false;
  }
  USHORT offset = 0;
  USHORT length = 0;
  // SubstituteNameOffset and SubstituteNameLength are byte counts relative to the start of the
  // name buffer, not to the start of the data.
  std::memcpy(&offset, data.data() + 8, sizeof offset);
  std::memcpy(&length, data.data() + 10, sizeof length);
  // Rejects a name that would run past the bytes the call returned. For example, names 20, offset
  // 0 and length 24 need got to be at least 44.
  if (names + offset + length > got) return false;
  // The length is in bytes, so 24 bytes become 12 wide characters.
  target->path.assign(reinterpret_cast<const wchar_t*>(data.data() + names + offset), length / sizeof(wchar_t));
  // "\??\C:\x" is the native form of "\\?\C:\x".
  if (!target->relative && target->path.compare(0, 4, L"\\??\\") == 0) target->path[1] = L'\\';
  // An empty substitute name counts as a failure, not as a link to nothing.
  return !target->path.empty();
}

bool StartsWithIgnoringCase(const std::wstring& text, const std::wstring& prefix) {
  // Compares only the first prefix.size() characters of text, ordinally and without regard to
  // letter case, so the user's locale plays no part.
  return text.size() >= prefix.size() &&
         CompareStringOrdinal(text.c_str(), static_cast<int>(prefix.size()), prefix.c_str(),
                              static_cast<int>(prefix.size()), TRUE) == CSTR_EQUAL;
}

// Equal paths, letter case and a trailing separator aside.
bool SamePath(std::wstring a, std::wstring b) {
  // A lone "\" keeps its separator, so a root is never cut down to an empty string.
  for (std::wstring* path : {&a, &b})
    if (path->size() > 1 && path->back() == L'\\') path->pop_back();
  // With equal lengths, a case-insensitive prefix match is a full match. For example, "C:\A\" and
  // "c:\a" both become four characters long and compare equal.
  return a.size() == b.size() && StartsWithIgnoringCase(a, b);
}

bool InsideBoundary(const std::wstring& path, const std::wstring& boundary) {
  if (boundary.empty()) return false;
  if (SamePath(path, boundary)) return true;
  std::wstring prefix = boundary;
  // The separator keeps a sibling with a longer name out. With the boundary "\\?\C:\data", the
  // path "\\?\C:\database" does not start with "\\?\C:\data\", so it is outside.
  if (prefix.back() != L'\\') prefix += L'\\';
  return StartsWithIgnoringCase(path, prefix);
}

std::wstring ParentOf(const std::wstring& path) {
  const std::wstring::size_type slash = path.find_last_of(L'\\');
  // A path with no backslash has no parent, and callers treat the empty result as a failure.
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

// "..\b.xml" of a link in "\\?\C:\data\template" as "\\?\C:\data\b.xml".
std::wstring Resolved(const std::wstring& linkFolder, const std::wstring& relative) {
  std::wstring plain = linkFolder;
  const bool unc = plain.compare(0, 8, L"\\\\?\\UNC\\") == 0;
  // "\\?\UNC\srv\share" becomes "\\srv\share", the form GetFullPathNameW can work on.
  if (unc) plain = L"\\" + plain.substr(7);
  else if (plain.compare(0, 4, L"\\\\?\\") == 0) plain = plain.substr(4);
  // The joined path is "C:\data\template\..\b.xml", and GetFullPathNameW collapses it to
  // "C:\data\b.xml".
  plain += L"\\" + relative;
  std::vector<wchar_t> full(32768);
  const DWORD n = GetFullPathNameW(plain.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  // A result of zero is an error, and a result as large as the buffer is the size the buffer would
  // have needed; both give an empty path, which FollowLinks reports as kUnreadable.
  if (n == 0 || n >= full.size()) return std::wstring();
  const std::wstring absolute(full.data(), n);
  // The absolute path is given back its long-path prefix, "\\?\UNC\" for a share and "\\?\"
  // otherwise, so that it can be compared with FinalPath results.
  if (absolute.compare(0, 2, L"\\\\") == 0) return L"\\\\?\\UNC\\" + absolute.substr(2);
  return L"\\\\?\\" + absolute;
}

// Accepts an owner that is the Administrators group, LocalSystem, or the user of this process's
// token; any failure to read the owner counts as not accepted.
bool TrustedOwner(HANDLE file) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                      nullptr, &descriptor) != ERROR_SUCCESS)
    return false;
  bool trusted = IsWellKnownSid(owner, WinBuiltinAdministratorsSid) ||
                 IsWellKnownSid(owner, WinLocalSystemSid);
  HANDLE token = nullptr;
  if (!trusted && OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
    // TOKEN_USER followed by room for the largest SID holds the whole TokenUser answer, so no size
    // query is needed first.
    unsigned char buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
    DWORD size = 0;
    if (GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size))
      trusted = EqualSid(owner, reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid) != FALSE;
    CloseHandle(token);
  }
  // `owner` points into the descriptor, so it must not be used after this line.
  LocalFree(descriptor);
  return trusted;
}

// Returns the attributes and, through *reparseTag, the reparse tag in one query; on failure
// *reparseTag is left unchanged.
DWORD AttributesOf(HANDLE file, DWORD* reparseTag) {
  FILE_ATTRIBUTE_TAG_INFO info{};
  if (!GetFileInformationByHandleEx(file, FileAttributeTagInfo, &info, sizeof info))
    return INVALID_FILE_ATTRIBUTES;
  *reparseTag = info.ReparseTag;
  return info.FileAttributes;
}

bool IsLink(DWORD attributes, DWORD tag) {
  // Reparse points whose tag is no name surrogate are treated as the file itself and are not
  // followed.
  return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && IsReparseTagNameSurrogate(tag);
}

// Follows the link `link` (and the links its target is) to the first file
// that is no link. *trusted turns false at an untrusted link or when a
// folder of the way redirected the open.
EntryStatus FollowLinks(UniqueHandle link, std::wstring linkFolder, UniqueHandle* file,
                        bool* trusted) {
  // Each pass handles one link. After kMaxLinks links the chain counts as unreadable at the end of
  // the loop.
  for (int followed = 0; followed < kMaxLinks; ++followed) {
    // The owner of every link in the chain is checked, not only the first.
    if (!TrustedOwner(link.Get())) *trusted = false;
    LinkTarget target;
    if (!ReadLinkTarget(link.Get(), &target)) return EntryStatus::kUnreadable;
    const std::wstring path = target.relative ? Resolved(linkFolder, target.path) : target.path;
    if (path.empty()) return EntryStatus::kUnreadable;
    // FILE_FLAG_OPEN_REPARSE_POINT keeps the system from following the next link itself, and
    // FILE_FLAG_BACKUP_SEMANTICS allows the target to be a folder.
    UniqueHandle next(CreateFileW(path.c_str(), kLookAccess, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!next.IsOpen()) return EntryStatus::kUnreadable;
    const std::wstring reached = FinalPath(next.Get());
    // A final path that differs from the one that was asked for means some folder on the way
    // redirected the open.
    if (!SamePath(reached, path)) *trusted = false;
    DWORD tag = 0;
    const DWORD attributes = AttributesOf(next.Get(), &tag);
    if (attributes == INVALID_FILE_ATTRIBUTES) return EntryStatus::kUnreadable;
    if (!IsLink(attributes, tag)) {
      *file = std::move(next);
      return EntryStatus::kOk;
    }
    link = std::move(next);
    // The next relative target resolves against the folder where the current link really lies.
    linkFolder = ParentOf(reached);
  }
  return EntryStatus::kUnreadable;
}

// The folder that holds the file reached through a link, checked to hold it
// under its final name.
EntryStatus PlaceOfLinked(EntryPlace* place) {
  // The folder and name are taken again from the file's final path, because the name in the link
  // may differ from it.
  const std::wstring path = FinalPath(place->file.Get());
  const std::wstring parent = ParentOf(path);
  if (parent.empty()) return EntryStatus::kUnreadable;
  place->name = path.substr(parent.size() + 1);
  place->parent = UniqueHandle(CreateFileW(parent.c_str(), FILE_LIST_DIRECTORY | FILE_TRAVERSE | SYNCHRONIZE,
                                           kShareAll, nullptr, OPEN_EXISTING,
                                           FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!place->parent.IsOpen()) return EntryStatus::kUnreadable;
  UniqueHandle again = OpenRelative(place->parent.Get(), place->name, kLookAccess, kShareAll,
                                    FILE_OPEN, FILE_OPEN_REPARSE_POINT | FILE_SYNCHRONOUS_IO_NONALERT);
  // Reopening the name in that folder and matching the identity shows that the folder really holds
  // this very file under that name.
  if (!again.IsOpen() || IdentityOf(again.Get()) != place->identity) return EntryStatus::kUnreadable;
  return EntryStatus::kOk;
}

}  // namespace

UniqueHandle OpenRelative(HANDLE folder, const std::wstring& name, ACCESS_MASK access, ULONG share,
                          ULONG disposition, ULONG options, LONG* status) {
  // The static is set once, on first use, and is then shared by every call.
  static const NtCreateFileCall create = NativeCall<NtCreateFileCall>("NtCreateFile");
  if (status != nullptr) *status = static_cast<LONG>(0xC0000001);  // STATUS_UNSUCCESSFUL
  // 32767 characters is the most whose byte length, 65534, fits in the USHORT Length field.
  if (create == nullptr || name.empty() || name.size() > 32767) return UniqueHandle();
  // UNICODE_STRING takes a writable buffer, so the name is copied out of the const reference.
  std::wstring buffer = name;
  UNICODE_STRING text;
  text.Buffer = &buffer[0];
  text.Length = static_cast<USHORT>(buffer.size() * sizeof(wchar_t));
  text.MaximumLength = text.Length;
  OBJECT_ATTRIBUTES object;
  InitializeObjectAttributes(&object, &text, OBJ_CASE_INSENSITIVE, folder, nullptr);
  IO_STATUS_BLOCK io{};
  HANDLE handle = INVALID_HANDLE_VALUE;
  // FILE_SYNCHRONOUS_IO_NONALERT needs SYNCHRONIZE access, so both are always added.
  const NTSTATUS result = create(&handle, access | SYNCHRONIZE, &object, &io, nullptr,
                                 FILE_ATTRIBUTE_NORMAL, share, disposition,
                                 options | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0);
  if (status != nullptr) *status = result;
  // A non-negative NTSTATUS is success, and this includes informational codes.
  return result >= 0 ? UniqueHandle(handle) : UniqueHandle();
}

EntryStatus ReachEntry(const Folder& folder, const std::wstring& name, EntryPlace* place) {
  if (!folder.IsOpen()) return EntryStatus::kMissing;
  const HANDLE folderHandle = reinterpret_cast<HANDLE>(folder.Handle());
  LONG status = 0;
  UniqueHandle entry = OpenRelative(folderHandle, name, kLookAccess, kShareAll, FILE_OPEN,
                                    FILE_OPEN_REPARSE_POINT, &status);
  if (!entry.IsOpen())
    return IsNoSuchEntry(status) ? EntryStatus::kMissing : EntryStatus::kUnreadable;
  DWORD tag = 0;
  const DWORD attributes = AttributesOf(entry.Get(), &tag);
  if (attributes == INVALID_FILE_ATTRIBUTES) return EntryStatus::kUnreadable;
  if (!IsLink(attributes, tag)) {
    HANDLE parent = nullptr;
    // The duplicate gives place->parent its own handle, which stays valid however long `folder`
    // lives.
    if (!DuplicateHandle(GetCurrentProcess(), folderHandle, GetCurrentProcess(), &parent, 0, FALSE,
                         DUPLICATE_SAME_ACCESS))
      return EntryStatus::kUnreadable;
    place->parent = UniqueHandle(parent);
    place->name = name;
    place->file = std::move(entry);
    place->attributes = attributes;
    place->identity = IdentityOf(place->file.Get());
    return EntryStatus::kOk;
  }
  bool trusted = true;
  const EntryStatus followed = FollowLinks(std::move(entry), FinalPath(folderHandle), &place->file, &trusted);
  // A failure on a chain that has already left the rule is reported as kLinkRefused rather than as
  // the failure itself.
  if (followed != EntryStatus::kOk) return trusted ? followed : EntryStatus::kLinkRefused;
  // An untrusted chain is still accepted when the file it reaches lies inside folder.Boundary().
  if (!trusted && !InsideBoundary(FinalPath(place->file.Get()), folder.Boundary()))
    return EntryStatus::kLinkRefused;
  // The tag is not needed here, because FollowLinks only returns files that are not links.
  place->attributes = AttributesOf(place->file.Get(), &tag);
  place->identity = IdentityOf(place->file.Get());
  return PlaceOfLinked(place);
}

UniqueHandle ReOpenSame(const EntryPlace& place, ACCESS_MASK access, DWORD share, DWORD flags) {
  // Matching the identity makes sure the new handle refers to the same file as place.file.
  UniqueHandle file(ReOpenFile(place.file.Get(), access, share, flags));
  if (!file.IsOpen() || IdentityOf(file.Get()) != place.identity) return UniqueHandle();
  return file;
}

FileIdentity IdentityOf(HANDLE file) {
  FileIdentity identity;
  FILE_ID_INFO id{};
  if (GetFileInformationByHandleEx(file, FileIdInfo, &id, sizeof id)) {
    identity.volume = id.VolumeSerialNumber;
    // FILE_ID_INFO supplies the full 128-bit file ID. The fallback below fills in only file[0],
    // using the 64-bit index.
    std::memcpy(identity.file, id.FileId.Identifier, sizeof identity.file);
    return identity;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(file, &info)) {
    identity.volume = info.dwVolumeSerialNumber;
    identity.file[0] = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  }
  return identity;
}

bool IsRegularDiskFile(const EntryPlace& place) {
  const DWORD notFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE;
  // GetFileType rules out pipes and character devices, such as the console, which the attributes
  // alone may not show.
  return place.attributes != INVALID_FILE_ATTRIBUTES && (place.attributes & notFile) == 0 &&
         GetFileType(place.file.Get()) == FILE_TYPE_DISK;
}

std::wstring FinalPath(HANDLE handle) {
  std::vector<wchar_t> path(MAX_PATH);
  for (int attempt = 0; attempt < 2; ++attempt) {
    const DWORD n = GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                              FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0) return std::wstring();
    // A result smaller than the buffer is the path's length; a larger one is the size the buffer
    // needs, terminator included. One retry covers a path that grew in between; if it grows again,
    // the result is empty.
    if (n < path.size()) return std::wstring(path.data(), n);
    path.resize(n + 1);
  }
  return std::wstring();
}

bool RenameRelative(HANDLE file, HANDLE folder, const std::wstring& name, bool replace) {
  static const NtSetInformationFileCall setInformation =
      NativeCall<NtSetInformationFileCall>("NtSetInformationFile");
  if (setInformation == nullptr) return false;
  const std::size_t nameBytes = name.size() * sizeof(wchar_t);
  // FILE_RENAME_INFO already ends in one WCHAR, so the buffer has room for the name plus one more
  // character, which is left unused.
  std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
  FILE_RENAME_INFO* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  rename->ReplaceIfExists = replace ? TRUE : FALSE;
  // RootDirectory makes the new name relative to `folder`, so the target path is never walked
  // again.
  rename->RootDirectory = folder;
  rename->FileNameLength = static_cast<DWORD>(nameBytes);
  std::memcpy(rename->FileName, name.data(), nameBytes);
  IO_STATUS_BLOCK io{};
  return setInformation(file, &io, rename, static_cast<ULONG>(buffer.size()),
                        static_cast<FILE_INFORMATION_CLASS>(10)) >= 0;  // FileRenameInformation
}

bool DeleteByHandle(HANDLE file) {
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = TRUE;
  // This fails unless the handle was opened with DELETE access.
  return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) != FALSE;
}

bool IsNoSuchEntry(LONG status) {
  const LONG kNameInvalid = static_cast<LONG>(0xC0000033);
  const LONG kNameNotFound = static_cast<LONG>(0xC0000034);
  const LONG kPathNotFound = static_cast<LONG>(0xC000003A);
  return status == kNameInvalid || status == kNameNotFound || status == kPathNotFound;
}
