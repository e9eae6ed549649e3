// A fresh folder for a test, a benchmark or a fuzz harness, removed with
// everything in it on destruction. The one way Velmora's tests, benchmarks
// and harnesses make scratch folders.
//
// ScratchFolder(prefix, base): a new folder named `prefix` + "-" + random
// digits under `base` (empty: the system's temporary directory). Throws
// std::runtime_error when no folder can be made there: a test fails with
// the message, a benchmark or a harness ends, since without the folder
// they test nothing.
#ifndef VELMORA_TESTS_SCRATCH_FOLDER_H
#define VELMORA_TESTS_SCRATCH_FOLDER_H

#include <string>

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix = "velmora-test",
                         const std::string& base = "");
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The folder's path, with "/" separators and without a trailing one.
  const std::string& Path() const { return path; }
  // Path() + "/" + relative.
  std::string operator/(const std::string& relative) const;

 private:
  std::string path;
};

#endif  // VELMORA_TESTS_SCRATCH_FOLDER_H
