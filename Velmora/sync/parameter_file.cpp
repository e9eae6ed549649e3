// ParameterFile: contract in parameter_file.h.
#include "sync/parameter_file.h"

#include <cwchar>
#include <utility>

#include <wx/mstream.h>

#include "platform/platform.h"
#include "platform/safe_save.h"
#include "sync/entity_declarations.h"
#include "sync/template_save.h"
#include "sync/xml_tree.h"

namespace {

// The element names that the cursor looks for, made once rather than for
// every node compared.
const wxString& DocName() {
  static const wxString name(L"doc");
  return name;
}

const wxString& ParameterName() {
  static const wxString name(L"parameter");
  return name;
}

bool IsNamed(const wxXmlNode* node, const wxString& name) {
  return node->GetName().CmpNoCase(name) == 0;
}

// Whether `text` is exactly the `length` code units at `name`.
bool HasText(const wxString& text, const wchar_t* name, std::size_t length) {
  return text.length() == length && std::wmemcmp(text.wc_str(), name, length) == 0;
}

std::wstring ToWide(const wxString& text) { return std::wstring(text.wc_str(), text.length()); }

// The first attribute of `node` whose name is exactly `name`, or nullptr:
// the match of wxXmlNode::GetAttribute(), without copying any text.
const wxXmlAttribute* FindAttribute(const wxXmlNode* node, const wchar_t* name, std::size_t length) {
  for (const wxXmlAttribute* attribute = node->GetAttributes(); attribute != nullptr;
       attribute = attribute->GetNext())
    if (HasText(attribute->GetName(), name, length)) return attribute;
  return nullptr;
}

// The values of the first attributes named exactly "name", "value" and
// "avail_list" of one parameter, found in one pass; nullptr when absent.
struct ParameterAttributes {
  const wxString* name = nullptr;
  const wxString* value = nullptr;
  const wxString* availList = nullptr;
};

ParameterAttributes ReadParameterAttributes(const wxXmlNode* parameter) {
  ParameterAttributes found;
  for (const wxXmlAttribute* attribute = parameter->GetAttributes(); attribute != nullptr;
       attribute = attribute->GetNext()) {
    const wxString& name = attribute->GetName();
    if (found.name == nullptr && HasText(name, L"name", 4))
      found.name = &attribute->GetValue();
    else if (found.value == nullptr && HasText(name, L"value", 5))
      found.value = &attribute->GetValue();
    else if (found.availList == nullptr && HasText(name, L"avail_list", 10))
      found.availList = &attribute->GetValue();
  }
  return found;
}

// Adds `key` -> the text of `value` (nothing when absent) followed by
// `suffix` unless `map` holds `key` already.
void AddFirst(std::map<std::wstring, std::wstring>* map, const std::wstring& key,
              const wxString* value, const wchar_t* suffix) {
  const auto at = map->lower_bound(key);
  if (at != map->end() && at->first == key) return;
  std::wstring text = value == nullptr ? std::wstring() : ToWide(*value);
  text += suffix;
  map->emplace_hint(at, key, std::move(text));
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
      cursor(nullptr) {
  Load();
}

ParameterFile::ParameterFile(const Folder& fileFolder, const std::wstring& fileName)
    : path(fileFolder.Path() + fileName),
      entryFolder(&fileFolder),
      entryName(fileName),
      loadStatus(EntryStatus::kMissing),
      cursor(nullptr) {
  Load();
}

void ParameterFile::Load() {
  std::string bytes;
  loadStatus = ReadEntry(*entryFolder, entryName, &bytes, &identity);
  if (loadStatus == EntryStatus::kOk) LoadBytes(bytes, &document);
  FirstParameter();
}

EntryStatus ParameterFile::LoadStatus() const { return loadStatus; }

bool ParameterFile::FirstParameter() {
  cursor = nullptr;
  const wxXmlNode* root = document.GetRoot();
  if (root == nullptr) return false;
  const wxXmlNode* doc = root->GetChildren();
  while (doc != nullptr && !IsNamed(doc, DocName())) doc = doc->GetNext();
  if (doc == nullptr) return false;
  wxXmlNode* parameter = doc->GetChildren();
  while (parameter != nullptr && !IsNamed(parameter, ParameterName()))
    parameter = parameter->GetNext();
  cursor = parameter;
  return cursor != nullptr;
}

bool ParameterFile::NextParameter() {
  if (cursor == nullptr) return false;
  do {
    cursor = cursor->GetNext();
  } while (cursor != nullptr && !IsNamed(cursor, ParameterName()));
  return cursor != nullptr;
}

std::wstring ParameterFile::Attribute(const std::wstring& name) const {
  if (cursor == nullptr) return L"NULL";
  const wxXmlAttribute* attribute = FindAttribute(cursor, name.data(), name.size());
  return attribute == nullptr ? std::wstring() : ToWide(attribute->GetValue());
}

bool ParameterFile::SetAttribute(const std::wstring& name, const std::wstring& value) {
  if (cursor == nullptr) return false;
  const wxString wanted(name);
  for (wxXmlAttribute* attribute = cursor->GetAttributes(); attribute != nullptr;
       attribute = attribute->GetNext()) {
    if (attribute->GetName().CmpNoCase(wanted) == 0) {
      attribute->SetValue(wxString(value));
      return true;
    }
  }
  return false;
}

void ParameterFile::BuildValueMap() {
  values.clear();
  for (; cursor != nullptr; NextParameter()) {
    const ParameterAttributes attributes = ReadParameterAttributes(cursor);
    if (attributes.name == nullptr || attributes.name->empty()) continue;
    AddFirst(&values, ToWide(*attributes.name), attributes.value, L"");
  }
}

void ParameterFile::BuildMaps() {
  values.clear();
  availLists.clear();
  for (; cursor != nullptr; NextParameter()) {
    const ParameterAttributes attributes = ReadParameterAttributes(cursor);
    if (attributes.name == nullptr || attributes.name->empty()) continue;
    const std::wstring name = ToWide(*attributes.name);
    AddFirst(&values, name, attributes.value, L"");
    if (attributes.availList != nullptr && !attributes.availList->empty())
      AddFirst(&availLists, name, attributes.availList, L";");
  }
}

bool ParameterFile::HasParameter(const std::wstring& name) const {
  return values.find(name) != values.end();
}

std::wstring ParameterFile::ValueOf(const std::wstring& name) const { return values.at(name); }

bool ParameterFile::IsValueAllowed(const std::wstring& name, const std::wstring& value) const {
  const auto entry = availLists.find(name);
  if (entry == availLists.end()) return true;
  const std::wstring& list = entry->second;
  const std::wstring item = value + L";";
  for (std::wstring::size_type at = list.find(item); at != std::wstring::npos;
       at = list.find(item, at + 1)) {
    if (at == 0 || list[at - 1] == L';') return true;
  }
  return false;
}

bool ParameterFile::Save(const std::wstring& targetPath) {
  std::string bytes;
  if (!CheckedBytes(document, &bytes)) return false;
  if (!targetPath.empty()) return SaveFileSafely(targetPath, bytes);
  return SaveOverWhatWasRead(*entryFolder, entryName, loadStatus, identity, bytes);
}
