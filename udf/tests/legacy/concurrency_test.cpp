// Eight threads calling every entry point in a mixed order.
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
#include <vector>

namespace {

std::string text_answer(char *result) {
  if (result == nullptr) return "NULL";
  std::string text(result);
  std::free(result);
  return text;
}

std::string number_answer(double value) {
  if (std::isnan(value)) return "nan";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

struct Call {
  std::string name;
  std::function<std::string()> run;
};

std::vector<Call> make_calls(const std::string &present, const std::string &absent) {
  static const double radians[] = {-0.7853981633974483, 1.5707963267948966, 0.0,
                                   -1e-300, 1.7976931348623157e308};
  static const short decimals[] = {0, 2, 7, -1};
  static const ISC_TIMESTAMP moment{58849, 450000000};
  std::vector<Call> calls;
  for (const double &r : radians) {
    const double *p = &r;
    const std::string arg = number_answer(r);
    calls.push_back({"format_angle " + arg, [p] { return text_answer(format_angle(p)); }});
    calls.push_back({"format_latitude " + arg, [p] { return text_answer(format_latitude(p)); }});
    calls.push_back({"format_longitude " + arg, [p] { return text_answer(format_longitude(p)); }});
    calls.push_back({"format_latitude_iso_6709 " + arg, [p] { return text_answer(format_latitude_iso_6709(p)); }});
    calls.push_back({"format_longitude_iso_6709 " + arg, [p] { return text_answer(format_longitude_iso_6709(p)); }});
    calls.push_back({"format_canting " + arg, [p] { return text_answer(format_canting(p)); }});
    for (const short &d : decimals) {
      const short *q = &d;
      calls.push_back({"format_float " + arg, [p, q] { return text_answer(format_float(p, nullptr, q)); }});
    }
    calls.push_back({"percent_change " + arg, [p] { const double b = 3.5; return number_answer(percent_change(p, &b)); }});
    calls.push_back({"percent_difference " + arg, [p] { const double b = 3.5; return number_answer(percent_difference(p, &b)); }});
    calls.push_back({"percent_ratio " + arg, [p] { const double b = 3.5; return number_answer(percent_ratio(p, &b)); }});
  }
  for (const char *text : {"1234567.891", "-0.0005", "1e400", "12,5", "abc"}) {
    for (const short &d : decimals) {
      const short *q = &d;
      calls.push_back({std::string("format_float_c ") + text, [text, q] { return text_answer(format_float_c(text, q)); }});
      calls.push_back({std::string("format_float_locale ") + text, [text, q] { return text_answer(format_float_locale(text, q)); }});
    }
  }
  for (short code = 0; code <= 5; ++code) {
    calls.push_back({"format_degree " + std::to_string(code), [code] { return text_answer(format_degree(&code)); }});
  }
  for (const char *text : {"1/40", "-1/500", "3", "", " 2.5 / 0"}) {
    calls.push_back({std::string("parse_canting ") + text, [text] { return number_answer(parse_canting(text)); }});
  }
  for (const char *format : {"%Y-%m-%d %H:%M:%S", "%A %B %c %p", "%q", "%%"}) {
    calls.push_back({std::string("format_time ") + format, [format] { return text_answer(format_time(&moment, format)); }});
  }
  const char *const regex_cases[][3] = {
      {"order 12345 shipped", "[0-9]+", "none"},
      {"Gr\xfc\xdf" "e aus K\xf6ln", "[[:alpha:]]+", "none"},
      {"tel 555-1234", "(\\d+)-(\\d+)", ""},
      {"abc", "(", "fallback"},
      {"ABC", "abc", "no match"},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "(a|aa)*c", "x"},
  };
  for (const auto &r : regex_cases) {
    calls.push_back({std::string("regex_substring ") + r[1], [r] { return text_answer(regex_substring(r[0], r[1], r[2])); }});
    calls.push_back({std::string("regex_substring_utf8 ") + r[1], [r] { return text_answer(regex_substring_utf8(r[0], r[1], r[2])); }});
  }
  const char *const compare_cases[][2] = {
      {"Stra\xc3\x9f" "e \xc3\xa4", "STRA\xc3\x9f" "E \xc3\x84"}, {"abc", "abd"}, {"\xff", "\xff"}, {"", ""}};
  for (const auto &c : compare_cases) {
    calls.push_back({std::string("strings_are_equal ") + c[0], [c] { return number_answer(strings_are_equal(c[0], c[1])); }});
  }
  calls.push_back({"file_validate present", [present] { return number_answer(file_validate(present.c_str())); }});
  calls.push_back({"file_validate absent", [absent] { return number_answer(file_validate(absent.c_str())); }});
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
  const std::vector<Call> calls = make_calls(present, dir + "/absent.txt");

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
