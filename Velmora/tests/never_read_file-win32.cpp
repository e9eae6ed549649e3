// A file holding its marker as the file never to be read; contract in
// never_read_file.h.
#include "never_read_file.h"

#include "test_support.h"

void MakeNeverReadFile(const std::string& path, const std::string& marker) {
  WriteFile(path, marker);
}
