// The path forms of the folder, save, template and sync interfaces, for the
// tests, benchmarks and fuzz harnesses, which name files by path; the
// program itself works only through open folders. The folder part of a
// path is opened with OpenFolder() (platform/folder.h) and is its own
// boundary for the link rule; the last component is worked in it.
//
// SplitPath(path): `path` as the folder before its last component (ending
//   in the separator) and that component: "a/b/c.xml" gives "a/b/" and
//   "c.xml"; a path without separator lies in ".". On Windows both "\\"
//   and "/" separate.
// ListXmlEntries(folder): ListXmlEntries() of the folder at `folder` (which
//   ends in kPathSeparator); a missing or unreadable folder gives no names.
// EntryExists(path): EntryExists() of the last component of `path`: an
//   entry of exactly that name, of any kind.
// ReadWholeFile(path, bytes): ReadEntry() of the same: true when the whole
//   regular file was read into *bytes; on any failure false, *bytes
//   unspecified.
// SaveFileSafely(path, bytes): SaveEntrySafely() (platform/safe_save.h) of
//   the same, with no expected identity.
//
// ParameterFileAtPath(path): the ParameterFile (sync/parameter_file.h) of
//   the last component of `path`, with its folder. File() is it;
//   LoadStatus(), Parameters() and Save() are its own. SaveAs(path) writes
//   the document to another path instead: CheckedBytes()
//   (sync/template_save.h), then SaveFileSafely(); true when that file now
//   holds the document.
//
// ParameterSyncAtPaths(oldPath, newPath): the ParameterSync
//   (sync/parameter_sync.h) of the two files, each with its folder; Sync()
//   and LinkRefused() are its own.
#ifndef VELMORA_TESTS_PATH_FORMS_H
#define VELMORA_TESTS_PATH_FORMS_H

#include <string>
#include <vector>

#include "platform/folder.h"
#include "sync/parameter_file.h"
#include "sync/parameter_sync.h"

struct PathParts {
  std::wstring folder;
  std::wstring name;
};

PathParts SplitPath(const std::wstring& path);

std::vector<std::wstring> ListXmlEntries(const std::wstring& folder);

bool EntryExists(const std::wstring& path);

bool ReadWholeFile(const std::wstring& path, std::string* bytes);

bool SaveFileSafely(const std::wstring& path, const std::string& bytes);

class ParameterFileAtPath {
 public:
  explicit ParameterFileAtPath(const std::wstring& path);

  ParameterFile& File() { return file; }
  const ParameterFile& File() const { return file; }
  EntryStatus LoadStatus() const { return file.LoadStatus(); }
  const std::vector<Parameter>& Parameters() const { return file.Parameters(); }
  std::vector<Parameter>& Parameters() { return file.Parameters(); }
  bool Save() { return file.Save(); }
  bool SaveAs(const std::wstring& path) const;

 private:
  Folder folder;
  ParameterFile file;
};

class ParameterSyncAtPaths {
 public:
  ParameterSyncAtPaths(const std::wstring& oldPath, const std::wstring& newPath);

  SyncResult Sync() { return sync.Sync(); }
  bool LinkRefused() const { return sync.LinkRefused(); }

 private:
  Folder oldFolder;
  Folder newFolder;
  ParameterSync sync;
};

#endif  // VELMORA_TESTS_PATH_FORMS_H
