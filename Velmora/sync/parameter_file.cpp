// ParameterFile: contract in parameter_file.h.
#include "sync/parameter_file.h"

#include <wx/mstream.h>

#include "platform/platform.h"
#include "platform/safe_save.h"
#include "sync/entity_declarations.h"
#include "sync/parse_work.h"
#include "sync/parser_view.h"
#include "sync/parameters.h"
#include "sync/template_save.h"
#include "sync/xml_tree.h"

namespace {

// The XML library writes and frees its tree recursively: a document nested
// deeper than this is dropped (freed without recursion) as if it had not
// parsed, rather than risking the stack later.
const std::size_t kMaxNesting = 1000;

void LoadBytes(const std::string& bytes, wxXmlDocument* document) {
  // The parser expands entities recursively: a document that declares any
  // is refused before it could. So is one whose shape would make the
  // library's work grow faster than its size.
  const ParserView view = ReadAsParser(bytes);
  if (DeclaresEntities(view) || !LoadWorkBounded(view, bytes.size())) return;
  wxMemoryInputStream stream(bytes.data(), bytes.size());
  document->Load(stream, "UTF-8", 0);
  if (NestingDepth(document->GetRoot(), kMaxNesting) > kMaxNesting)
    FreeRootIteratively(document);
}

}  // namespace

ParameterFile::ParameterFile(const std::wstring& filePath)
    : path(filePath),
      ownFolder(OpenFolder(SplitPath(filePath).folder)),
      entryFolder(&ownFolder),
      entryName(SplitPath(filePath).name),
      loadStatus(EntryStatus::kMissing) {
  Load();
}

ParameterFile::ParameterFile(const Folder& fileFolder, const std::wstring& fileName)
    : path(fileFolder.Path() + fileName),
      entryFolder(&fileFolder),
      entryName(fileName),
      loadStatus(EntryStatus::kMissing) {
  Load();
}

void ParameterFile::Load() {
  std::string bytes;
  loadStatus = ReadEntry(*entryFolder, entryName, &bytes, &identity);
  if (loadStatus == EntryStatus::kOk) LoadBytes(bytes, &document);
  parameters = ReadParameters(document);
}

EntryStatus ParameterFile::LoadStatus() const { return loadStatus; }

const std::vector<Parameter>& ParameterFile::Parameters() const { return parameters; }

bool ParameterFile::Save(const std::wstring& targetPath) {
  std::string bytes;
  if (!CheckedBytes(document, &bytes)) return false;
  if (!targetPath.empty()) return SaveFileSafely(targetPath, bytes);
  return SaveOverWhatWasRead(*entryFolder, entryName, loadStatus, identity, bytes);
}
