// The parameters of a loaded template as a plain list, read once, and the
// carrying of values from one such list into another.
//
// A template's parameters are the children named "parameter" of the first
// child named "doc" of its root element, in document order; element names
// are compared with wxString::CmpNoCase.
//
// The attributes of a parameter, one rule for all of them: a text is read
// from the first attribute whose name is exactly "name", "value" or
// "avail_list" ("" when there is none), and a carried value overwrites the
// first attribute whose name equals "value" ignoring case (so a parameter
// whose only value attribute is spelled "Value" reads as having the empty
// value, yet takes the carried one). Stored templates are read and written
// so, and this rule keeps every such file as it has always been written.
//
// ReadParameters(document): the parameters of `document`, each as
//   ReadParameter() reads it. The pointers are the document's: the list is
//   valid while no node of the document is added or removed.
// ReadParameter(element): the parameter `element`, with its three texts
//   and `valueTarget`, the attribute a carried value overwrites (nullptr
//   when the parameter has none).
//
// ListAllows(list, value): whether the "avail_list" text `list` allows
//   `value`: true when `value` followed by ";" occurs in `list` followed by
//   one ";", at the start or right after a ";" (so a value holding ";" is
//   allowed when it is a run of whole entries). Exact, case-sensitive, no
//   trimming. Time linear in the two lengths, whatever they hold.
//
// CarryValues(from, into): for every parameter of *into whose name a
//   parameter of `from` has, the old value (that of the first parameter of
//   `from` with that name) when it differs exactly from the parameter's
//   `value` and is allowed by the first non-empty "avail_list" of that name
//   in `into` (any value when there is none): written to its `valueTarget`
//   (when there is one; the texts of the lists stay as they were read). Parameters with an empty name carry
//   nothing and take nothing. Each name's list is matched against its old
//   value once, however many parameters share the name. Returns the number of parameters given a
//   value (a parameter without `valueTarget` counts too), or -1 when
//   `into` is empty.
#ifndef VELMORA_SYNC_PARAMETERS_H
#define VELMORA_SYNC_PARAMETERS_H

#include <cstdint>
#include <string>
#include <vector>

#include <wx/xml/xml.h>

struct Parameter {
  wxXmlNode* element = nullptr;
  std::wstring name;
  std::wstring value;
  std::wstring availList;
  wxXmlAttribute* valueTarget = nullptr;
};

std::vector<Parameter> ReadParameters(const wxXmlDocument& document);

Parameter ReadParameter(wxXmlNode* element);

bool ListAllows(const std::wstring& list, const std::wstring& value);

std::int32_t CarryValues(const std::vector<Parameter>& from, std::vector<Parameter>* into);

#endif  // VELMORA_SYNC_PARAMETERS_H
