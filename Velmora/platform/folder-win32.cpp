// Windows implementation of folder.h on handles: a folder is a handle
// opened with FILE_FLAG_BACKUP_SEMANTICS, its entries are listed from that
// handle and reached relative to it with ReachEntry() (handle_relative_files-win32.h),
// and a regular disk file is only then re-opened for reading, as that same
// file (ReOpenFile).
#include "platform/folder.h"

#include <windows.h>

#include <memory>
#include <vector>

#include "platform/handle_relative_files-win32.h"
#include "platform/platform.h"

namespace {

// The same test as on POSIX, on wide characters: "Settings.XML" passes and "x.xmlbak" does not.
bool EndsInXmlIgnoringAsciiCase(const std::wstring& name) {
  static const wchar_t kSuffix[] = L".xml";
  if (name.size() < 4) return false;
  for (std::size_t i = 0; i < 4; ++i) {
    wchar_t c = name[name.size() - 4 + i];
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    if (c != kSuffix[i]) return false;
  }
  return true;
}

HANDLE Handle(const Folder& folder) { return reinterpret_cast<HANDLE>(folder.Handle()); }

// The rights allow listing, traversal and attribute reads, but none of them writes the folder
// itself.
const ACCESS_MASK kFolderAccess = FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES |
                                  READ_CONTROL | SYNCHRONIZE;

bool IsFolder(HANDLE handle) {
  // A failed query counts as not a folder.
  FILE_BASIC_INFO info{};
  return GetFileInformationByHandleEx(handle, FileBasicInfo, &info, sizeof info) &&
         (info.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::uint64_t SizeOf(HANDLE file) {
  FILE_STANDARD_INFO info{};
  // A failed query gives the largest value, which is above kMaxTemplateBytes, so ReadEntry()
  // answers kTooLarge.
  if (!GetFileInformationByHandleEx(file, FileStandardInfo, &info, sizeof info)) return ~0ULL;
  return static_cast<std::uint64_t>(info.EndOfFile.QuadPart);
}

EntryStatus ReadAll(HANDLE file, std::string* bytes) {
  bytes->clear();
  std::vector<char> buffer(65536);
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr))
      return EntryStatus::kUnreadable;
    if (got == 0) return EntryStatus::kOk;
    // The limit is checked before appending, so *bytes stays within kMaxTemplateBytes.
    if (bytes->size() + got > kMaxTemplateBytes) return EntryStatus::kTooLarge;
    bytes->append(buffer.data(), got);
  }
}

}  // namespace

void FolderHandleCloser::Close(std::intptr_t handle) { CloseHandle(reinterpret_cast<HANDLE>(handle)); }

Folder OpenFolder(const std::wstring& path, EntryStatus* status, EntryUse use) {
  // An empty path opens the current folder.
  const std::wstring opened = path.empty() ? std::wstring(L".") : path;
  // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder. Sharing delete as well
  // leaves others free to rename or remove entries while the handle is held.
  UniqueHandle folder(CreateFileW(opened.c_str(), kFolderAccess,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  EntryStatus result = EntryStatus::kOk;
  if (!folder.IsOpen()) {
    const DWORD error = GetLastError();
    result = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? EntryStatus::kMissing
                                                                             : EntryStatus::kUnreadable;
  } else if (!IsFolder(folder.Get())) {
    // A path to a file opens with the same call, so it is caught here and reported as kUnreadable.
    result = EntryStatus::kUnreadable;
  }
  if (status != nullptr) *status = result;
  if (result != EntryStatus::kOk) return Folder();
  std::wstring folderPath = path;
  if (folderPath.empty() || folderPath.back() != kPathSeparator) folderPath += kPathSeparator;
  // The boundary is the final path of the opened handle, so any links in path itself are already
  // resolved in it.
  const std::wstring boundary = FinalPath(folder.Get());
  return Folder(reinterpret_cast<std::intptr_t>(folder.Release()), folderPath, boundary, use);
}

Folder OpenSubfolder(const Folder& parent, const std::wstring& name, EntryStatus* status,
                     EntryUse use) {
  EntryPlace place;
  // ReachEntry() applies the link rule. Its handle is then re-opened as that same file with folder
  // rights, for listing and for use as a base.
  EntryStatus result = ReachEntry(parent, name, &place);
  if (result == EntryStatus::kOk && (place.attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
    result = EntryStatus::kNotRegularFile;
  UniqueHandle folder;
  if (result == EntryStatus::kOk) {
    folder = ReOpenSame(place, kFolderAccess, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        FILE_FLAG_BACKUP_SEMANTICS);
    if (!folder.IsOpen()) result = EntryStatus::kUnreadable;
  }
  if (status != nullptr) *status = result;
  if (result != EntryStatus::kOk) return Folder();
  Folder opened(reinterpret_cast<std::intptr_t>(folder.Release()), parent.Path() + name + kPathSeparator,
                parent.Boundary(), use);
  // A failed copy of the parent's handle is not open: every save into the
  // folder then fails (StillAtItsName).
  HANDLE copy = nullptr;
  // A failed DuplicateHandle leaves kNone, which makes the kept parent a folder that is not open.
  const std::intptr_t parentCopy =
      DuplicateHandle(GetCurrentProcess(), Handle(parent), GetCurrentProcess(), &copy, 0, FALSE,
                      DUPLICATE_SAME_ACCESS)
          ? reinterpret_cast<std::intptr_t>(copy)
          : FolderHandleCloser::kNone;
  opened.SetOrigin(std::unique_ptr<Folder>(new Folder(parentCopy, parent.Path(), parent.Boundary(),
                                                      parent.Use())),
                   name);
  return opened;
}

bool StillAtItsName(const Folder& folder) {
  if (!folder.IsOpen()) return false;
  // A folder with no parent was opened by OpenFolder() and is always at its name.
  if (folder.Parent() == nullptr) return true;
  EntryPlace place;
  // The name is reached again in the kept parent, and the identity of this folder's handle must
  // equal what the name leads to now.
  return ReachEntry(*folder.Parent(), folder.NameInParent(), &place) == EntryStatus::kOk &&
         (place.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
         IdentityOf(Handle(folder)) == place.identity;
}

std::vector<std::wstring> ListXmlEntries(const Folder& folder) {
  std::vector<std::wstring> names;
  if (!folder.IsOpen()) return names;
  // Only long names are listed: a name that ends in ".xml" only as its
  // short (8.3) name ("settings.xmlbak" as "SETTIN~1.XML") is no template.
  std::vector<unsigned char> buffer(65536);
  // The restart class starts the listing from the first entry even when this handle was listed
  // before. Later calls continue with FileFullDirectoryInfo until the call fails because no
  // entries are left.
  FILE_INFO_BY_HANDLE_CLASS request = FileFullDirectoryRestartInfo;
  while (GetFileInformationByHandleEx(Handle(folder), request, buffer.data(),
                                      static_cast<DWORD>(buffer.size()))) {
    request = FileFullDirectoryInfo;
    std::size_t offset = 0;
    for (;;) {
      const auto* entry = reinterpret_cast<const FILE_FULL_DIR_INFO*>(buffer.data() + offset);
      // FileNameLength counts bytes, and the name is not null-terminated, hence the length-based
      // copy divided by sizeof(wchar_t).
      const std::wstring name(entry->FileName, entry->FileNameLength / sizeof(wchar_t));
      if (name != L"." && name != L".." && EndsInXmlIgnoringAsciiCase(name)) names.push_back(name);
      // A NextEntryOffset of 0 marks the last entry in this buffer; the outer loop then asks for
      // the next batch.
      if (entry->NextEntryOffset == 0) break;
      offset += entry->NextEntryOffset;
    }
  }
  return names;
}

bool EntryExists(const Folder& folder, const std::wstring& name) {
  if (!folder.IsOpen()) return false;
  LONG status = 0;
  // FILE_OPEN_REPARSE_POINT opens a link itself rather than what it leads to, and only attribute
  // reading is asked for.
  const UniqueHandle entry =
      OpenRelative(Handle(folder), name, FILE_READ_ATTRIBUTES,
                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, FILE_OPEN,
                   FILE_OPEN_REPARSE_POINT, &status);
  if (entry.IsOpen()) return true;
  // An entry that cannot be opened (no right to it, held without sharing,
  // being deleted) is there all the same.
  return !IsNoSuchEntry(status);
}

EntryStatus ReadEntry(const Folder& folder, const std::wstring& name, std::string* bytes,
                      FileIdentity* identity) {
  EntryPlace place;
  const EntryStatus reached = ReachEntry(folder, name, &place);
  if (reached != EntryStatus::kOk) return reached;
  // The handle from ReachEntry() has no read access; the kind and size of the file are checked
  // before a readable handle exists.
  if (!IsRegularDiskFile(place)) return EntryStatus::kNotRegularFile;
  if (SizeOf(place.file.Get()) > kMaxTemplateBytes) return EntryStatus::kTooLarge;
  // Without FILE_SHARE_DELETE, the file cannot be deleted or renamed by others while this handle
  // is open.
  const UniqueHandle file = ReOpenSame(place, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, 0);
  if (!file.IsOpen()) return EntryStatus::kUnreadable;
  *identity = place.identity;
  // The identity comes from the reached entry, and the re-opened handle refers to that same file.
  return ReadAll(file.Get(), bytes);
}
