// The path forms of the folder functions (platform.h, safe_save.h), the
// same on every system: the folder part of a path opened with OpenFolder(),
// the last component worked in it.
#include "platform/folder.h"
#include "platform/platform.h"
#include "platform/safe_save.h"

PathParts SplitPath(const std::wstring& path) {
  const std::wstring::size_type last = path.find_last_of(std::wstring{kPathSeparator, L'/'});
  if (last == std::wstring::npos) return {L".", path};
  return {path.substr(0, last + 1), path.substr(last + 1)};
}

std::vector<std::wstring> ListXmlEntries(const std::wstring& folder) {
  return ListXmlEntries(OpenFolder(folder));
}

bool EntryExists(const std::wstring& path) {
  const PathParts split = SplitPath(path);
  return EntryExists(OpenFolder(split.folder), split.name);
}

bool ReadWholeFile(const std::wstring& path, std::string* bytes) {
  const PathParts split = SplitPath(path);
  FileIdentity identity;
  return ReadEntry(OpenFolder(split.folder), split.name, bytes, &identity) == EntryStatus::kOk;
}

bool SaveFileSafely(const std::wstring& path, const std::string& bytes) {
  const PathParts split = SplitPath(path);
  return SaveEntrySafely(OpenFolder(split.folder), split.name, nullptr, bytes);
}
