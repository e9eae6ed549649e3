// Eight threads calling every entry point in a mixed order, on every sample
// of entry_samples.h.
//
// The answers of a table of calls are first taken on one thread; then
// eight threads each run the whole table many times, every thread in its
// own shuffled order, and every answer must equal the single-threaded one.
// After every call the thread checks that the C library's locale
// (setlocale(LC_ALL, NULL)) and the C++ global locale are what they were.
// Run under ThreadSanitizer (label tsan) this also shows any data race.
// The process runs with LC_ALL=de_DE.UTF-8 (and again under C.UTF-8 and
// de_DE.ISO-8859-1: udf/tests/legacy/CMakeLists.txt) and a German global
// locale, so the user-default and global locales matter.
#include "entry_samples.h"
#include "tessarin.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <locale>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

std::string answer_of(char *result) {
  if (result == nullptr) return "NULL";
  std::string text(result);
  std::free(result);
  return text;
}

std::string answer_of(double value) {
  if (std::isnan(value)) return "nan";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

std::string answer_of(int value) { return std::to_string(value); }

struct Call {
  std::string name;
  std::function<std::string()> run;
};

// Every sample of every entry point (entry_samples.h).
std::vector<Call> make_calls(const tessarin_test::SampleFiles &files) {
  std::vector<Call> calls;
  tessarin_test::visit_every_sample(files, [&](std::string name, auto, auto call) {
    calls.push_back({std::move(name), [call] { return answer_of(call()); }});
  });
  return calls;
}

int rounds_per_thread() {
  const char *text = std::getenv("TESSARIN_CONCURRENCY_ROUNDS");
  const int rounds = text != nullptr ? std::atoi(text) : 0;
  return rounds > 0 ? rounds : 1000;
}

TEST(Concurrency, EightThreadsGiveTheSingleThreadedAnswers) {
  const std::locale saved_global;
  std::locale::global(std::locale(""));
  const std::string c_locale = std::setlocale(LC_ALL, nullptr);
  const std::string cpp_locale = std::locale().name();

  const ScratchFolder scratch;
  const std::string dir = scratch.path();
  const std::string present = dir + "/present.txt";
  std::ofstream(present) << "x";
  const tessarin_test::SampleFiles files{present, dir + "/absent.txt"};
  const std::vector<Call> calls = make_calls(files);

  std::vector<std::string> expected;
  for (const Call &c : calls) expected.push_back(c.run());

  const int kThreads = 8;
  const int rounds = rounds_per_thread();
  std::atomic<long> calls_run{0};
  std::atomic<long> wrong{0};
  std::atomic<long> locale_changed{0};
  std::vector<std::string> first_fault(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      std::vector<std::size_t> order(calls.size());
      for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
      std::mt19937 shuffle(static_cast<unsigned>(t) * 7919u + 17u);
      for (int round = 0; round < rounds; ++round) {
        std::shuffle(order.begin(), order.end(), shuffle);
        for (std::size_t i : order) {
          const std::string answer = calls[i].run();
          ++calls_run;
          if (answer != expected[i]) {
            if (wrong++ == 0 || first_fault[static_cast<std::size_t>(t)].empty())
              first_fault[static_cast<std::size_t>(t)] =
                  calls[i].name + " gave " + answer + ", alone " + expected[i];
          }
          if (c_locale != std::setlocale(LC_ALL, nullptr) ||
              cpp_locale != std::locale().name()) {
            ++locale_changed;
            first_fault[static_cast<std::size_t>(t)] = calls[i].name + " changed a locale";
          }
        }
      }
    });
  }
  for (std::thread &thread : threads) thread.join();

  std::printf("[ figures ] %d threads, %ld calls of %zu kinds\n", kThreads,
              calls_run.load(), calls.size());
  EXPECT_EQ(0, wrong.load());
  EXPECT_EQ(0, locale_changed.load());
  for (const std::string &fault : first_fault) EXPECT_EQ("", fault);
  EXPECT_EQ(static_cast<long>(kThreads) * rounds * static_cast<long>(calls.size()),
            calls_run.load());

  std::remove(present.c_str());
  std::remove(dir.c_str());
  std::locale::global(saved_global);
}

}  // namespace
