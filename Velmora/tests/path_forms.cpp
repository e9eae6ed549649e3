// The path forms of the interfaces: contract in path_forms.h.
#include "path_forms.h"

#include <memory>

#include "platform/platform.h"
#include "platform/safe_save.h"
#include "sync/template_save.h"

// The separator stays with the folder part. A path ending in a separator, such as "d/", gives "d/"
// and an empty name.
PathParts SplitPath(const std::wstring& path) {
  const std::wstring::size_type last = path.find_last_of(std::wstring{kPathSeparator, L'/'});
  if (last == std::wstring::npos) return {L".", path};
  return {path.substr(0, last + 1), path.substr(last + 1)};
}

// The path form only opens the folder and hands it to the overload that works on an open folder.
std::vector<std::wstring> ListXmlEntries(const std::wstring& folder) {
  return ListXmlEntries(OpenFolder(folder));
}

bool EntryExists(const std::wstring& path) {
  const PathParts split = SplitPath(path);
  return EntryExists(OpenFolder(split.folder), split.name);
}

// ReadEntry needs somewhere to put the file's identity. This form drops it.
bool ReadWholeFile(const std::wstring& path, std::string* bytes) {
  const PathParts split = SplitPath(path);
  FileIdentity identity;
  return ReadEntry(OpenFolder(split.folder), split.name, bytes, &identity) == EntryStatus::kOk;
}

bool SaveFileSafely(const std::wstring& path, const std::string& bytes) {
  const PathParts split = SplitPath(path);
  return SaveEntrySafely(OpenFolder(split.folder), split.name, nullptr, bytes);
}

// `folder` is declared before `file`, so it is opened first, and `file` is built on an
// already-open folder.
ParameterFileAtPath::ParameterFileAtPath(const std::wstring& path)
    : folder(OpenFolder(SplitPath(path).folder)), file(folder, SplitPath(path).name) {}

bool ParameterFileAtPath::SaveAs(const std::wstring& path) const {
  std::string bytes;
  return CheckedBytes(file.Document(), &bytes) && SaveFileSafely(path, bytes);
}

// Both folders are declared before `sync`, so they are open before the two ParameterFile objects
// are built on them.
ParameterSyncAtPaths::ParameterSyncAtPaths(const std::wstring& oldPath,
                                           const std::wstring& newPath)
    : oldFolder(OpenFolder(SplitPath(oldPath).folder)),
      newFolder(OpenFolder(SplitPath(newPath).folder)),
      sync(std::unique_ptr<ParameterFile>(new ParameterFile(oldFolder, SplitPath(oldPath).name)),
           std::unique_ptr<ParameterFile>(new ParameterFile(newFolder, SplitPath(newPath).name))) {}
