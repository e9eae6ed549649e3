// file_validate on a file system that stops answering: a FUSE mount of the
// test's own (hung_mount.h) that answers INIT and then nothing, standing in
// for a hung network mount.  Each call answers 0 within its bound, and once
// the stuck opens reach their cap a call answers 0 at once.
#include "tessarin.h"
#include "hung_mount.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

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
  kill_server();
  const std::string plain = scratch_.path() + "/plain.txt";
  std::ofstream(plain) << "x";
  const auto give_up = Clock::now() + std::chrono::seconds(20);
  int answer = 0;
  while ((answer = file_validate(plain.c_str())) == 0 && Clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(1, answer);
}

}  // namespace
