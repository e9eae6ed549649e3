// One XML parameter template held in memory.
//
// ParameterFile(folder, name): loads the entry `name` of `folder` with
//   ReadEntry() (platform/folder.h: a link only under the link rule, a
//   regular file of at most kMaxTemplateBytes only, never waiting) and
//   LoadTemplate() (template_load.h: the guards of a load), and reads its
//   parameters. `folder` must outlive the object. A file that is missing,
//   unreadable, refused, not well-formed or refused by a guard leaves a
//   document without root element: the object then has no parameters.
// LoadStatus(): how the read went (EntryStatus::kOk when the bytes were
//   read, whether they parsed or not).
// Parameters(): the parameters as read on loading (ReadParameters() in
//   parameters.h, which owns the rule of what a parameter is and which of
//   its attributes are read and written), for the carrying of values
//   (parameter_sync.h); empty when the file has none. Writing through a
//   parameter's `valueTarget` changes the document that Save() writes.
// Document(): the document loaded.
// Save(): writes the document over the file's own entry through
//   SaveOverWhatWasRead() (template_save.h: only while it is still the very
//   file that was read, or still missing), once CheckedBytes()
//   (template_save.h) has made the bytes and found that they hold the
//   document whole: true when the file now holds the document; false, with
//   the file as it was, otherwise.
#ifndef VELMORA_SYNC_PARAMETER_FILE_H
#define VELMORA_SYNC_PARAMETER_FILE_H

#include <string>
#include <vector>

#include <wx/xml/xml.h>

#include "platform/folder.h"
#include "sync/parameters.h"

class ParameterFile {
 public:
  ParameterFile(const Folder& fileFolder, const std::wstring& fileName);
  ParameterFile(const ParameterFile&) = delete;
  ParameterFile& operator=(const ParameterFile&) = delete;

  bool Save();
  EntryStatus LoadStatus() const;
  const std::vector<Parameter>& Parameters() const;
  std::vector<Parameter>& Parameters();
  const wxXmlDocument& Document() const;

 private:
  // The folder the file was read from and the identity of the file read.
  const Folder& entryFolder;
  std::wstring entryName;
  EntryStatus loadStatus;
  FileIdentity identity;
  wxXmlDocument document;
  // The parameters as read on loading.
  std::vector<Parameter> parameters;
};

#endif  // VELMORA_SYNC_PARAMETER_FILE_H
