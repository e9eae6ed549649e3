// The floor's steps; contract in floor_steps.h.
#include "floor_steps.h"

#include <wx/mstream.h>

#include "path_forms.h"
#include "platform/platform.h"

bool LoadLikeVelmora(const std::wstring& path, wxXmlDocument* document) {
  std::string bytes;
  if (!ReadWholeFile(path, &bytes)) return false;
  wxMemoryInputStream stream(bytes.data(), bytes.size());
  // The library parses the bytes read whole, with "UTF-8" as the encoding argument and flags 0,
  // and that result is the function's.
  return document->Load(stream, "UTF-8", 0);
}

bool WriteLikeVelmora(const wxXmlDocument& document, std::string* bytes) {
  wxMemoryOutputStream stream;
  if (!document.Save(stream, 2)) return false;
  // The string is sized from the stream's length first; CopyTo is skipped for empty output, where
  // &(*bytes)[0] would have nothing to receive.
  bytes->assign(static_cast<std::size_t>(stream.GetLength()), '\0');
  if (!bytes->empty()) stream.CopyTo(&(*bytes)[0], bytes->size());
  return true;
}
