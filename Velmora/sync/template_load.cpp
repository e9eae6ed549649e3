// Loading a template and reading a save back: contract in template_load.h.
#include "sync/template_load.h"

#include <wx/mstream.h>

#include "sync/entity_declarations.h"
#include "sync/parse_work.h"
#include "sync/parser_view.h"
#include "sync/xml_tree.h"

bool LoadTemplate(const std::string& bytes, wxXmlDocument* document) {
  // The guards read the bytes as the parser will (ReadAsParser), once.
  const ParserView view = ReadAsParser(bytes);
  if (DeclaresEntities(view) || !LoadWorkBounded(view, bytes.size())) return false;
  wxMemoryInputStream stream(bytes.data(), bytes.size());
  document->Load(stream, "UTF-8", 0);
  // The XML library writes and frees its tree recursively: a deeper
  // document is dropped as if it had not parsed, rather than risking the
  // stack later.
  if (NestingDepth(document->GetRoot(), kMaxNesting) > kMaxNesting)
    FreeRootIteratively(document);
  return document->GetRoot() != nullptr;
}

bool ReadsBackAsSame(const wxXmlDocument& document, const std::string& bytes) {
  wxXmlDocument readBack;
  LoadTemplate(bytes, &readBack);
  const bool same = SameTree(document.GetRoot(), readBack.GetRoot());
  if (readBack.GetRoot() != nullptr) FreeRootIteratively(&readBack);
  return same;
}
