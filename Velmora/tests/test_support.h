// Helpers shared by Velmora's tests on POSIX systems and on Windows:
// scratch folders under the system's temporary directory, whole-file reads
// and writes, and a small builder for parameter files.
#ifndef VELMORA_TESTS_TEST_SUPPORT_H
#define VELMORA_TESTS_TEST_SUPPORT_H

#include <string>
#include <vector>

// A fresh folder, removed with everything in it on destruction.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The folder's path, without a trailing "/".
  const std::string& Path() const { return path; }
  // Path() + "/" + relative.
  std::string operator/(const std::string& relative) const;

 private:
  std::string path;
};

void WriteFile(const std::string& path, const std::string& bytes);
// The file's bytes; fails the current test when it cannot be read.
std::string ReadFile(const std::string& path);
void MakeFolder(const std::string& path);
// Names in the folder, sorted, without "." and "..".
std::vector<std::string> FolderEntries(const std::string& path);

// A parameter file: an XML declaration, a root element "settings" and a
// "doc" element holding `parameters` (raw XML).
std::string ParameterXml(const std::string& parameters);

// `levels` elements "x", each inside the one before (raw XML).
std::string Nested(std::size_t levels);

// The same as a wide path, for the code under test (ASCII paths only).
std::wstring Wide(const std::string& ascii);

// Wide text as UTF-8; a lone surrogate becomes "?".
std::string Utf8(const std::wstring& text);

#endif  // VELMORA_TESTS_TEST_SUPPORT_H
