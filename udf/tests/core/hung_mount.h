/*
** HungMount: a GoogleTest fixture that mounts a FUSE file system of the
** test's own (hung_mount-posix.cpp) in a scratch folder: it answers INIT
** and then nothing, like a network mount whose server stopped answering.
** mountpoint_ is its folder; kill_server() kills its process, which ends
** the connection, so that every open still waiting on it fails at once.
** TearDown() kills it (if still running) and unmounts it before the
** scratch folder goes.  A test skips, with the reason, where there is no
** /dev/fuse, the file system cannot be mounted, or libfuse3 was not found
** at configure time.
*/
#ifndef TESSARIN_TESTS_HUNG_MOUNT_H
#define TESSARIN_TESTS_HUNG_MOUNT_H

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
#include <string>
#include <thread>

using HungMountClock = std::chrono::steady_clock;

inline bool is_mounted(const std::string &mountpoint) {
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
    const auto give_up = HungMountClock::now() + std::chrono::seconds(20);
    while (!is_mounted(mountpoint_) && HungMountClock::now() < give_up) {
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

  void kill_server() {
    if (server_ <= 0) return;
    kill(server_, SIGKILL);
    waitpid(server_, nullptr, 0);
    server_ = -1;
  }

  void TearDown() override {
    kill_server();
    if (!mountpoint_.empty() && is_mounted(mountpoint_) &&
        umount2(mountpoint_.c_str(), MNT_DETACH) != 0)
      run_command("fusermount3 -u -z '" + mountpoint_ + "'");
  }

  ScratchFolder scratch_;
  std::string mountpoint_;
  pid_t server_ = -1;
};

#endif
