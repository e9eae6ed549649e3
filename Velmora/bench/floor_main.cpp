// velmora_bench_floor FOLDER: the least work a synchronisation of FOLDER
// can do, for comparison with a run of Velmora on the same files. For every
// .xml file of FOLDER/template that has a twin in FOLDER/_OLD_template_OLD_
// it reads both files, loads both with wxXmlDocument (UTF-8, no flags, as
// Velmora loads them), writes the new document (indentation step 2) and
// saves it in place the same safe way (temporary file, flush to disk,
// rename: SaveFileSafely). Nothing is compared or carried.
#include <cstdio>
#include <string>

#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include "platform/platform.h"
#include "platform/safe_save.h"

namespace {

bool Load(const std::wstring& path, wxXmlDocument* document) {
  std::string bytes;
  if (!ReadWholeFile(path, &bytes)) return false;
  wxMemoryInputStream stream(bytes.data(), bytes.size());
  return document->Load(stream, "UTF-8", 0);
}

bool Save(const wxXmlDocument& document, const std::wstring& path) {
  wxMemoryOutputStream stream;
  if (!document.Save(stream, 2)) return false;
  std::string bytes(static_cast<std::size_t>(stream.GetLength()), '\0');
  if (!bytes.empty()) stream.CopyTo(&bytes[0], bytes.size());
  return SaveFileSafely(path, bytes);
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
    Load(oldPath + name, &oldDocument);
    Load(newPath + name, &newDocument);
    if (!Save(newDocument, newPath + name)) ++failures;
  }
  return failures == 0 ? 0 : 1;
}
