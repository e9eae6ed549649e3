// The nodes of an XML tree in document order, one step at a time, for the
// walks that must not recurse (xml_tree.h, encoding_check.h).
//
// DocumentOrder(top): the nodes of the tree under and including `top` in
//   document order (each node before its children, its children before its
//   next sibling), with the depth of each (`top` has depth 1). node() is
//   nullptr after the last one, and from the start when `top` is nullptr.
//   Each Advance() goes down to the first child, or to the next sibling of
//   the node or of its nearest ancestor below `top` that has one, so
//   nothing is kept but the current node and its depth, however deep the
//   tree. Advance() only while node() is not nullptr.
#ifndef VELMORA_SYNC_DOCUMENT_ORDER_H
#define VELMORA_SYNC_DOCUMENT_ORDER_H

#include <cstddef>

#include <wx/xml/xml.h>

class DocumentOrder {
 public:
  explicit DocumentOrder(const wxXmlNode* top) : top_(top), node_(top), depth_(1) {}
  const wxXmlNode* node() const { return node_; }
  std::size_t depth() const { return depth_; }
  void Advance() {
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

 private:
  const wxXmlNode* const top_;
  const wxXmlNode* node_;
  std::size_t depth_;
};

#endif  // VELMORA_SYNC_DOCUMENT_ORDER_H
