// Every entry point, on every sample (entry_samples.h), against a server
// allocator that this test program provides itself: it records the size
// of every request and can be told to have no memory.  The program exports
// its ib_util_malloc, which the library then binds in place of the one of
// libib_util.
#include "entry_samples.h"
#include "tessarin.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

bool g_out_of_memory = false;
std::vector<long> g_requests;

}  // namespace

extern "C" void *ib_util_malloc(long size) {
  g_requests.push_back(size);
  if (g_out_of_memory) return nullptr;
  return std::malloc(static_cast<std::size_t>(size));
}

namespace {

using tessarin_firebird::AnswerKind;

struct Call {
  std::string name;
  AnswerKind kind;
  std::function<char *()> run;
};

// file_validate's samples name files; it answers a number, so they need
// not be there.
const tessarin_test::SampleFiles kFiles{".", "absent.txt"};

// Every sample of every entry point with a text result.
std::vector<Call> text_calls() {
  std::vector<Call> calls;
  tessarin_test::visit_every_sample(kFiles, [&](std::string name, AnswerKind kind, auto call) {
    if constexpr (std::is_same_v<decltype(call()), char *>)
      calls.push_back({std::move(name), kind, call});
  });
  return calls;
}

class Allocation : public ::testing::Test {
 protected:
  void SetUp() override {
    g_out_of_memory = false;
    g_requests.clear();
  }
};

// A text answer is one buffer of its text and a zero byte (of 2 bytes for
// a text of at most one character); no answer (SQL NULL) takes none.
TEST_F(Allocation, EachResultIsOneBufferOfItsTextAndAZeroByte) {
  const std::vector<Call> calls = text_calls();
  ASSERT_FALSE(calls.empty());
  for (const Call &c : calls) {
    g_requests.clear();
    char *result = c.run();
    if (result == nullptr) {
      EXPECT_TRUE(g_requests.empty()) << c.name << " answers NULL from a buffer";
      continue;
    }
    ASSERT_EQ(g_requests.size(), 1u) << c.name;
    const std::size_t expected =
        c.kind == AnswerKind::two_byte_text ? 2 : std::strlen(result) + 1;
    EXPECT_EQ(static_cast<std::size_t>(g_requests[0]), expected) << c.name;
    std::free(result);
  }
}

// Without memory a text answer is NULL, after the one request it made.
TEST_F(Allocation, NoMemoryGivesANullResult) {
  for (const Call &c : text_calls()) {
    g_out_of_memory = false;
    char *answer = c.run();
    if (answer == nullptr) continue;
    std::free(answer);
    g_out_of_memory = true;
    g_requests.clear();
    EXPECT_EQ(c.run(), nullptr) << c.name;
    EXPECT_EQ(g_requests.size(), 1u) << c.name;
  }
}

// A number or truth value takes nothing from the server's allocator.
TEST_F(Allocation, ANumberResultAllocatesNothing) {
  int numbers = 0;
  tessarin_test::visit_every_sample(kFiles, [&](std::string name, AnswerKind, auto call) {
    if constexpr (!std::is_same_v<decltype(call()), char *>) {
      g_requests.clear();
      call();
      EXPECT_TRUE(g_requests.empty()) << name;
      ++numbers;
    }
  });
  EXPECT_GT(numbers, 0);
}

}  // namespace
