// Loading a template's bytes into a document, with every guard the
// template needs, and the read-back of a saved template the same way.
//
// LoadTemplate(bytes, document): loads `bytes` into *document as UTF-8
//   with no flags, so whitespace-only text nodes are dropped. Bytes that
//   declare entities (DeclaresEntities(), entity_declarations.h: the
//   parser expands them recursively) or whose load would cost the XML
//   library more than in proportion to their size (LoadWorkBounded(),
//   parse_work.h) never reach the parser, and a document nested more than
//   kMaxNesting levels deep is freed without recursion (xml_tree.h): each
//   leaves *document without root element, as bytes that are not
//   well-formed do. True when *document has a root element.
//
// ReadsBackAsSame(document, bytes): whether `bytes`, loaded with
//   LoadTemplate(), give a root element SameTree() (xml_tree.h) as that of
//   `document`; what stands beside the root element, the declaration and
//   the document type are not compared. The full check of a save:
//   CheckedBytes() (template_save.h) makes it on the written bytes of a
//   document that declares an encoding other than UTF-8, the fuzz
//   harnesses on every save they see succeed, and the tests on the files
//   they save and as the reference that WritesWithoutLoss()
//   (encoding_check.h) is measured against. The document loaded from
//   `bytes` is freed without recursion.
#ifndef VELMORA_SYNC_TEMPLATE_LOAD_H
#define VELMORA_SYNC_TEMPLATE_LOAD_H

#include <cstddef>
#include <string>

#include <wx/xml/xml.h>

constexpr std::size_t kMaxNesting = 1000;

bool LoadTemplate(const std::string& bytes, wxXmlDocument* document);

bool ReadsBackAsSame(const wxXmlDocument& document, const std::string& bytes);

#endif  // VELMORA_SYNC_TEMPLATE_LOAD_H
