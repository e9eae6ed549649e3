// ParameterFile: contract in parameter_file.h.
#include "parameter_file.h"

#include <wx/mstream.h>

#include "platform.h"
#include "safe_save.h"
#include "xml_tree.h"

namespace {

// Names compare without regard to case, so "Doc" and "PARAMETER" elements count as well.
bool IsNamed(const wxXmlNode* node, const wchar_t* name) {
  return node->GetName().CmpNoCase(name) == 0;
}

// The XML library writes and frees its tree recursively: a document nested
// deeper than this is dropped (freed without recursion) as if it had not
// parsed, rather than risking the stack later.
const std::size_t kMaxNesting = 1000;

void LoadBytes(const std::string& bytes, wxXmlDocument* document) {
  wxMemoryInputStream stream(bytes.data(), bytes.size());
  document->Load(stream, "UTF-8", 0);
  // Only a depth above kMaxNesting drops the tree; a document exactly kMaxNesting levels deep is
  // kept.
  if (NestingDepth(document->GetRoot(), kMaxNesting) > kMaxNesting)
    FreeRootIteratively(document);
}

void LoadDocument(const std::wstring& path, wxXmlDocument* document) {
  std::string bytes;
  // A file that cannot be read leaves the document without a root, so FirstParameter() then finds
  // nothing and returns false.
  if (!ReadWholeFile(path, &bytes)) return;
  LoadBytes(bytes, document);
}

}  // namespace

ParameterFile::ParameterFile(const std::wstring& filePath) : path(filePath), cursor(nullptr) {
  LoadDocument(path, &document);
  // Places the cursor on the first parameter so that Attribute() and the map builders can be used
  // straight after construction.
  FirstParameter();
}

bool ParameterFile::FirstParameter() {
  cursor = nullptr;
  const wxXmlNode* root = document.GetRoot();
  if (root == nullptr) return false;
  // Only the root's direct children are searched for the first "doc" element, and only that
  // element's direct children for "parameter"; any later "doc" element is never visited.
  const wxXmlNode* doc = root->GetChildren();
  while (doc != nullptr && !IsNamed(doc, L"doc")) doc = doc->GetNext();
  if (doc == nullptr) return false;
  wxXmlNode* parameter = doc->GetChildren();
  while (parameter != nullptr && !IsNamed(parameter, L"parameter"))
    parameter = parameter->GetNext();
  cursor = parameter;
  return cursor != nullptr;
}

bool ParameterFile::NextParameter() {
  // Once the cursor has run past the last parameter it stays null until FirstParameter() is called
  // again.
  if (cursor == nullptr) return false;
  do {
    cursor = cursor->GetNext();
  } while (cursor != nullptr && !IsNamed(cursor, L"parameter"));
  return cursor != nullptr;
}

std::wstring ParameterFile::Attribute(const std::wstring& name) const {
  if (cursor == nullptr) return L"NULL";
  return cursor->GetAttribute(wxString(name), wxString()).ToStdWstring();
}

bool ParameterFile::SetAttribute(const std::wstring& name, const std::wstring& value) {
  // Only an attribute that already exists is changed: a missing name returns false and adds
  // nothing. Names compare without regard to case and the first match wins.
  if (cursor == nullptr) return false;
  for (wxXmlAttribute* attribute = cursor->GetAttributes(); attribute != nullptr;
       attribute = attribute->GetNext()) {
    if (attribute->GetName().CmpNoCase(wxString(name)) == 0) {
      attribute->SetValue(wxString(value));
      return true;
    }
  }
  return false;
}

void ParameterFile::BuildValueMap() {
  // Walks from the current cursor, not from the first parameter, and leaves the cursor null, so
  // FirstParameter() must come first to cover the whole file. emplace keeps the first value of a
  // repeated name, and parameters without a name are skipped.
  values.clear();
  while (cursor != nullptr) {
    const std::wstring name = Attribute(L"name");
    if (!name.empty()) values.emplace(name, Attribute(L"value"));
    NextParameter();
  }
}

void ParameterFile::BuildMaps() {
  values.clear();
  availLists.clear();
  while (cursor != nullptr) {
    const std::wstring name = Attribute(L"name");
    if (!name.empty()) {
      values.emplace(name, Attribute(L"value"));
      const std::wstring list = Attribute(L"avail_list");
      // The trailing ';' lets IsValueAllowed() search for "value;" in every entry, the last one
      // included: "a;bb" is stored as "a;bb;".
      if (!list.empty()) availLists.emplace(name, list + L";");
    }
    NextParameter();
  }
}

bool ParameterFile::HasParameter(const std::wstring& name) const {
  return values.find(name) != values.end();
}

// at() throws std::out_of_range for an unknown name; HasParameter() tells beforehand.
std::wstring ParameterFile::ValueOf(const std::wstring& name) const { return values.at(name); }

bool ParameterFile::IsValueAllowed(const std::wstring& name, const std::wstring& value) const {
  const auto entry = availLists.find(name);
  // A parameter with no avail_list allows any value.
  if (entry == availLists.end()) return true;
  const std::wstring& list = entry->second;
  const std::wstring item = value + L";";
  for (std::wstring::size_type at = list.find(item); at != std::wstring::npos;
       at = list.find(item, at + 1)) {
    // A hit counts only at the start of the list or right after a ';', so a value cannot match the
    // tail of a longer entry. With "a;bb;", the value "b" finds "b;" at 3, preceded by 'b', and
    // the next search finds nothing, so the result is false. The value "bb" finds "bb;" at 2,
    // right after ';', so the result is true.
    if (at == 0 || list[at - 1] == L';') return true;
  }
  return false;
}

bool ParameterFile::Save(const std::wstring& targetPath) {
  wxMemoryOutputStream stream;
  // The document is serialised in memory with an indentation of 2, so nothing touches the file
  // until the text has been checked.
  if (!document.Save(stream, 2)) return false;
  std::string bytes(static_cast<std::size_t>(stream.GetLength()), '\0');
  if (!bytes.empty()) stream.CopyTo(&bytes[0], bytes.size());
  // The library writes characters that the document's declared encoding
  // cannot hold as nothing at all, so what it wrote must read back as the
  // same document, or the file is left as it is.
  wxXmlDocument readBack;
  LoadBytes(bytes, &readBack);
  if (!SameTree(document.GetRoot(), readBack.GetRoot())) return false;
  // An empty targetPath writes back to the path the file was loaded from.
  return SaveFileSafely(targetPath.empty() ? path : targetPath, bytes);
}
