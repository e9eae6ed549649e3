// Scratch files for the Velmora fuzz harnesses: the classes under test read
// and write real files, so each input is written to disk first.
//
// ScratchPath(name) is `name` inside a folder made once per process (under
// /dev/shm when it exists, else TMPDIR or /tmp), as a wide path. The
// folder and the harnesses' files in it are removed when the process exits.
// PutFile(path, bytes) replaces the file's content; ReadBack(path) returns
// it ("" when it cannot be read). Any failure of these aborts the process:
// a harness that cannot write its input tests nothing.
// QuietXmlLibrary() stops the XML library's messages on stderr.
#ifndef VELMORA_FUZZ_FUZZ_SCRATCH_H
#define VELMORA_FUZZ_FUZZ_SCRATCH_H

#include <string>

std::wstring ScratchPath(const std::string& name);
void PutFile(const std::wstring& path, const std::string& bytes);
std::string ReadBack(const std::wstring& path);
void QuietXmlLibrary();

#endif  // VELMORA_FUZZ_FUZZ_SCRATCH_H
