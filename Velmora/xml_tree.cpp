// Iterative XML tree walks: contract in xml_tree.h.
#include "xml_tree.h"

#include <vector>

#include <wx/string.h>

namespace {

// One node of a tree as SameTree() sees it, in document order.
struct NodeRecord {
  int type;
  std::size_t depth;
  wxString name;
  wxString content;
  std::vector<wxString> attributes;  // name, value, name, value, ...

  bool operator==(const NodeRecord& other) const {
    return type == other.type && depth == other.depth && name == other.name &&
           content == other.content && attributes == other.attributes;
  }
};

bool IsBlank(wxUniChar c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

wxString Trimmed(const wxString& text) {
  std::size_t begin = 0, end = text.length();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.Mid(begin, end - begin);
}

// Appends the record of `node` unless it is text made only of blanks.
void Record(const wxXmlNode* node, std::size_t depth, std::vector<NodeRecord>* records) {
  NodeRecord record{static_cast<int>(node->GetType()), depth, node->GetName(),
                    node->GetContent(), {}};
  if (node->GetType() == wxXML_TEXT_NODE) {
    record.content = Trimmed(record.content);
    if (record.content.empty()) return;
  }
  for (const wxXmlAttribute* attribute = node->GetAttributes(); attribute != nullptr;
       attribute = attribute->GetNext()) {
    record.attributes.push_back(attribute->GetName());
    record.attributes.push_back(attribute->GetValue());
  }
  records->push_back(record);
}

// Every node of the tree under `top` in document order, with its depth.
std::vector<NodeRecord> Flatten(const wxXmlNode* top) {
  std::vector<NodeRecord> records;
  const wxXmlNode* node = top;
  std::size_t depth = 1;
  while (node != nullptr) {
    Record(node, depth, &records);
    if (node->GetChildren() != nullptr) {
      node = node->GetChildren();
      ++depth;
      continue;
    }
    while (node != top && node->GetNext() == nullptr) {
      node = node->GetParent();
      --depth;
    }
    if (node == top) break;
    node = node->GetNext();
  }
  return records;
}

}  // namespace

std::size_t NestingDepth(const wxXmlNode* top, std::size_t limit) {
  if (top == nullptr) return 0;
  const wxXmlNode* node = top;
  std::size_t depth = 1, deepest = 1;
  for (;;) {
    if (depth > limit) return limit + 1;
    if (depth > deepest) deepest = depth;
    if (node->GetChildren() != nullptr) {
      node = node->GetChildren();
      ++depth;
      continue;
    }
    while (node != top && node->GetNext() == nullptr) {
      node = node->GetParent();
      --depth;
    }
    if (node == top) return deepest;
    node = node->GetNext();
  }
}

void FreeRootIteratively(wxXmlDocument* document) {
  wxXmlNode* const root = document->DetachRoot();
  wxXmlNode* node = root;
  while (node != nullptr) {
    if (wxXmlNode* child = node->GetChildren()) {
      node = child;
      continue;
    }
    if (node == root) {
      delete node;
      break;
    }
    wxXmlNode* parent = node->GetParent();
    parent->RemoveChild(node);
    delete node;
    node = parent;
  }
}

bool SameTree(const wxXmlNode* a, const wxXmlNode* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return Flatten(a) == Flatten(b);
}
