// velmora_bench_floor FOLDER: the least work a synchronisation of FOLDER
// can do, for comparison with a run of Velmora on the same files. For every
// .xml file of FOLDER/template that has a twin in FOLDER/_OLD_template_OLD_
// it reads both files, loads both with wxXmlDocument (UTF-8, no flags, as
// Velmora loads them), writes the new document (indentation step 2) and
// saves it in place the same safe way (temporary file, flush to disk,
// rename: SaveFileSafely). Nothing is compared or carried.
#include <cstdio>
#include <string>

#include <wx/xml/xml.h>

#include "floor_steps.h"
#include "path_forms.h"
#include "platform/platform.h"
#include "platform/safe_save.h"

namespace {

bool Save(const wxXmlDocument& document, const std::wstring& path) {
  std::string bytes;
  return WriteLikeVelmora(document, &bytes) && SaveFileSafely(path, bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velmora_bench_floor FOLDER\n");
    return 2;
  }
  const std::vector<std::wstring> arguments = WideArguments(argc, argv);
  const std::wstring oldPath = arguments[1] + L"/_OLD_template_OLD_/";
  const std::wstring newPath = arguments[1] + L"/template/";
  int failures = 0;
  for (const std::wstring& name : ListXmlEntries(newPath)) {
    if (!EntryExists(oldPath + name)) continue;
    wxXmlDocument oldDocument, newDocument;
    LoadLikeVelmora(oldPath + name, &oldDocument);
    LoadLikeVelmora(newPath + name, &newDocument);
    if (!Save(newDocument, newPath + name)) ++failures;
  }
  return failures == 0 ? 0 : 1;
}
