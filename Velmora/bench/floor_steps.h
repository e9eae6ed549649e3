// The floor's steps: loading and writing a document the way Velmora does,
// without anything Velmora does besides. velmora_bench_floor and the
// floor benchmarks of velmora_steps_bench are made of them.
//
// LoadLikeVelmora(path, document): reads the file whole and loads its
// bytes as Velmora loads a template (as UTF-8, no flags); false when the
// file cannot be read or does not load.
// WriteLikeVelmora(document, bytes): the bytes a save of the document
// writes (indentation step 2); false when the library cannot write it.
#ifndef VELMORA_BENCH_FLOOR_STEPS_H
#define VELMORA_BENCH_FLOOR_STEPS_H

#include <string>

#include <wx/xml/xml.h>

bool LoadLikeVelmora(const std::wstring& path, wxXmlDocument* document);

bool WriteLikeVelmora(const wxXmlDocument& document, std::string* bytes);

#endif  // VELMORA_BENCH_FLOOR_STEPS_H
