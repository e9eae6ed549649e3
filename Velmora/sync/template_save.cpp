// The checks of a template's save: contract in template_save.h.
#include "sync/template_save.h"

#include <wx/mstream.h>

#include "platform/safe_save.h"
#include "sync/encoding_check.h"
#include "sync/template_load.h"

bool CheckedBytes(const wxXmlDocument& document, std::string* bytes) {
  // The library writes characters that the document's declared encoding
  // cannot hold as nothing at all, and damages UTF-16 and UTF-32 output:
  // unless every text of the document is written and read back whole, the
  // file is left as it is.
  if (!WritesWithoutLoss(document)) return false;
  wxMemoryOutputStream stream;
  if (!document.Save(stream, 2)) return false;
  bytes->assign(static_cast<std::size_t>(stream.GetLength()), '\0');
  if (!bytes->empty()) stream.CopyTo(&(*bytes)[0], bytes->size());
  // The check before writing alone serves UTF-8, which its converter and the
  // parser share. A document that declares another encoding is also read
  // back from the written bytes: the check lets some such documents through
  // whose written bytes do not read back the same (a windows-1252 one is in
  // the fuzz corpus).
  return document.GetFileEncoding().CmpNoCase("UTF-8") == 0 || ReadsBackAsSame(document, *bytes);
}

bool SaveOverWhatWasRead(const Folder& folder, const std::wstring& name, EntryStatus loaded,
                         const FileIdentity& identity, const std::string& bytes) {
  if (loaded == EntryStatus::kMissing) return SaveEntrySafely(folder, name, nullptr, bytes);
  return loaded == EntryStatus::kOk && SaveEntrySafely(folder, name, &identity, bytes);
}
