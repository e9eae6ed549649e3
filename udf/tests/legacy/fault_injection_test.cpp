// Every entry point with its allocations failing one at a time.
//
// This program provides both allocators the library meets: its own
// ib_util_malloc (exported, so the library binds it instead of libib_util's)
// and the global operator new.  While a fault is armed, the Nth request of
// the chosen allocator fails: ib_util_malloc returns null, operator new
// throws std::bad_alloc.  Every N from 1 to the number of requests that an
// undisturbed call makes is tried.  The answer must then be the call's
// documented result (the undisturbed one), or its failure result (by its
// kind of answer: the table "NULL and failure" of docs/tessarin-functions.md)
// on each sample of entry_samples.h.  In the
// Asan build LeakSanitizer checks at exit that no failure leaked memory.
#include "entry_samples.h"
#include "tessarin.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

enum class Allocator { kNone, kServer, kGlobalNew };

// The fault plan; only the test's own thread allocates while it is armed.
struct FaultPlan {
  Allocator target = Allocator::kNone;
  long fail_at = 0;  // 1-based request number that fails; 0: none fails
  long server_requests = 0;
  long new_requests = 0;
  bool injected = false;
};
FaultPlan g_plan;
bool g_counting = false;
long g_injected_total = 0;

bool should_fail(Allocator allocator, long count) {
  if (!g_counting || g_plan.target != allocator || g_plan.fail_at != count)
    return false;
  g_plan.injected = true;
  ++g_injected_total;
  return true;
}

void *allocate_or_throw(std::size_t size) {
  if (g_counting && should_fail(Allocator::kGlobalNew, ++g_plan.new_requests))
    throw std::bad_alloc();
  void *block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace

extern "C" void *ib_util_malloc(long size) {
  if (g_counting && should_fail(Allocator::kServer, ++g_plan.server_requests))
    return nullptr;
  return std::malloc(static_cast<std::size_t>(size));
}

void *operator new(std::size_t size) { return allocate_or_throw(size); }
void *operator new[](std::size_t size) { return allocate_or_throw(size); }
void *operator new(std::size_t size, const std::nothrow_t &) noexcept {
  try {
    return allocate_or_throw(size);
  } catch (...) {
    return nullptr;
  }
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept {
  try {
    return allocate_or_throw(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void *block) noexcept { std::free(block); }
void operator delete[](void *block) noexcept { std::free(block); }
void operator delete(void *block, std::size_t) noexcept { std::free(block); }
void operator delete[](void *block, std::size_t) noexcept { std::free(block); }
void operator delete(void *block, const std::nothrow_t &) noexcept { std::free(block); }
void operator delete[](void *block, const std::nothrow_t &) noexcept { std::free(block); }

namespace {

// One call's raw answer, taken while faults are armed (nothing here
// allocates), and its text form, made after they are disarmed: a text
// result as "text:...", "NULL", or a number written out (NaN as "nan").
struct Raw {
  bool is_text;
  char *text;
  double number;
};
using Answer = std::string;

Raw raw_of(char *result) { return Raw{true, result, 0.0}; }
Raw raw_of(double value) { return Raw{false, nullptr, value}; }
Raw raw_of(int value) { return Raw{false, nullptr, static_cast<double>(value)}; }

Answer answer_of(const Raw &raw) {
  if (raw.is_text) {
    if (raw.text == nullptr) return "NULL";
    std::string text(raw.text);
    std::free(raw.text);
    return "text:" + text;
  }
  if (std::isnan(raw.number)) return "nan";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", raw.number);
  return buffer;
}

struct Case {
  std::string name;
  std::function<Raw()> call;
  std::vector<Answer> failure_answers;  // allowed besides the documented one
};

// The failure answers of a kind of answer (the table "NULL and failure" of
// docs/tessarin-functions.md, legacy column) for an entry point returning
// Result.
template <class Result>
std::vector<Answer> failure_answers(tessarin_firebird::AnswerKind kind) {
  switch (kind) {
    case tessarin_firebird::AnswerKind::number:
      return {std::is_same_v<Result, double> ? "nan" : "0"};
    case tessarin_firebird::AnswerKind::truth:
      return {"0"};
    case tessarin_firebird::AnswerKind::text_or_message:
      return {"NULL", "text:std::bad_alloc"};
    default:
      return {"NULL"};
  }
}

// Every sample of every entry point (entry_samples.h).
std::vector<Case> all_cases(const tessarin_test::SampleFiles &files) {
  std::vector<Case> cases;
  tessarin_test::visit_every_sample(files, [&](std::string name, auto kind, auto call) {
    using Result = decltype(call());
    cases.push_back({std::move(name), [call] { return raw_of(call()); },
                     failure_answers<Result>(kind)});
  });
  return cases;
}

// Runs call with request number n of allocator failing; returns the answer.
Answer run_with_fault(const Case &c, Allocator allocator, long n, bool *injected,
                      long *requests) {
  g_plan = FaultPlan();
  g_plan.target = allocator;
  g_plan.fail_at = n;
  g_counting = true;
  const Raw raw = c.call();
  g_counting = false;
  *injected = g_plan.injected;
  *requests = allocator == Allocator::kServer ? g_plan.server_requests
                                              : g_plan.new_requests;
  return answer_of(raw);
}

class FaultInjection : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = std::make_unique<ScratchFolder>();
    dir_ = scratch_->path();
    file_ = dir_ + "/readable.txt";
    std::ofstream(file_) << "x";
  }
  void TearDown() override { scratch_.reset(); }

  void fail_each_request(Allocator allocator, const char *label) {
    long total_injected = 0;
    const tessarin_test::SampleFiles files{file_, dir_ + "/absent.txt"};
    for (const Case &c : all_cases(files)) {
      const Answer documented = answer_of(c.call());  // also warms up one-time state
      bool injected = false;
      long requests = 0;
      ASSERT_EQ(documented, run_with_fault(c, allocator, 0, &injected, &requests))
          << c.name << ": an undisturbed call is repeatable";
      for (long n = 1; n <= requests; ++n) {
        long ignored = 0;
        const Answer answer = run_with_fault(c, allocator, n, &injected, &ignored);
        ASSERT_TRUE(injected) << c.name << " request " << n;
        ++total_injected;
        bool allowed = answer == documented;
        for (const Answer &a : c.failure_answers) allowed = allowed || answer == a;
        EXPECT_TRUE(allowed) << c.name << ": " << label << " request " << n
                             << " of " << requests << " failing gave " << answer
                             << ", documented " << documented;
        EXPECT_EQ(documented, answer_of(c.call())) << c.name << ": the next call is undisturbed";
      }
    }
    std::printf("[ figures ] %s: %ld failures injected\n", label, total_injected);
  }

  std::unique_ptr<ScratchFolder> scratch_;
  std::string dir_;
  std::string file_;
};

TEST_F(FaultInjection, EveryServerAllocationFailing) {
  fail_each_request(Allocator::kServer, "ib_util_malloc");
}

TEST_F(FaultInjection, EveryGlobalAllocationThrowing) {
  fail_each_request(Allocator::kGlobalNew, "operator new");
}

TEST_F(FaultInjection, TextResultsReachTheServerAllocator) {
  // Guards the test itself: the library must bind this program's allocator.
  g_plan = FaultPlan();
  g_counting = true;
  const double radians = -0.7853981633974483;
  char *result = format_angle(&radians);
  g_counting = false;
  EXPECT_EQ(1, g_plan.server_requests);
  std::free(result);
}

}  // namespace
