// ParameterSync: contract in parameter_sync.h.
#include "sync/parameter_sync.h"

#include "sync/parameter_file.h"
#include "sync/parameters.h"

ParameterSync::ParameterSync(const std::wstring& oldFilePath, const std::wstring& newFilePath)
    : oldFile(new ParameterFile(oldFilePath)),
      newFile(new ParameterFile(newFilePath)) {}

ParameterSync::ParameterSync(const Folder& oldFolder, const Folder& newFolder,
                             const std::wstring& name)
    : oldFile(new ParameterFile(oldFolder, name)),
      newFile(new ParameterFile(newFolder, name)) {}

ParameterSync::~ParameterSync() = default;

SyncResult ParameterSync::Sync() {
  const std::int32_t count = CarryValues(oldFile->Parameters(), newFile->Parameters());
  return {count, count > 0 && !newFile->Save(L"")};
}

bool ParameterSync::LinkRefused() const {
  return oldFile->LoadStatus() == EntryStatus::kLinkRefused ||
         newFile->LoadStatus() == EntryStatus::kLinkRefused;
}
