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
//   puts the cursor on the first parameter. `folder` must outlive the
//   object. A file that is missing, unreadable, refused or not well-formed
//   leaves a document without root element: the object then has no
//   parameters. So does a document nested more than 1000 levels deep, and
//   one that declares entities (DeclaresEntities() in
//   entity_declarations.h), which the parser never sees.
// ParameterFile(path): the same for the last component of `path` in the
//   folder before it, opened with OpenFolder() (its own boundary).
// LoadStatus(): how the read went (EntryStatus::kOk when the bytes were
//   read, whether they parsed or not).
// Parameters(): the parameters as read on loading (ReadParameters() in
//   parameters.h), for the carrying of values (parameter_sync.h).
// FirstParameter() / NextParameter(): move the cursor to the first / next
//   parameter; false, with no current parameter, when there is none.
// Attribute(name): the attribute `name` of the current parameter, matched
//   exactly; "" when absent; "NULL" without a current parameter.
// SetAttribute(name, value): overwrites the first attribute of the current
//   parameter whose name equals `name` ignoring case; false (nothing
//   changed, nothing created) when there is none or no current parameter.
// BuildValueMap(): fills `values` by walking from the current parameter to
//   the end. BuildMaps(): the same, and fills `availLists` too. Parameters
//   with an empty name are skipped; for each name the first parameter that
//   supplies an entry wins (for `availLists`, the first with a non-empty
//   list). Both leave no current parameter.
// HasParameter(name): whether `values` holds `name` (exact match).
// ValueOf(name): the `values` entry of `name`; std::out_of_range when absent.
// IsValueAllowed(name, value): true when `availLists` has no entry for
//   `name`, or when `value` followed by ";" occurs in the entry at the start
//   or right after a ";". Exact, case-sensitive, no trimming.
// Save(path): writes the document to `path` through SaveFileSafely()
//   (platform/safe_save.h), or, when `path` is empty, over the file's own
//   entry through SaveOverWhatWasRead() (template_save.h: only while it is
//   still the very file that was read, or still missing), once
//   CheckedBytes() (template_save.h) has made the bytes and found that
//   they hold the document whole: true when the file now holds the
//   document; false, with the file as it was, otherwise.
#ifndef VELMORA_SYNC_PARAMETER_FILE_H
#define VELMORA_SYNC_PARAMETER_FILE_H

#include <cstddef>
#include <map>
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

  bool FirstParameter();
  bool NextParameter();
  std::wstring Attribute(const std::wstring& name) const;
  bool SetAttribute(const std::wstring& name, const std::wstring& value);
  void BuildValueMap();
  void BuildMaps();
  bool HasParameter(const std::wstring& name) const;
  std::wstring ValueOf(const std::wstring& name) const;
  bool IsValueAllowed(const std::wstring& name, const std::wstring& value) const;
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
  // The parameters as read on loading, and the index of the current one
  // (none when it is the count).
  std::vector<Parameter> parameters;
  std::size_t cursor;
  std::map<std::wstring, std::wstring> values;
  std::map<std::wstring, std::wstring> availLists;
};

#endif  // VELMORA_SYNC_PARAMETER_FILE_H
