// Walks over a loaded XML tree that never recurse, so that a tree of any
// depth is measured, compared and freed within a small, fixed stack.
//
// NestingDepth(node): the number of levels of the tree below and including
//   `node` (a childless node has depth 1; nullptr has depth 0). Stops
//   counting, and returns `limit` + 1, as soon as a level below `limit` is
//   exceeded, so a very deep tree costs no more than the nodes it visits.
//
// FreeRootIteratively(document): removes the root element of `document`
//   and deletes every node under it bottom-up, one node at a time, so that
//   the library's own recursive destruction never meets a deep tree.
//   Afterwards the document has no root element.
//
// SameTree(a, b): whether the two trees hold the same elements in the same
//   order with the same names and the same attributes (names and values, in
//   order), and the same text, CDATA, comment and processing-instruction
//   content. Text is compared with the blanks, tabs and line ends at both
//   ends removed, and text that is nothing but those is ignored, since
//   indentation written on a save adds and drops exactly such text. Two
//   absent trees (nullptr) are the same.
#ifndef VELMORA_XML_TREE_H
#define VELMORA_XML_TREE_H

#include <cstddef>

#include <wx/xml/xml.h>

std::size_t NestingDepth(const wxXmlNode* node, std::size_t limit);

void FreeRootIteratively(wxXmlDocument* document);

bool SameTree(const wxXmlNode* a, const wxXmlNode* b);

#endif  // VELMORA_XML_TREE_H
