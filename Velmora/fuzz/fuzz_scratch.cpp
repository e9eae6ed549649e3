// Scratch files for the fuzz harnesses; see fuzz_scratch.h.
#include "fuzz_scratch.h"

#include <cstdio>
#include <cstdlib>

#include <sys/stat.h>

#include <wx/log.h>

#include "path_forms.h"
#include "platform/platform.h"
#include "scratch_folder.h"

namespace {

// Under /dev/shm when it exists: the harnesses write every input to disk.
std::string ScratchBase() {
  struct stat info;
  // An empty base is returned when /dev/shm is missing or not a directory.
  return stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode) ? "/dev/shm" : "";
}

}  // namespace

std::wstring ScratchPath(const std::string& name) {
  // Removed, with the harness's files in it, when the process exits.
  static const ScratchFolder folder("velmora-fuzz", ScratchBase());
  const std::string path = folder / name;
  // Each byte of the path becomes one wide character, which keeps ASCII paths unchanged.
  return std::wstring(path.begin(), path.end());
}

void PutFile(const std::wstring& path, const std::string& bytes) {
  std::FILE* file = std::fopen(NativePath(path).c_str(), "wb");
  if (file == nullptr) std::abort();
  // Empty content skips fwrite, since opening with "wb" has already truncated the file to zero
  // bytes.
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
    std::abort();
  if (std::fclose(file) != 0) std::abort();
}

std::string ReadBack(const std::wstring& path) {
  std::string bytes;
  // An unreadable file and an empty one both give "", so callers cannot tell them apart.
  if (!ReadWholeFile(path, &bytes)) return "";
  return bytes;
}

CpuWatch::CpuWatch(std::size_t bytes) : bytes_(bytes), start_(std::clock()) {}

CpuWatch::~CpuWatch() {
  // std::clock counts the process's CPU time, not wall time. For example, 2 MB of input allows 1 +
  // 30 × 2 = 61 s.
  const double seconds = static_cast<double>(std::clock() - start_) / CLOCKS_PER_SEC;
  const double allowed = kCpuFloorSeconds + kCpuSecondsPerMegabyte * static_cast<double>(bytes_) / (1 << 20);
  if (seconds > allowed) {
    std::fprintf(stderr, "fuzz: %.2f s of CPU for %zu bytes (allowed %.2f s)\n", seconds, bytes_, allowed);
    std::abort();
  }
}

void QuietXmlLibrary() { wxLog::EnableLogging(false); }

std::vector<wxXmlAttribute*> ParameterValues(wxXmlDocument* document) {
  std::vector<wxXmlAttribute*> values;
  // Only the first child of the root named doc in any letter case is scanned, and a document
  // without a root or without doc gives an empty list.
  wxXmlNode* doc = document->GetRoot() == nullptr ? nullptr : document->GetRoot()->GetChildren();
  while (doc != nullptr && doc->GetName().CmpNoCase("doc") != 0) doc = doc->GetNext();
  if (doc == nullptr) return values;
  for (wxXmlNode* node = doc->GetChildren(); node != nullptr; node = node->GetNext()) {
    // Children not named parameter in any letter case are skipped, while a parameter lacking the
    // attribute still takes a slot as nullptr, so positions follow the parameter order.
    if (node->GetName().CmpNoCase("parameter") != 0) continue;
    wxXmlAttribute* value = node->GetAttributes();
    while (value != nullptr && value->GetName().CmpNoCase("value") != 0) value = value->GetNext();
    values.push_back(value);
  }
  return values;
}
