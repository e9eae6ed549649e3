// A FIFO as the file never to be read; contract in never_read_file.h.
#include "never_read_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

void MakeNeverReadFile(const std::string& path, const std::string&) {
  ASSERT_EQ(mkfifo(path.c_str(), 0666), 0) << path;
}
