// libFuzzer harness: an old and a new parameter file drawn from one input
// (the old one first, as a length-prefixed text) through ParameterSync.
// Sync() must never crash; the old file is never changed; the new file is
// unchanged unless Sync() counted and saved, and then it loads with the same
// parameters in the same order, each value either its own or the value of
// the first old parameter of that name that the new file allows (checked
// by a plain search and by cutting the list into entries, not by the
// merge's own code), and reads back as the new file's document
// with just those values changed (the full read-back, which the save
// itself makes only for a document that declares an encoding other than
// UTF-8).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz_scratch.h"
#include "path_forms.h"
#include "sync/parameter_file.h"
#include "sync/parameter_sync.h"
#include "sync/parameters.h"
#include "sync/template_load.h"

namespace {

struct Seen {
  std::wstring name;
  std::wstring value;
  std::wstring availList;
};

std::vector<Seen> Walk(const std::wstring& path) {
  const ParameterFileAtPath file(path);
  std::vector<Seen> seen;
  for (const Parameter& parameter : file.Parameters())
    seen.push_back({parameter.name, parameter.value, parameter.availList});
  return seen;
}

// The first parameter of `parameters` named `name`, by a plain search from
// the start; nullptr when there is none.
const Seen* FirstNamed(const std::vector<Seen>& parameters, const std::wstring& name) {
  const auto found = std::find_if(parameters.begin(), parameters.end(),
                                  [&name](const Seen& parameter) { return parameter.name == name; });
  return found == parameters.end() ? nullptr : &*found;
}

// Whether `value` is a run of whole entries of `list` (the entries of
// `list` + ";" cut at every ";", the last, unterminated one left out),
// joined by ";": the allowed-value rule, computed from the entries rather
// than by searching the text.
bool IsRunOfEntries(const std::wstring& list, const std::wstring& value) {
  std::vector<std::wstring> entries;
  std::wstring entry;
  for (const wchar_t c : list + L";") {
    if (c != L';') {
      entry += c;
      continue;
    }
    entries.push_back(entry);
    entry.clear();
  }
  for (std::size_t first = 0; first < entries.size(); ++first) {
    std::wstring run = entries[first];
    for (std::size_t last = first;;) {
      if (run == value) return true;
      if (++last == entries.size()) break;
      run += L";" + entries[last];
    }
  }
  return false;
}

// Whether the new file's parameters allow `value` for `name`: any value
// unless a parameter of that name has a non-empty list, then the first
// such list decides.
bool NewFileAllows(const std::vector<Seen>& parameters, const std::wstring& name,
                   const std::wstring& value) {
  for (const Seen& parameter : parameters)
    if (parameter.name == name && !parameter.availList.empty())
      return IsRunOfEntries(parameter.availList, value);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const CpuWatch watch(size);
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
  const std::vector<Seen> old = Walk(oldPath);

  std::int32_t count = 0;
  bool saveFailed = false;
  {
    ParameterSyncAtPaths sync(oldPath, newPath);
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
    // A changed value is the value of the first old parameter of that name,
    // allowed by the new file.
    if (after[i].name.empty()) std::abort();
    const Seen* source = FirstNamed(old, after[i].name);
    if (source == nullptr || source->value != after[i].value) std::abort();
    if (!NewFileAllows(before, after[i].name, after[i].value)) std::abort();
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
