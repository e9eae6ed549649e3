// ParameterFile: contract in parameter_file.h.
#include "sync/parameter_file.h"

#include "sync/parameters.h"
#include "sync/template_load.h"
#include "sync/template_save.h"

ParameterFile::ParameterFile(const Folder& fileFolder, const std::wstring& fileName)
    : entryFolder(fileFolder), entryName(fileName), loadStatus(EntryStatus::kMissing) {
  std::string bytes;
  loadStatus = ReadEntry(entryFolder, entryName, &bytes, &identity);
  // Only bytes read with kOk are parsed; otherwise the document keeps no root element and
  // ReadParameters() yields an empty list.
  if (loadStatus == EntryStatus::kOk) LoadTemplate(bytes, &document);
  parameters = ReadParameters(document);
}

EntryStatus ParameterFile::LoadStatus() const { return loadStatus; }

const std::vector<Parameter>& ParameterFile::Parameters() const { return parameters; }

std::vector<Parameter>& ParameterFile::Parameters() { return parameters; }

const wxXmlDocument& ParameterFile::Document() const { return document; }

bool ParameterFile::Save() {
  std::string bytes;
  // A failed check returns false before anything is written; the status and identity from loading
  // let the save refuse an entry changed since it was read.
  if (!CheckedBytes(document, &bytes)) return false;
  return SaveOverWhatWasRead(entryFolder, entryName, loadStatus, identity, bytes);
}
