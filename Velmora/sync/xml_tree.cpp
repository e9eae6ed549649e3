// Iterative XML tree walks: contract in xml_tree.h.
#include "sync/xml_tree.h"

#include <string_view>

#include <wx/string.h>

#include "sync/document_order.h"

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

// Moves `walk` on past text made only of blanks, which SameTree() ignores
// (the nodes under such a text, if it has any, are still met).
void SkipBlankText(DocumentOrder* walk) {
  while (walk->node() != nullptr && IsBlankText(walk->node())) walk->Advance();
}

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
  std::size_t deepest = 0;
  for (DocumentOrder walk(top); walk.node() != nullptr; walk.Advance()) {
    if (walk.depth() > limit) return limit + 1;
    if (walk.depth() > deepest) deepest = walk.depth();
  }
  return deepest;
}

// Bottom-up rather than in document order: the walk goes down to a node
// without children, deletes it, and goes back to its parent, which is
// deleted once its last child is gone.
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

// The two trees are walked side by side, one compared node at a time, so
// nothing is copied and the first difference ends the walk.
bool SameTree(const wxXmlNode* a, const wxXmlNode* b) {
  if (a == nullptr || b == nullptr) return a == b;
  DocumentOrder x(a), y(b);
  for (;; x.Advance(), y.Advance()) {
    SkipBlankText(&x);
    SkipBlankText(&y);
    if (x.node() == nullptr || y.node() == nullptr)
      return x.node() == nullptr && y.node() == nullptr;
    if (x.depth() != y.depth() || !SameNode(x.node(), y.node())) return false;
  }
}
