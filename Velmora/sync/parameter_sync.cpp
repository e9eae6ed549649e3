// ParameterSync: contract in parameter_sync.h.
#include "sync/parameter_sync.h"

#include "sync/parameter_file.h"

ParameterSync::ParameterSync(const std::wstring& oldFilePath, const std::wstring& newFilePath)
    : oldFile(new ParameterFile(oldFilePath)),
      newFile(new ParameterFile(newFilePath)),
      saveFailed(false) {
  oldFile->BuildValueMap();
  newFile->BuildMaps();
}

ParameterSync::ParameterSync(const Folder& oldFolder, const Folder& newFolder,
                             const std::wstring& name)
    : oldFile(new ParameterFile(oldFolder, name)),
      newFile(new ParameterFile(newFolder, name)),
      saveFailed(false) {
  oldFile->BuildValueMap();
  newFile->BuildMaps();
}

ParameterSync::~ParameterSync() = default;

std::int32_t ParameterSync::Sync() {
  if (!newFile->FirstParameter()) return -1;
  // The attribute names, made once for the whole walk.
  const std::wstring nameAttribute(L"name"), valueAttribute(L"value");
  std::int32_t count = 0;
  do {
    const std::wstring name = newFile->Attribute(nameAttribute);
    if (oldFile->HasParameter(name)) {
      const std::wstring oldValue = oldFile->ValueOf(name);
      const std::wstring currentValue = newFile->Attribute(valueAttribute);
      if (oldValue != currentValue && newFile->IsValueAllowed(name, oldValue)) {
        newFile->SetAttribute(valueAttribute, oldValue);
        ++count;
      }
    }
  } while (newFile->NextParameter());
  if (count > 0) saveFailed = !newFile->Save(L"");
  return count;
}

bool ParameterSync::SaveFailed() const { return saveFailed; }

bool ParameterSync::LinkRefused() const {
  return oldFile->LoadStatus() == EntryStatus::kLinkRefused ||
         newFile->LoadStatus() == EntryStatus::kLinkRefused;
}
