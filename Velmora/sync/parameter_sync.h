// Carrying parameter values from an old parameter file into its new
// namesake.
//
// ParameterSync(oldFolder, newFolder, name): loads the entry `name` of
//   each folder (ParameterFile(folder, name): a link only under the link
//   rule of platform/folder.h) and reads the parameters of each once. Both
//   folders must outlive the object.
// ParameterSync(oldFile, newFile): the same for two files already loaded
//   (whose folders outlive the object).
// LinkRefused(): true when either entry is a link that the rule refuses;
//   that file then loaded as one that cannot be read (so Sync() saves
//   nothing).
// Sync(): carries the old values into the new file's parameters
//   (CarryValues() in parameters.h: an old value that differs exactly and
//   that the new file allows; each such parameter counts, even one without
//   a "value" attribute to overwrite) and saves the new file in place when
//   the count is positive. Returns the count, or -1 when the new file has
//   no parameter at all (nothing is saved then), in `count`, and in
//   `saveFailed` whether it had to save and the save failed (the new file
//   on disk is then exactly as it was). Call it once.
#ifndef VELMORA_SYNC_PARAMETER_SYNC_H
#define VELMORA_SYNC_PARAMETER_SYNC_H

#include <cstdint>
#include <memory>
#include <string>

class Folder;
class ParameterFile;

// What Sync() did: the count, and whether the save it had to make failed.
struct SyncResult {
  std::int32_t count;
  bool saveFailed;
};

class ParameterSync {
 public:
  ParameterSync(const Folder& oldFolder, const Folder& newFolder, const std::wstring& name);
  ParameterSync(std::unique_ptr<ParameterFile> oldFile, std::unique_ptr<ParameterFile> newFile);
  ~ParameterSync();
  ParameterSync(const ParameterSync&) = delete;
  ParameterSync& operator=(const ParameterSync&) = delete;

  SyncResult Sync();
  bool LinkRefused() const;

 private:
  // Owned: created on the heap by the constructor, deleted with this
  // object (also when the second file cannot be created).
  std::unique_ptr<ParameterFile> oldFile;
  std::unique_ptr<ParameterFile> newFile;
};

#endif  // VELMORA_SYNC_PARAMETER_SYNC_H
