// Iterative XML tree walks: contract in xml_tree.h.
#include "xml_tree.h"

#include <string_view>

#include <wx/string.h>

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

// `text` without the blanks at both ends, as a view into it (no copy).
std::wstring_view Trimmed(const wxString& text) {
  const wchar_t* begin = text.wc_str();
  const wchar_t* end = begin + text.length();
  while (begin < end && IsBlank(*begin)) ++begin;
  while (end > begin && IsBlank(end[-1])) --end;
  return std::wstring_view(begin, static_cast<std::size_t>(end - begin));
}

bool IsBlankText(const wxXmlNode* node) {
  return node->GetType() == wxXML_TEXT_NODE && Trimmed(node->GetContent()).empty();
}

// The nodes of the tree under `top` that SameTree() compares, in document
// order with their depth, one at a time: text made only of blanks is
// passed over. node() is nullptr after the last one.
class Walk {
 public:
  explicit Walk(const wxXmlNode* top) : top_(top), node_(top), depth_(1) { SkipBlankText(); }
  const wxXmlNode* node() const { return node_; }
  std::size_t depth() const { return depth_; }
  void Advance() {
    Step();
    SkipBlankText();
  }

 private:
  void Step() {
    if (node_->GetChildren() != nullptr) {
      node_ = node_->GetChildren();
      ++depth_;
      return;
    }
    while (node_ != top_ && node_->GetNext() == nullptr) {
      node_ = node_->GetParent();
      --depth_;
    }
    node_ = node_ == top_ ? nullptr : node_->GetNext();
  }
  void SkipBlankText() {
    while (node_ != nullptr && IsBlankText(node_)) Step();
  }

  const wxXmlNode* const top_;
  const wxXmlNode* node_;
  std::size_t depth_;
};

bool SameAttributes(const wxXmlNode* a, const wxXmlNode* b) {
  const wxXmlAttribute* x = a->GetAttributes();
  const wxXmlAttribute* y = b->GetAttributes();
  for (; x != nullptr && y != nullptr; x = x->GetNext(), y = y->GetNext())
    if (x->GetName() != y->GetName() || x->GetValue() != y->GetValue()) return false;
  return x == nullptr && y == nullptr;
}

bool SameNode(const wxXmlNode* a, const wxXmlNode* b) {
  if (a->GetType() != b->GetType() || a->GetName() != b->GetName()) return false;
  if (a->GetType() == wxXML_TEXT_NODE) {
    if (Trimmed(a->GetContent()) != Trimmed(b->GetContent())) return false;
  } else if (a->GetContent() != b->GetContent()) {
    return false;
  }
  return SameAttributes(a, b);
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

// The two trees are walked side by side, so nothing is copied.
bool SameTree(const wxXmlNode* a, const wxXmlNode* b) {
  if (a == nullptr || b == nullptr) return a == b;
  Walk x(a), y(b);
  for (; x.node() != nullptr && y.node() != nullptr; x.Advance(), y.Advance())
    if (x.depth() != y.depth() || !SameNode(x.node(), y.node())) return false;
  return x.node() == nullptr && y.node() == nullptr;
}
