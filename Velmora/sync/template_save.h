// The checks of a template's save: which bytes may be written, and whether
// the file that was read may be replaced by them.
//
// CheckedBytes(document, bytes): writes `document` (indentation step 2)
//   into `bytes` and answers true only when they hold it whole. Every text
//   of the document must first be one that the declared encoding writes
//   and reads back whole (WritesWithoutLoss(), encoding_check.h): a value
//   that the declared encoding cannot hold, or a UTF-16 template, is
//   refused instead of written damaged. A document that declares an
//   encoding other than UTF-8 must also read back from the written bytes
//   with the same tree under its root element (ReadsBackAsSame(),
//   template_load.h). False also when the library fails to write.
//
// SaveOverWhatWasRead(folder, name, loaded, identity, bytes): puts `bytes`
//   in the place of the entry `name` of `folder` that was read with status
//   `loaded` and, when that was kOk, as the file `identity`, through
//   SaveEntrySafely() (platform/safe_save.h): a file that was missing is
//   created only if it is still missing, a file that was read is replaced
//   only if it is still the very same file, and an entry that could not be
//   read (a refused link, a FIFO, too large, unreadable) is never written.
//   True when the entry now holds `bytes`; false, with it as it was,
//   otherwise.
#ifndef VELMORA_SYNC_TEMPLATE_SAVE_H
#define VELMORA_SYNC_TEMPLATE_SAVE_H

#include <string>

#include <wx/xml/xml.h>

#include "platform/folder.h"

bool CheckedBytes(const wxXmlDocument& document, std::string* bytes);

bool SaveOverWhatWasRead(const Folder& folder, const std::wstring& name, EntryStatus loaded,
                         const FileIdentity& identity, const std::string& bytes);

#endif  // VELMORA_SYNC_TEMPLATE_SAVE_H
