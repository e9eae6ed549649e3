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
//
// WritesWithoutLoss(document): whether wxXmlDocument::Save() writes every
//   text of `document` so that reading the bytes back gives exactly the
//   same characters: the names, attribute names and values, the text,
//   CDATA, comment and processing-instruction content of every node
//   (prolog and epilog included), the document type's names and the
//   version. Each is converted to the declared encoding with the
//   converter the library's writer uses (wxConvUTF8 for "UTF-8", else a
//   wxCSConv of the encoding's name) and decoded the way the parser reads
//   the declared encoding (its own decoders for UTF-8, UTF-16LE, UTF-16BE,
//   ISO-8859-1 and US-ASCII, else a table of the converter's single bytes,
//   as the library gives the parser); any text that fails either way, or
//   comes back different, makes the answer false. So does an encoding in
//   which a character of the writer's markup is not written as its own
//   code, such as UTF-16 (a byte-order mark before every text), UTF-32 or
//   EBCDIC: the writer damages such output. ASCII characters that the
//   encoding writes as themselves are not converted again. The tree is
//   walked without recursion. Each encoding is probed once per process
//   and remembered: for one thread only, as Velmora is.
//
// ReadsBackAsSame(document, bytes): whether `bytes` load (as UTF-8 by
//   default, no flags, as templates are loaded) into a document whose tree
//   is SameTree() as that of `document`: the full check of a save, kept
//   for the tests.
#ifndef VELMORA_SYNC_XML_TREE_H
#define VELMORA_SYNC_XML_TREE_H

#include <cstddef>
#include <string>

#include <wx/xml/xml.h>

std::size_t NestingDepth(const wxXmlNode* node, std::size_t limit);

void FreeRootIteratively(wxXmlDocument* document);

bool SameTree(const wxXmlNode* a, const wxXmlNode* b);

bool WritesWithoutLoss(const wxXmlDocument& document);

bool ReadsBackAsSame(const wxXmlDocument& document, const std::string& bytes);

#endif  // VELMORA_SYNC_XML_TREE_H
