// Scratch files for the fuzz harnesses; see fuzz_scratch.h.
#include "fuzz_scratch.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <wx/log.h>
#include <wx/mstream.h>

#include "platform/platform.h"
#include "sync/xml_tree.h"

namespace {

std::string folderMade;

// Removes the scratch folder and what the harness left in it.
void RemoveFolder() {
  if (folderMade.empty()) return;
  for (const char* name : {"file.xml", "saved.xml", "old.xml", "new.xml"})
    std::remove((folderMade + "/" + name).c_str());
  rmdir(folderMade.c_str());
}

std::string MakeFolderOnce() {
  struct stat info;
  std::string base = "/dev/shm";
  if (stat(base.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    const char* tmp = std::getenv("TMPDIR");
    base = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
  }
  std::string pattern = base + "/velmora-fuzz-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) std::abort();
  folderMade = buffer.data();
  std::atexit(RemoveFolder);
  return folderMade;
}

}  // namespace

std::wstring ScratchPath(const std::string& name) {
  static const std::string folder = MakeFolderOnce();
  const std::string path = folder + "/" + name;
  return std::wstring(path.begin(), path.end());
}

void PutFile(const std::wstring& path, const std::string& bytes) {
  std::FILE* file = std::fopen(NativePath(path).c_str(), "wb");
  if (file == nullptr) std::abort();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
    std::abort();
  if (std::fclose(file) != 0) std::abort();
}

std::string ReadBack(const std::wstring& path) {
  std::string bytes;
  if (!ReadWholeFile(path, &bytes)) return "";
  return bytes;
}

void QuietXmlLibrary() { wxLog::EnableLogging(false); }

bool LoadTemplate(const std::string& bytes, wxXmlDocument* document) {
  wxMemoryInputStream stream(bytes.data(), bytes.size());
  document->Load(stream, "UTF-8", 0);
  if (document->GetRoot() == nullptr) return false;
  if (NestingDepth(document->GetRoot(), 1000) > 1000) {
    FreeRootIteratively(document);
    return false;
  }
  return true;
}

std::vector<wxXmlAttribute*> ParameterValues(wxXmlDocument* document) {
  std::vector<wxXmlAttribute*> values;
  wxXmlNode* doc = document->GetRoot() == nullptr ? nullptr : document->GetRoot()->GetChildren();
  while (doc != nullptr && doc->GetName().CmpNoCase("doc") != 0) doc = doc->GetNext();
  if (doc == nullptr) return values;
  for (wxXmlNode* node = doc->GetChildren(); node != nullptr; node = node->GetNext()) {
    if (node->GetName().CmpNoCase("parameter") != 0) continue;
    wxXmlAttribute* value = node->GetAttributes();
    while (value != nullptr && value->GetName().CmpNoCase("value") != 0) value = value->GetNext();
    values.push_back(value);
  }
  return values;
}
