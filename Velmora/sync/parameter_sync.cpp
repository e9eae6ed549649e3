// ParameterSync: contract in parameter_sync.h.
#include "sync/parameter_sync.h"

#include <utility>

#include "sync/parameter_file.h"
#include "sync/parameters.h"

ParameterSync::ParameterSync(const Folder& oldFolder, const Folder& newFolder,
                             const std::wstring& name)
    : oldFile(new ParameterFile(oldFolder, name)),
      newFile(new ParameterFile(newFolder, name)) {}

ParameterSync::ParameterSync(std::unique_ptr<ParameterFile> oldLoaded,
                             std::unique_ptr<ParameterFile> newLoaded)
    : oldFile(std::move(oldLoaded)), newFile(std::move(newLoaded)) {}

ParameterSync::~ParameterSync() = default;

SyncResult ParameterSync::Sync() {
  const std::int32_t count = CarryValues(oldFile->Parameters(), &newFile->Parameters());
  // With a count of 0 or -1 the && never calls Save(), so nothing is written and saveFailed is
  // false.
  return {count, count > 0 && !newFile->Save()};
}

// Reads only the statuses set on loading, so the answer is the same before and after Sync().
bool ParameterSync::LinkRefused() const {
  return oldFile->LoadStatus() == EntryStatus::kLinkRefused ||
         newFile->LoadStatus() == EntryStatus::kLinkRefused;
}
