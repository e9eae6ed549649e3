// file_validate on files whose opening could wait: a FIFO without a writer
// must answer at once instead of holding the server thread.  The answers
// for a regular file and a folder stay those of an input file stream.
#include "tessarin.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <string>

namespace {

class FileValidateSpecial : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = scratch_.path();
  }
  ScratchFolder scratch_;
  std::string dir_;
};

TEST_F(FileValidateSpecial, AFifoWithoutAWriterAnswersAtOnce) {
  const std::string fifo = dir_ + "/fifo";
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  auto answer = std::async(std::launch::async, [&] { return file_validate(fifo.c_str()); });
  if (answer.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    // Release the blocked call so that the test can end, then fail.
    const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    answer.wait();
    if (writer >= 0) close(writer);
    FAIL() << "file_validate waited for a writer";
  }
  EXPECT_EQ(1, answer.get());
}

TEST_F(FileValidateSpecial, AnswersAreThoseOfAnInputFileStream) {
  const std::string plain = dir_ + "/plain.txt";
  std::ofstream(plain) << "x";
  const std::string folder = dir_ + "/folder";
  ASSERT_EQ(0, mkdir(folder.c_str(), 0700));
  for (const std::string &path : {plain, folder, dir_ + "/missing", std::string()}) {
    const bool stream_opens = std::ifstream(path).is_open();
    EXPECT_EQ(stream_opens ? 1 : 0, file_validate(path.c_str())) << path;
  }
}

}  // namespace
