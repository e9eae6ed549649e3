// Scratch files for the Velmora fuzz harnesses: the classes under test read
// and write real files, so each input is written to disk first.
//
// ScratchPath(name) is `name` inside a ScratchFolder made once per process
// (under /dev/shm when it exists, else the system's temporary directory),
// as a wide path. The folder and the harnesses' files in it are removed
// when the process exits.
// PutFile(path, bytes) replaces the file's content; ReadBack(path) returns
// it ("" when it cannot be read). Any failure of these aborts the process:
// a harness that cannot write its input tests nothing.
// QuietXmlLibrary() stops the XML library's messages on stderr.
// ParameterValues(document) lists, for each parameter of the document in
// order (as ParameterFile finds them), the first attribute whose name is
// "value" in any letter case, or nullptr: the attribute that a carried
// value overwrites (Parameter::valueTarget of parameters.h).
// CpuWatch(bytes): made when the handling of an input of `bytes` bytes
//   starts; when it goes out of scope, aborts the process (a crash that
//   libFuzzer reports with the input) if the handling took more CPU time
//   than kCpuFloorSeconds plus kCpuSecondsPerMegabyte for each MB of
//   input: Velmora's work must grow linearly with a template, whatever its
//   shape (1 s per MB in a release build; the margin is for the sanitizers
//   of the fuzz build and for the harness's own loads and saves).
#ifndef VELMORA_FUZZ_FUZZ_SCRATCH_H
#define VELMORA_FUZZ_FUZZ_SCRATCH_H

#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

#include <wx/xml/xml.h>

std::wstring ScratchPath(const std::string& name);
void PutFile(const std::wstring& path, const std::string& bytes);
std::string ReadBack(const std::wstring& path);
void QuietXmlLibrary();
std::vector<wxXmlAttribute*> ParameterValues(wxXmlDocument* document);

constexpr double kCpuFloorSeconds = 1.0;
constexpr double kCpuSecondsPerMegabyte = 30.0;

class CpuWatch {
 public:
  explicit CpuWatch(std::size_t bytes);
  ~CpuWatch();
  CpuWatch(const CpuWatch&) = delete;
  CpuWatch& operator=(const CpuWatch&) = delete;

 private:
  const std::size_t bytes_;
  const std::clock_t start_;
};

#endif  // VELMORA_FUZZ_FUZZ_SCRATCH_H
