// The pathological regular-expression calls through SQL: each case of
// regex_worst_cases.h meant for UTF-8 text, selected once through the
// legacy function (regex_substring) and once through the UDR function
// (udr_regex_substring) in the embedded engine (EngineTest: a private root
// and scratch database), with the wall time and the calling thread's CPU
// time of the query (the embedded engine runs it on this thread).  Prints a
// Markdown table; never run by ctest.
// Run: build/udf/bench/tessarin_regex_worst_cases_sql_bench
//      (LD_LIBRARY_PATH=build/firebird-engines/linux-VERSION/lib for a kit)
#include "engine_fixture.h"
#include "regex_worst_cases.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace {

double thread_cpu_seconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

class RegexWorstCasesSql : public tessarin_test::EngineTest {};

TEST_F(RegexWorstCasesSql, TimeEachCallThroughBothModules) {
  std::printf("| pattern | subject | function | CPU s | wall s | answer |\n");
  std::printf("|---|---|---|---:|---:|---|\n");
  for (const RegexWorstCase &c : regex_worst_cases()) {
    if (c.expected_utf8.empty()) continue;
    for (const char *function : {"regex_substring", "udr_regex_substring"}) {
      const std::string sql = std::string("SELECT ") + function + "(" + Quote(c.subject) + ", " +
                              Quote(c.pattern) + ", 'x') FROM RDB$DATABASE";
      const auto wall_start = std::chrono::steady_clock::now();
      const double cpu_start = thread_cpu_seconds();
      const tessarin_test::SqlValue answer = Value(sql);
      const double cpu = thread_cpu_seconds() - cpu_start;
      const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wall_start;
      std::printf("| %s | %s | `%s` | %.3f | %.3f | %s |\n", c.name.c_str(),
                  c.subject_description.c_str(), function, cpu, wall.count(),
                  answer.bytes.substr(0, 40).c_str());
      std::fflush(stdout);
      EXPECT_EQ(c.expected_utf8, answer.bytes.substr(0, 80)) << c.name << " through " << function;
    }
  }
}

}  // namespace
