/*
** Fuzz harness: file_validate with names drawn from the input, confined to
** a scratch folder that holds a regular file "f", a folder "d" and a FIFO
** "p" without a writer (every "/" and "." of the input becomes "_", so no
** name leaves the folder).
**
** Checked for every input: the answer is 1 exactly when the name is a
** regular file or a folder (the harness runs as a user that may read what
** it created), 0 for the FIFO and a missing name, and the call returns: a
** FIFO must not block it.
*/
#include "tessarin.h"

#include "fuzz_bytes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

void check(bool ok, const char *what) {
  if (!ok) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

char g_folder[] = "/tmp/tessarin-fuzz-file-XXXXXX";

void remove_scratch_folder() {
  for (const char *name : {"/f", "/d", "/p"})
    std::remove((std::string(g_folder) + name).c_str());
  std::remove(g_folder);
}

const std::string &scratch_folder() {
  static const std::string folder = [] {
    check(mkdtemp(g_folder) != nullptr, "scratch folder");
    const std::string dir = g_folder;
    std::atexit(remove_scratch_folder);
    std::ofstream(dir + "/f") << "x";
    check(mkdir((dir + "/d").c_str(), 0700) == 0, "folder d");
    check(mkfifo((dir + "/p").c_str(), 0600) == 0, "FIFO p");
    return dir;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  FuzzBytes in(data, size);
  std::string name = in.rest();
  if (name.size() > 200) name.resize(200);
  for (char &c : name)
    if (c == '/' || c == '.') c = '_';
  const std::string path = scratch_folder() + "/" + name;
  struct stat info;
  const bool file_or_folder =
      stat(path.c_str(), &info) == 0 && (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode));
  check(file_validate(path.c_str()) == (file_or_folder ? 1 : 0),
        "1 exactly for an existing file or folder");
  return 0;
}
