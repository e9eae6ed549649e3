// Walks over a loaded XML tree that never recurse, so that a tree of any
// depth is measured, compared, checked before a save and freed within a
// small, fixed stack.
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
//   EBCDIC: the writer damages such output. A text made only of printable
//   ASCII characters, tabs and line ends, each of which the encoding writes
//   and reads back whole on its own, is not converted again. The tree is
//   walked without recursion. What each encoding name gives is probed once
//   and remembered (the memory starts afresh once it holds more than 16
//   names): for one thread only, as Velmora is.
//
// ReadsBackAsSame(document, bytes): whether `bytes` load (as templates are
//   loaded: "UTF-8", no flags) into a document whose root element is
//   SameTree() as that of `document`; what stands beside the root element,
//   the declaration and the document type are not compared. The full check
//   of a save: ParameterFile::Save() makes it on the written bytes of a
//   document that declares an encoding other than UTF-8, the fuzz
//   harnesses on every save they see succeed, and the tests on the files
//   they save and as the reference that WritesWithoutLoss() is measured
//   against. The document loaded from `bytes` is freed without recursion.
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
