// A template's parameters as a list, and carrying values between two such
// lists: contract in parameters.h.
#include "sync/parameters.h"

#include <cwchar>
#include <map>
#include <string_view>

namespace {

// The element names looked for, made once rather than for every node
// compared.
const wxString& DocName() {
  static const wxString name(L"doc");
  return name;
}

const wxString& ParameterName() {
  static const wxString name(L"parameter");
  return name;
}

const wxString& ValueName() {
  static const wxString name(L"value");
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

// The first child of `parent` named `name`, or nullptr.
wxXmlNode* FirstNamed(const wxXmlNode* parent, const wxString& name) {
  wxXmlNode* child = parent->GetChildren();
  while (child != nullptr && !IsNamed(child, name)) child = child->GetNext();
  return child;
}

using FirstOfName = std::map<std::wstring_view, const std::wstring*>;

// The value of the first parameter of each non-empty name.
FirstOfName FirstValues(const std::vector<Parameter>& parameters) {
  FirstOfName values;
  for (const Parameter& parameter : parameters)
    if (!parameter.name.empty()) values.emplace(parameter.name, &parameter.value);
  return values;
}

// The first non-empty list of each non-empty name.
FirstOfName FirstLists(const std::vector<Parameter>& parameters) {
  FirstOfName lists;
  for (const Parameter& parameter : parameters)
    if (!parameter.name.empty() && !parameter.availList.empty())
      lists.emplace(parameter.name, &parameter.availList);
  return lists;
}

}  // namespace

Parameter ReadParameter(wxXmlNode* element) {
  Parameter parameter;
  parameter.element = element;
  bool name = false, value = false, availList = false;
  for (wxXmlAttribute* attribute = element->GetAttributes(); attribute != nullptr;
       attribute = attribute->GetNext()) {
    const wxString& key = attribute->GetName();
    if (!name && HasText(key, L"name", 4)) {
      parameter.name = ToWide(attribute->GetValue());
      name = true;
    } else if (!value && HasText(key, L"value", 5)) {
      parameter.value = ToWide(attribute->GetValue());
      value = true;
    } else if (!availList && HasText(key, L"avail_list", 10)) {
      parameter.availList = ToWide(attribute->GetValue());
      availList = true;
    }
    if (parameter.valueTarget == nullptr && key.CmpNoCase(ValueName()) == 0)
      parameter.valueTarget = attribute;
  }
  return parameter;
}

std::vector<Parameter> ReadParameters(const wxXmlDocument& document) {
  std::vector<Parameter> parameters;
  const wxXmlNode* root = document.GetRoot();
  if (root == nullptr) return parameters;
  const wxXmlNode* doc = FirstNamed(root, DocName());
  if (doc == nullptr) return parameters;
  for (wxXmlNode* node = FirstNamed(doc, ParameterName()); node != nullptr;
       node = node->GetNext())
    if (IsNamed(node, ParameterName())) parameters.push_back(ReadParameter(node));
  return parameters;
}

bool ListAllows(const std::wstring& list, const std::wstring& value) {
  const std::size_t length = value.size();
  for (std::size_t at = list.find(value); at != std::wstring::npos;
       at = list.find(value, at + 1)) {
    const bool startsEntry = at == 0 || list[at - 1] == L';';
    const bool endsEntry = at + length == list.size() || list[at + length] == L';';
    if (startsEntry && endsEntry) return true;
  }
  return false;
}

std::int32_t CarryValues(const std::vector<Parameter>& from, const std::vector<Parameter>& into) {
  if (into.empty()) return -1;
  const FirstOfName oldValues = FirstValues(from);
  const FirstOfName lists = FirstLists(into);
  std::int32_t count = 0;
  for (const Parameter& parameter : into) {
    const auto old = oldValues.find(parameter.name);
    if (old == oldValues.end() || *old->second == parameter.value) continue;
    const auto list = lists.find(parameter.name);
    if (list != lists.end() && !ListAllows(*list->second, *old->second)) continue;
    if (parameter.valueTarget != nullptr) parameter.valueTarget->SetValue(wxString(*old->second));
    ++count;
  }
  return count;
}
