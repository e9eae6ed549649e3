// The text entry points against a server allocator that this test program
// provides itself: it records the size of every request and can be told to
// have no memory.  The program exports its ib_util_malloc, which the
// library then binds in place of the one of libib_util.
#include "tessarin.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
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

const double kRadians = -0.25;
const double kCant = 0.025;
const double kValue = -12.5;
const short kDecimals = 3;
const short kCode = 2;

struct Call {
  const char *name;
  std::function<char *()> run;
};

const Call kTextCalls[] = {
    {"format_float", [] { return format_float(&kValue, nullptr, &kDecimals); }},
    {"format_float_c", [] { return format_float_c("7.25", &kDecimals); }},
    {"format_float_locale", [] { return format_float_locale("7.25", &kDecimals); }},
    {"format_degree", [] { return format_degree(&kCode); }},
    {"format_angle", [] { return format_angle(&kRadians); }},
    {"format_latitude", [] { return format_latitude(&kRadians); }},
    {"format_longitude", [] { return format_longitude(&kRadians); }},
    {"format_latitude_iso_6709", [] { return format_latitude_iso_6709(&kRadians); }},
    {"format_longitude_iso_6709",
     [] { return format_longitude_iso_6709(&kRadians); }},
    {"format_canting", [] { return format_canting(&kCant); }},
};

class Allocation : public ::testing::Test {
 protected:
  void SetUp() override {
    g_out_of_memory = false;
    g_requests.clear();
  }
};

TEST_F(Allocation, EachResultIsOneBufferOfItsTextAndAZeroByte) {
  for (const Call &c : kTextCalls) {
    g_requests.clear();
    char *result = c.run();
    ASSERT_NE(result, nullptr) << c.name;
    ASSERT_EQ(g_requests.size(), 1u) << c.name;
    const std::size_t expected =
        std::strcmp(c.name, "format_degree") == 0 ? 2 : std::strlen(result) + 1;
    EXPECT_EQ(static_cast<std::size_t>(g_requests[0]), expected) << c.name;
    std::free(result);
  }
}

TEST_F(Allocation, NoMemoryGivesANullResult) {
  g_out_of_memory = true;
  for (const Call &c : kTextCalls) {
    g_requests.clear();
    EXPECT_EQ(c.run(), nullptr) << c.name;
    EXPECT_EQ(g_requests.size(), 1u) << c.name;
  }
}

TEST_F(Allocation, ANumberResultAllocatesNothing) {
  const double a = 8, b = 9;
  EXPECT_EQ(percent_change(&a, &b), 13);
  EXPECT_EQ(percent_difference(&a, &b), 12);
  EXPECT_EQ(parse_canting("1/40"), 0.025);
  EXPECT_TRUE(g_requests.empty());
}

}  // namespace
