// A template's parameters as a list, and carrying values between two such
// lists: contract in parameters.h.
#include "sync/parameters.h"

#include <cstdint>
#include <cwchar>
#include <map>
#include <string_view>
#include <vector>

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

// `text` followed by one ';', character by character.
wchar_t WithSeparator(const std::wstring& text, std::size_t k) {
  return k < text.size() ? text[k] : L';';
}

// Whether `value` followed by ";" occurs in `list` followed by ";" at the
// start of an entry. Every occurrence is found in one pass over the list
// (Knuth-Morris-Pratt: the table of the pattern's borders lets the pass go
// on after a mismatch or a match without stepping back), so the time is
// linear in the two lengths, however often the value almost or wholly
// matches. `Index` holds a position in the pattern.
template <typename Index>
bool AllowedAtEntryStart(const std::wstring& list, const std::wstring& value) {
  const std::size_t patternLength = value.size() + 1, textLength = list.size() + 1;
  const auto pattern = [&](std::size_t k) { return WithSeparator(value, k); };
  std::vector<Index> border(patternLength, 0);
  for (std::size_t k = 1, b = 0; k < patternLength; ++k) {
    while (b > 0 && pattern(k) != pattern(b)) b = border[b - 1];
    if (pattern(k) == pattern(b)) ++b;
    border[k] = static_cast<Index>(b);
  }
  for (std::size_t i = 0, matched = 0; i < textLength; ++i) {
    const wchar_t c = WithSeparator(list, i);
    while (matched > 0 && c != pattern(matched)) matched = border[matched - 1];
    if (c == pattern(matched)) ++matched;
    if (matched == patternLength) {
      const std::size_t start = i + 1 - patternLength;
      if (start == 0 || list[start - 1] == L';') return true;
      matched = border[matched - 1];
    }
  }
  return false;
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
  const std::size_t length = value.size() + 1;
  if (length > list.size() + 1) return false;
  if (length <= UINT32_MAX) return AllowedAtEntryStart<std::uint32_t>(list, value);
  return AllowedAtEntryStart<std::size_t>(list, value);
}

std::int32_t CarryValues(const std::vector<Parameter>& from, std::vector<Parameter>* into) {
  if (into->empty()) return -1;
  const FirstOfName oldValues = FirstValues(from);
  const FirstOfName lists = FirstLists(*into);
  // Whether the list of a name allows its old value, found once per name:
  // every parameter of that name asks the same question.
  std::map<std::wstring_view, bool> allowed;
  std::int32_t count = 0;
  for (Parameter& parameter : *into) {
    const auto old = oldValues.find(parameter.name);
    if (old == oldValues.end() || *old->second == parameter.value) continue;
    const auto list = lists.find(parameter.name);
    if (list != lists.end()) {
      const auto known = allowed.find(parameter.name);
      const bool allows = known != allowed.end()
                              ? known->second
                              : allowed.emplace(parameter.name, ListAllows(*list->second, *old->second))
                                    .first->second;
      if (!allows) continue;
    }
    if (parameter.valueTarget != nullptr) parameter.valueTarget->SetValue(wxString(*old->second));
    ++count;
  }
  return count;
}
