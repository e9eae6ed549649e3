// file_validate on a file system that stops answering: a FUSE mount of the
// test's own (hung_mount-posix.cpp) that answers INIT and then nothing,
// standing in for a hung network mount.  Each call answers 0 within its
// bound, and once the stuck opens reach their cap a call answers 0 at once.
#include "tessarin.h"
#include "run_command.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

bool is_mounted(const std::string &mountpoint) {
  std::ifstream mounts("/proc/self/mounts");
  std::string device, point, rest;
  while (mounts >> device >> point && std::getline(mounts, rest))
    if (point == mountpoint) return true;
  return false;
}

class HungMount : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef HUNG_MOUNT_PROGRAM
    GTEST_SKIP() << "libfuse3 was not found at configure time: no hung mount to test on";
#else
    if (access("/dev/fuse", R_OK | W_OK) != 0)
      GTEST_SKIP() << "/dev/fuse is not available here: no FUSE mount can be made";
    mountpoint_ = scratch_.path() + "/hung";
    ASSERT_EQ(0, mkdir(mountpoint_.c_str(), 0700));
    server_ = fork();
    ASSERT_GE(server_, 0);
    if (server_ == 0) {
      execl(HUNG_MOUNT_PROGRAM, HUNG_MOUNT_PROGRAM, mountpoint_.c_str(), static_cast<char *>(nullptr));
      _exit(127);
    }
    const auto give_up = Clock::now() + std::chrono::seconds(20);
    while (!is_mounted(mountpoint_) && Clock::now() < give_up) {
      int status = 0;
      if (waitpid(server_, &status, WNOHANG) == server_) {
        server_ = -1;
        GTEST_SKIP() << "the FUSE file system cannot be mounted here (exit status "
                     << status << ")";
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(is_mounted(mountpoint_)) << "the FUSE file system did not appear";
#endif
  }

  // Killing the server ends the connection, so every open still waiting on
  // it fails at once; then the mount goes before the scratch folder does.
  void TearDown() override {
    if (server_ > 0) {
      kill(server_, SIGKILL);
      waitpid(server_, nullptr, 0);
    }
    if (!mountpoint_.empty() && is_mounted(mountpoint_) &&
        umount2(mountpoint_.c_str(), MNT_DETACH) != 0)
      run_command("fusermount3 -u -z '" + mountpoint_ + "'");
  }

  ScratchFolder scratch_;
  std::string mountpoint_;
  pid_t server_ = -1;
};

TEST_F(HungMount, ACallAnswersZeroWithinItsBound) {
  const std::string path = mountpoint_ + "/file.txt";
  auto answer = std::async(std::launch::async, [&] { return file_validate(path.c_str()); });
  ASSERT_EQ(std::future_status::ready, answer.wait_for(std::chrono::seconds(30)))
      << "file_validate waited on the hung mount";
  EXPECT_EQ(0, answer.get());
}

TEST_F(HungMount, BeyondTheCapOfStuckOpensACallAnswersAtOnce) {
  // Many calls at once, more than the cap of stuck opens: each answers 0.
  std::vector<std::future<int>> answers;
  for (int i = 0; i < 24; ++i) {
    const std::string path = mountpoint_ + "/file" + std::to_string(i);
    answers.push_back(std::async(std::launch::async, [path] { return file_validate(path.c_str()); }));
  }
  for (auto &answer : answers) {
    ASSERT_EQ(std::future_status::ready, answer.wait_for(std::chrono::seconds(30)));
    EXPECT_EQ(0, answer.get());
  }
  // Every worker is stuck now, so the next call does not wait for one.
  const auto start = Clock::now();
  EXPECT_EQ(0, file_validate((mountpoint_ + "/another").c_str()));
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
  // A file elsewhere is refused as well while the cap is reached.
  const std::string plain = scratch_.path() + "/plain.txt";
  std::ofstream(plain) << "x";
  EXPECT_EQ(0, file_validate(plain.c_str()));
}

TEST_F(HungMount, StuckOpensEndWhenTheMountGoesAway) {
  std::vector<std::future<int>> answers;
  for (int i = 0; i < 24; ++i) {
    const std::string path = mountpoint_ + "/file" + std::to_string(i);
    answers.push_back(std::async(std::launch::async, [path] { return file_validate(path.c_str()); }));
  }
  for (auto &answer : answers) EXPECT_EQ(0, answer.get());
  // The server goes: the kernel fails the waiting opens, the stuck workers
  // end, and files elsewhere are answered again.
  kill(server_, SIGKILL);
  waitpid(server_, nullptr, 0);
  server_ = -1;
  const std::string plain = scratch_.path() + "/plain.txt";
  std::ofstream(plain) << "x";
  const auto give_up = Clock::now() + std::chrono::seconds(20);
  int answer = 0;
  while ((answer = file_validate(plain.c_str())) == 0 && Clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(1, answer);
}

}  // namespace
