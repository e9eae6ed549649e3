// The slowest regular-expression calls known: each pathological pattern
// over its subject, called once through regex_substring and once through
// regex_substring_utf8, with the thread's CPU time and the wall time of
// the call and the start of its answer.  Prints a Markdown table.
// Run: build/udf/bench/tessarin_regex_worst_cases_bench [NAME-FILTER]
#include "tessarin.h"

#include "regex_worst_cases.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

double thread_cpu_seconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

using Entry = char *(*)(const char *, const char *, const char *);

void measure(const char *entry_name, Entry entry, const RegexWorstCase &c) {
  const auto wall_start = std::chrono::steady_clock::now();
  const double cpu_start = thread_cpu_seconds();
  char *answer = entry(c.subject.c_str(), c.pattern.c_str(), "x");
  const double cpu = thread_cpu_seconds() - cpu_start;
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wall_start;
  const std::string text = answer == nullptr ? "<null>" : std::string(answer).substr(0, 40);
  std::free(answer);
  std::printf("| %s | %s | `%s` | %.3f | %.3f | %s |\n", c.name.c_str(),
              c.subject_description.c_str(), entry_name, cpu, wall.count(),
              text.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv) {
  const std::string filter = argc > 1 ? argv[1] : "";
  std::printf("| pattern | subject | entry point | CPU s | wall s | answer |\n");
  std::printf("|---|---|---|---:|---:|---|\n");
  for (const RegexWorstCase &c : regex_worst_cases()) {
    if (c.name.find(filter) == std::string::npos) continue;
    if (!c.expected_bytes.empty()) measure("regex_substring", regex_substring, c);
    if (!c.expected_utf8.empty()) measure("regex_substring_utf8", regex_substring_utf8, c);
  }
  return 0;
}
