// ParameterFile: contract in parameter_file.h.
#include "sync/parameter_file.h"

#include <cwchar>
#include <utility>

#include <wx/mstream.h>

#include "platform/platform.h"
#include "platform/safe_save.h"
#include "sync/entity_declarations.h"
#include "sync/parameters.h"
#include "sync/template_save.h"
#include "sync/xml_tree.h"

namespace {

std::wstring ToWide(const wxString& text) { return std::wstring(text.wc_str(), text.length()); }

// The first attribute of `node` whose name is exactly `name`, or nullptr:
// the match of wxXmlNode::GetAttribute(), without copying any text.
const wxXmlAttribute* FindAttribute(const wxXmlNode* node, const std::wstring& name) {
  for (const wxXmlAttribute* attribute = node->GetAttributes(); attribute != nullptr;
       attribute = attribute->GetNext()) {
    const wxString& key = attribute->GetName();
    if (key.length() == name.size() && std::wmemcmp(key.wc_str(), name.data(), name.size()) == 0)
      return attribute;
  }
  return nullptr;
}

// Adds `key` -> `text` unless `map` holds `key` already.
void AddFirst(std::map<std::wstring, std::wstring>* map, const std::wstring& key,
              const std::wstring& text) {
  const auto at = map->lower_bound(key);
  if (at != map->end() && at->first == key) return;
  map->emplace_hint(at, key, text);
}

// The XML library writes and frees its tree recursively: a document nested
// deeper than this is dropped (freed without recursion) as if it had not
// parsed, rather than risking the stack later.
const std::size_t kMaxNesting = 1000;

void LoadBytes(const std::string& bytes, wxXmlDocument* document) {
  // The parser expands entities recursively: a document that declares any
  // is refused before it could.
  if (DeclaresEntities(bytes)) return;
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
      loadStatus(EntryStatus::kMissing),
      cursor(0) {
  Load();
}

ParameterFile::ParameterFile(const Folder& fileFolder, const std::wstring& fileName)
    : path(fileFolder.Path() + fileName),
      entryFolder(&fileFolder),
      entryName(fileName),
      loadStatus(EntryStatus::kMissing),
      cursor(0) {
  Load();
}

void ParameterFile::Load() {
  std::string bytes;
  loadStatus = ReadEntry(*entryFolder, entryName, &bytes, &identity);
  if (loadStatus == EntryStatus::kOk) LoadBytes(bytes, &document);
  parameters = ReadParameters(document);
  cursor = 0;
}

EntryStatus ParameterFile::LoadStatus() const { return loadStatus; }

const std::vector<Parameter>& ParameterFile::Parameters() const { return parameters; }

bool ParameterFile::FirstParameter() {
  cursor = 0;
  return !parameters.empty();
}

bool ParameterFile::NextParameter() {
  if (cursor >= parameters.size()) return false;
  return ++cursor < parameters.size();
}

std::wstring ParameterFile::Attribute(const std::wstring& name) const {
  if (cursor >= parameters.size()) return L"NULL";
  const wxXmlAttribute* attribute = FindAttribute(parameters[cursor].element, name);
  return attribute == nullptr ? std::wstring() : ToWide(attribute->GetValue());
}

bool ParameterFile::SetAttribute(const std::wstring& name, const std::wstring& value) {
  if (cursor >= parameters.size()) return false;
  const wxString wanted(name);
  for (wxXmlAttribute* attribute = parameters[cursor].element->GetAttributes();
       attribute != nullptr; attribute = attribute->GetNext()) {
    if (attribute->GetName().CmpNoCase(wanted) == 0) {
      attribute->SetValue(wxString(value));
      return true;
    }
  }
  return false;
}

void ParameterFile::BuildValueMap() {
  values.clear();
  for (; cursor < parameters.size(); ++cursor) {
    const Parameter now = ReadParameter(parameters[cursor].element);
    if (!now.name.empty()) AddFirst(&values, now.name, now.value);
  }
}

void ParameterFile::BuildMaps() {
  availLists.clear();
  const std::size_t from = cursor;
  BuildValueMap();
  for (std::size_t i = from; i < parameters.size(); ++i) {
    const Parameter now = ReadParameter(parameters[i].element);
    if (!now.name.empty() && !now.availList.empty()) AddFirst(&availLists, now.name, now.availList);
  }
}

bool ParameterFile::HasParameter(const std::wstring& name) const {
  return values.find(name) != values.end();
}

std::wstring ParameterFile::ValueOf(const std::wstring& name) const { return values.at(name); }

bool ParameterFile::IsValueAllowed(const std::wstring& name, const std::wstring& value) const {
  const auto entry = availLists.find(name);
  return entry == availLists.end() || ListAllows(entry->second, value);
}

bool ParameterFile::Save(const std::wstring& targetPath) {
  std::string bytes;
  if (!CheckedBytes(document, &bytes)) return false;
  if (!targetPath.empty()) return SaveFileSafely(targetPath, bytes);
  return SaveOverWhatWasRead(*entryFolder, entryName, loadStatus, identity, bytes);
}
