// Walks over a loaded XML tree that never recurse, so that a tree of any
// depth is measured, compared and freed within a small, fixed stack, and
// the read-back of a saved document.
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
//
// ReadsBackAsSame(document, bytes): whether `bytes` load (as templates are
//   loaded: "UTF-8", no flags) into a document whose root element is
//   SameTree() as that of `document`; what stands beside the root element,
//   the declaration and the document type are not compared; bytes whose
//   load would cost more than their size allows (LoadWorkBounded() in
//   parse_work.h) are not loaded and do not read back. The full check
//   of a save: ParameterFile::Save() makes it on the written bytes of a
//   document that declares an encoding other than UTF-8, the fuzz
//   harnesses on every save they see succeed, and the tests on the files
//   they save and as the reference that WritesWithoutLoss()
//   (encoding_check.h) is measured against. The document loaded from `bytes` is freed without recursion.
#ifndef VELMORA_SYNC_XML_TREE_H
#define VELMORA_SYNC_XML_TREE_H

#include <cstddef>
#include <string>

#include <wx/xml/xml.h>

std::size_t NestingDepth(const wxXmlNode* node, std::size_t limit);

void FreeRootIteratively(wxXmlDocument* document);

bool SameTree(const wxXmlNode* a, const wxXmlNode* b);

bool ReadsBackAsSame(const wxXmlDocument& document, const std::string& bytes);

#endif  // VELMORA_SYNC_XML_TREE_H
