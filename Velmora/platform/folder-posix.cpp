// POSIX implementation of folder.h on file descriptors: every entry is
// reached with ReachEntry() (link_rule-posix.h) as an O_PATH descriptor,
// and a regular file is only then opened for reading, non-blocking, as the
// same file.
#include "platform/folder.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include <dirent.h>
#include <fcntl.h>

#include "platform/link_rule-posix.h"
#include "platform/locale_text-posix.h"
#include "platform/platform.h"

namespace {

// ".XML" and ".Xml" count too. A name shorter than four bytes never does, while ".xml" alone does.
// Only ASCII letters are folded, byte by byte.
bool EndsInXmlIgnoringAsciiCase(const std::string& name) {
  static const char kSuffix[] = ".xml";
  if (name.size() < 4) return false;
  for (std::size_t i = 0; i < 4; ++i) {
    char c = name[name.size() - 4 + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kSuffix[i]) return false;
  }
  return true;
}

// Names are bytes on POSIX; they are turned into wide text with the user's default locale.
std::wstring Decode(const std::string& bytes) {
  return DecodeLocaleBytes(bytes, UserDefaultLocale());
}

int Fd(const Folder& folder) { return static_cast<int>(folder.Handle()); }

// The final path of the folder open at `fd`, or of `path` when the kernel
// cannot tell.
std::string FinalPath(int fd, const std::string& path) {
  // KernelPath() is asked first and realpath on the opening path is the fallback; an empty result
  // means neither gave an answer.
  std::string final = KernelPath(fd);
  if (!final.empty()) return final;
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return std::string();
  final = resolved;
  std::free(resolved);
  return final;
}

// The regular file at `place` opened for reading, never blocking, and
// checked to be the file reached.
UniqueFd OpenForReading(const EntryPlace& place) {
  // O_NOFOLLOW refuses a link put at the name after it was reached, and O_NONBLOCK keeps an open
  // of a FIFO or device from waiting.
  UniqueFd file(openat(place.parent.Get(), place.name.c_str(),
                       O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat info;
  // The identity check rejects any file that took the entry's place between ReachEntry() and this
  // open.
  if (!file.IsOpen() || fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
      IdentityOf(info) != IdentityOf(place.info))
    return UniqueFd();
  return file;
}

EntryStatus ReadAll(int fd, std::string* bytes) {
  bytes->clear();
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    // A read interrupted by a signal is retried.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return EntryStatus::kUnreadable;
    if (got == 0) return EntryStatus::kOk;
    // The limit is checked before appending, so *bytes never grows past kMaxTemplateBytes. A file
    // of exactly 16 MiB reaches end of file and gives kOk; one more byte gives kTooLarge.
    if (bytes->size() + static_cast<std::size_t>(got) > kMaxTemplateBytes)
      return EntryStatus::kTooLarge;
    bytes->append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace

void FolderHandleCloser::Close(std::intptr_t handle) { close(static_cast<int>(handle)); }

Folder OpenFolder(const std::wstring& path, EntryStatus* status, EntryUse use) {
  const std::string native = NativePath(path);
  // O_PATH opens the folder as a base for the *at() calls without needing read rights on it; an
  // empty path opens the current folder.
  const int fd = open(native.empty() ? "." : native.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  EntryStatus result = EntryStatus::kOk;
  if (fd < 0) result = errno == ENOENT ? EntryStatus::kMissing : EntryStatus::kUnreadable;
  if (status != nullptr) *status = result;
  if (fd < 0) return Folder();
  std::wstring folderPath = path;
  // Path() always ends in the separator so that callers can append a name; the boundary is the
  // decoded final path of the opened descriptor.
  if (folderPath.empty() || folderPath.back() != kPathSeparator) folderPath += kPathSeparator;
  return Folder(fd, folderPath, Decode(FinalPath(fd, native)), use);
}

Folder OpenSubfolder(const Folder& parent, const std::wstring& name, EntryStatus* status,
                     EntryUse use) {
  EntryPlace place;
  // The entry is reached under the link rule; a reached entry that is not a folder is reported as
  // kNotRegularFile.
  EntryStatus result = ReachEntry(parent, NativePath(name), use, &place);
  if (result == EntryStatus::kOk && !S_ISDIR(place.info.st_mode))
    result = EntryStatus::kNotRegularFile;
  if (status != nullptr) *status = result;
  if (result != EntryStatus::kOk) return Folder();
  // The O_PATH descriptor from ReachEntry() becomes the folder's handle, and the subfolder
  // inherits the parent's boundary.
  Folder folder(place.file.Release(), parent.Path() + name + kPathSeparator, parent.Boundary(),
                use);
  // A failed copy of the parent's handle is not open: every save into the
  // folder then fails (StillAtItsName).
  folder.SetOrigin(std::unique_ptr<Folder>(new Folder(fcntl(Fd(parent), F_DUPFD_CLOEXEC, 0),
                                                      parent.Path(), parent.Boundary(),
                                                      parent.Use())),
                   name);
  return folder;
}

bool StillAtItsName(const Folder& folder) {
  // A folder with no parent was opened by OpenFolder(), and such a folder is always taken to be at
  // its name.
  if (!folder.IsOpen()) return false;
  if (folder.Parent() == nullptr) return true;
  EntryPlace place;
  struct stat info;
  // The name is reached again in the kept parent and its identity compared with fstat of the open
  // handle, so a folder that was renamed away or replaced fails.
  return ReachEntry(*folder.Parent(), NativePath(folder.NameInParent()), folder.Use(), &place) ==
             EntryStatus::kOk &&
         S_ISDIR(place.info.st_mode) && fstat(Fd(folder), &info) == 0 &&
         IdentityOf(info) == IdentityOf(place.info);
}

std::vector<std::wstring> ListXmlEntries(const Folder& folder) {
  if (!folder.IsOpen()) return {};
  // A new descriptor opened for reading is needed because readdir cannot read an O_PATH
  // descriptor. fdopendir takes ownership of it, so closedir closes this copy and not the folder's
  // handle.
  const int fd = openat(Fd(folder), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {};
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    close(fd);
    return {};
  }
  std::vector<std::string> names;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (EndsInXmlIgnoringAsciiCase(name)) names.push_back(name);
  }
  closedir(dir);
  // Sorting the raw bytes before decoding gives the byte order of names that folder.h promises.
  std::sort(names.begin(), names.end());
  std::vector<std::wstring> wide;
  for (const std::string& name : names) wide.push_back(Decode(name));
  return wide;
}

bool EntryExists(const Folder& folder, const std::wstring& name) {
  struct stat info;
  // AT_SYMLINK_NOFOLLOW makes a link count as an entry whether or not anything exists where it
  // leads.
  return folder.IsOpen() &&
         fstatat(Fd(folder), NativePath(name).c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

EntryStatus ReadEntry(const Folder& folder, const std::wstring& name, std::string* bytes,
                      FileIdentity* identity) {
  EntryPlace place;
  const EntryStatus reached = ReachEntry(folder, NativePath(name), folder.Use(), &place);
  if (reached != EntryStatus::kOk) return reached;
  if (!S_ISREG(place.info.st_mode)) return EntryStatus::kNotRegularFile;
  // The size from the stat of the reached entry refuses large files before any open; ReadAll()
  // still stops a file that grows afterwards.
  if (static_cast<std::uint64_t>(place.info.st_size) > kMaxTemplateBytes)
    return EntryStatus::kTooLarge;
  const UniqueFd file = OpenForReading(place);
  if (!file.IsOpen()) return EntryStatus::kUnreadable;
  *identity = IdentityOf(place.info);
  // The identity stored is that of the reached entry, which OpenForReading() confirmed is the file
  // being read.
  return ReadAll(file.Get(), bytes);
}
