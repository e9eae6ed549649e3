// Walks over a loaded XML tree that never recurse, so that a tree of any
// depth is measured, compared and freed within a small, fixed stack.
//
// NestingDepth(node, limit): the number of levels of the tree below and
//   including `node` (a childless node has depth 1; nullptr has depth 0).
//   The walk, in document order, stops at the first node more than `limit`
//   levels down and returns `limit` + 1, so a very deep tree costs only the
//   nodes before that one.
//
// FreeRootIteratively(document): detaches the root element of `document`
//   and deletes it and every node under it bottom-up, one node at a time,
//   so that the library's own recursive destruction never meets a deep
//   tree. Afterwards the document has no root element; what stands beside
//   the root element (the prolog and the epilog) stays. A document without
//   root element is left as it is.
//
// SameTree(a, b): whether the trees under and including `a` and `b` hold
//   the same nodes in the same order at the same depths, each of the same
//   kind with the same name, the same attributes (names and values, in
//   order) and the same content (text, CDATA, comment or processing
//   instruction). Text is compared with the blanks, tabs and line ends at
//   both ends removed, and text that is nothing but those is ignored, since
//   indentation written on a save adds and drops exactly such text. An
//   absent tree (nullptr) is the same only as another absent tree.
#ifndef VELMORA_SYNC_XML_TREE_H
#define VELMORA_SYNC_XML_TREE_H

#include <cstddef>

#include <wx/xml/xml.h>

std::size_t NestingDepth(const wxXmlNode* node, std::size_t limit);

void FreeRootIteratively(wxXmlDocument* document);

bool SameTree(const wxXmlNode* a, const wxXmlNode* b);

#endif  // VELMORA_SYNC_XML_TREE_H
