// One XML parameter file held in memory.
//
// The file is a document whose root element holds an element named "doc";
// the children of the first such element that are named "parameter" are
// the parameters, in document order. Element names are compared with
// wxString::CmpNoCase. Each parameter may carry "name", "value" and
// "avail_list" (allowed values separated by ";"; absent or empty allows
// every value).
//
// ParameterFile(folder, name): loads the entry `name` of `folder` with
//   ReadEntry() (platform/folder.h: a link only under the link rule, a
//   regular file of at most kMaxTemplateBytes only, never waiting), as
//   UTF-8 with no flags, so whitespace-only text nodes are dropped, and
//   reads its parameters. `folder` must outlive the object. A file that
//   is missing, unreadable, refused or not well-formed leaves a document
//   without root element: the object then has no parameters. So does a
//   document nested more than 1000 levels deep, and one that declares
//   entities (DeclaresEntities() in entity_declarations.h) or whose load
//   would cost the XML library more than in proportion to its size
//   (LoadWorkBounded() in parse_work.h), which the parser never sees.
// ParameterFile(path): the same for the last component of `path` in the
//   folder before it, opened with OpenFolder() (its own boundary).
// LoadStatus(): how the read went (EntryStatus::kOk when the bytes were
//   read, whether they parsed or not).
// Parameters(): the parameters as read on loading (ReadParameters() in
//   parameters.h: their texts read by exact attribute name, and the
//   attribute a carried value overwrites), for the carrying of values
//   (parameter_sync.h); empty when the file has none. Writing through a
//   parameter's `valueTarget` changes the document that Save() writes.
// Save(path): writes the document to `path` through SaveFileSafely()
//   (platform/safe_save.h), or, when `path` is empty, over the file's own
//   entry through SaveOverWhatWasRead() (template_save.h: only while it is
//   still the very file that was read, or still missing), once
//   CheckedBytes() (template_save.h) has made the bytes and found that
//   they hold the document whole: true when the file now holds the
//   document; false, with the file as it was, otherwise.
#ifndef VELMORA_SYNC_PARAMETER_FILE_H
#define VELMORA_SYNC_PARAMETER_FILE_H

#include <string>
#include <vector>

#include <wx/xml/xml.h>

#include "platform/folder.h"
#include "sync/parameters.h"

class ParameterFile {
 public:
  explicit ParameterFile(const std::wstring& filePath);
  ParameterFile(const Folder& fileFolder, const std::wstring& fileName);
  ParameterFile(const ParameterFile&) = delete;
  ParameterFile& operator=(const ParameterFile&) = delete;

  bool Save(const std::wstring& targetPath);
  EntryStatus LoadStatus() const;
  const std::vector<Parameter>& Parameters() const;

 private:
  void Load();

  std::wstring path;
  // The folder the file was read from (`ownFolder` for the path form) and
  // the identity of the file read.
  Folder ownFolder;
  const Folder* entryFolder;
  std::wstring entryName;
  EntryStatus loadStatus;
  FileIdentity identity;
  wxXmlDocument document;
  // The parameters as read on loading.
  std::vector<Parameter> parameters;
};

#endif  // VELMORA_SYNC_PARAMETER_FILE_H
