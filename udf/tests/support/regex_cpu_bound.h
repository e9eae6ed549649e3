/*
** The CPU bound of one regular-expression call, as the tests hold it:
** cpu_seconds_of(body) is the CPU time the calling thread spends in body
** (the cores' thread clock), and kRegexCpuBoundSeconds the whole call's
** bound (RegexCallBudget::kCpuSecondsLimit) plus the fifth a call may
** pass it by: the step at which the clock is read last, and the answer's
** making after it.
*/
#ifndef TESSARIN_TESTS_REGEX_CPU_BOUND_H
#define TESSARIN_TESTS_REGEX_CPU_BOUND_H

#include "platform.h"
#include "regex_call_budget.h"

#include <functional>

constexpr double kRegexCpuBoundSeconds = 1.2 * tessarin::RegexCallBudget::kCpuSecondsLimit;

inline double cpu_seconds_of(const std::function<void()> &body) {
  const double start = tessarin::thread_cpu_seconds();
  body();
  return tessarin::thread_cpu_seconds() - start;
}

#endif
