// libFuzzer harness: an old and a new parameter file drawn from one input
// (the old one first, as a length-prefixed text) through ParameterSync.
// Sync() must never crash; the old file is never changed; the new file is
// unchanged unless Sync() counted and saved, and then it loads with the same
// parameters in the same order, each value either its own or the old
// file's value for that name, and reads back as the new file's document
// with just those values changed (the full read-back, which the save
// itself makes only for a document that declares an encoding other than
// UTF-8).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz_scratch.h"
#include "sync/parameter_file.h"
#include "sync/parameters.h"
#include "sync/parameter_sync.h"
#include "sync/xml_tree.h"

namespace {

struct Seen {
  std::wstring name;
  std::wstring value;
};

std::vector<Seen> Walk(const std::wstring& path) {
  const ParameterFile file(path);
  std::vector<Seen> seen;
  for (const Parameter& parameter : file.Parameters())
    seen.push_back({parameter.name, parameter.value});
  return seen;
}

// The value of the first parameter of each name, as the merge takes it.
std::map<std::wstring, std::wstring> FirstValues(const std::vector<Seen>& parameters) {
  std::map<std::wstring, std::wstring> values;
  for (const Seen& parameter : parameters)
    if (!parameter.name.empty()) values.emplace(parameter.name, parameter.value);
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (QuietXmlLibrary(), true);
  (void)quiet;
  FuzzedDataProvider input(data, size);
  const std::string oldBytes = input.ConsumeRandomLengthString(size);
  const std::string newBytes = input.ConsumeRemainingBytesAsString();
  const std::wstring oldPath = ScratchPath("old.xml");
  const std::wstring newPath = ScratchPath("new.xml");
  PutFile(oldPath, oldBytes);
  PutFile(newPath, newBytes);
  const std::vector<Seen> before = Walk(newPath);
  const std::map<std::wstring, std::wstring> oldValues = FirstValues(Walk(oldPath));

  std::int32_t count = 0;
  bool saveFailed = false;
  {
    ParameterSync sync(oldPath, newPath);
    const SyncResult result = sync.Sync();
    count = result.count;
    saveFailed = result.saveFailed;
  }
  if (ReadBack(oldPath) != oldBytes) std::abort();
  if (count < -1) std::abort();
  if (count == -1 && !before.empty()) std::abort();
  if (count <= 0 || saveFailed) {
    if (ReadBack(newPath) != newBytes) std::abort();
    return 0;
  }
  const std::vector<Seen> after = Walk(newPath);
  if (after.size() != before.size()) std::abort();
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (after[i].name != before[i].name) std::abort();
    if (after[i].value == before[i].value) continue;
    const auto old = oldValues.find(after[i].name);
    if (old == oldValues.end() || old->second != after[i].value) std::abort();
  }
  // Everything else is as it was: the new document with the saved file's
  // values put into the attributes that the merge overwrites.
  const std::string savedBytes = ReadBack(newPath);
  wxXmlDocument expected, saved;
  if (!LoadTemplate(newBytes, &expected) || !LoadTemplate(savedBytes, &saved)) std::abort();
  const std::vector<wxXmlAttribute*> into = ParameterValues(&expected);
  const std::vector<wxXmlAttribute*> from = ParameterValues(&saved);
  if (into.size() != from.size()) std::abort();
  for (std::size_t i = 0; i < into.size(); ++i) {
    if ((into[i] == nullptr) != (from[i] == nullptr)) std::abort();
    if (into[i] != nullptr) into[i]->SetValue(from[i]->GetValue());
  }
  if (!ReadsBackAsSame(expected, savedBytes)) std::abort();
  return 0;
}
