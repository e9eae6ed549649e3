// libFuzzer harness: one parameter file of arbitrary bytes through every
// operation of ParameterFile. The list of parameters, the allowed-value
// test and an overwrite of each parameter's value must never crash; a save
// that reports success must leave a file that loads with the same
// parameters and the new values, and read back as the document that was
// saved (ReadsBackAsSame(): the full read-back, which the save itself
// makes only for a document that declares an encoding other than UTF-8);
// a save that fails must leave the target exactly as it was; and the whole
// of it must take CPU time linear in the input's size (CpuWatch).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_scratch.h"
#include "path_forms.h"
#include "sync/parameter_file.h"
#include "sync/parameters.h"
#include "sync/template_load.h"

namespace {

struct Seen {
  std::wstring name;
  std::wstring value;
};

std::vector<Seen> Walk(const ParameterFile& file) {
  std::vector<Seen> seen;
  for (const Parameter& parameter : file.Parameters())
    seen.push_back({parameter.name, parameter.value});
  return seen;
}

// The first attribute of `element` named exactly "value", as text; "" when
// there is none.
std::wstring ExactValue(const wxXmlNode* element) {
  return element->GetAttribute(L"value", wxString()).ToStdWstring();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const CpuWatch watch(size);
  static const bool quiet = (QuietXmlLibrary(), true);
  (void)quiet;
  const std::wstring path = ScratchPath("file.xml");
  const std::wstring target = ScratchPath("saved.xml");
  PutFile(path, std::string(reinterpret_cast<const char*>(data), size));
  PutFile(target, "previous");

  ParameterFileAtPath file(path);
  std::vector<Seen> before = Walk(file.File());
  for (const Parameter& parameter : file.Parameters()) {
    if (ExactValue(parameter.element) != parameter.value) std::abort();
    (void)ListAllows(parameter.availList, parameter.value);
    (void)ListAllows(parameter.availList, L"");
  }

  // Give every parameter a new value (its value with its name and an omega
  // appended, a text that the declared encoding may not hold); the first
  // attribute named "value" in any letter case takes it, if there is one.
  std::vector<Seen> expected;
  std::vector<std::wstring> written;
  for (const Parameter& parameter : file.Parameters()) {
    written.push_back(parameter.value + parameter.name + L"\u03a9");
    if (parameter.valueTarget != nullptr) parameter.valueTarget->SetValue(written.back());
    expected.push_back({parameter.name, ExactValue(parameter.element)});
  }
  if (expected.size() != before.size()) std::abort();

  if (!file.SaveAs(target)) {
    if (ReadBack(target) != "previous") std::abort();
    return 0;
  }
  // The same document, changed the same way, must be what the file holds.
  wxXmlDocument document;
  if (!LoadTemplate(std::string(reinterpret_cast<const char*>(data), size), &document))
    std::abort();
  const std::vector<wxXmlAttribute*> values = ParameterValues(&document);
  if (values.size() != expected.size()) std::abort();
  for (std::size_t i = 0; i < values.size(); ++i)
    if (values[i] != nullptr) values[i]->SetValue(written[i]);
  if (!ReadsBackAsSame(document, ReadBack(target))) std::abort();
  ParameterFileAtPath saved(target);
  const std::vector<Seen> after = Walk(saved.File());
  if (after.size() != expected.size()) std::abort();
  for (std::size_t i = 0; i < after.size(); ++i)
    if (after[i].name != expected[i].name || after[i].value != expected[i].value) std::abort();
  return 0;
}
