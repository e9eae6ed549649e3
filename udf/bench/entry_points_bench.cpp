// Each Tessarin entry point of the table called directly (BM_<entry
// point>, registered from visit_entry_points), with its result freed as the
// server frees it, beside the costs it cannot avoid: an ib_util_malloc()
// block taken and freed, and the string-stream form it replaced.
// Run: build/udf/bench/tessarin_entry_points_bench (LC_ALL sets the
// user-default locale of format_float_locale and strings_are_equal).
#include "entry_samples.h"
#include "tessarin.h"

#include <benchmark/benchmark.h>
#include <ib_util.h>

#include <cstdlib>
#include <ctime>
#include <locale>

#ifndef _WIN32
#include <locale.h>
#endif
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

const double kValues[] = {12.3456, -0.001, 1234567.891, 0.4363323129985824, -1.5e-3};
const char *const kNumberTexts[] = {"12.3456", "-0.001", "1234567.891", "  12.345 m", "-7e2"};
const int kCount = 5;

template <class Call>
void run(benchmark::State &state, Call call) {
  int i = 0;
  for (auto _ : state) {
    char *result = call(i);
    benchmark::DoNotOptimize(result);
    std::free(result);
    i = (i + 1) % kCount;
  }
}

void BM_Floor_IbUtilMalloc(benchmark::State &state) {
  run(state, [](int) {
    char *text = static_cast<char *>(ib_util_malloc(16));
    text[0] = '\0';
    return text;
  });
}
BENCHMARK(BM_Floor_IbUtilMalloc);

void BM_Floor_StreamFixed(benchmark::State &state) {
  int i = 0;
  for (auto _ : state) {
    std::stringstream out;
    out.imbue(std::locale::classic());
    out.setf(std::ios_base::fixed, std::ios_base::floatfield);
    out.precision(2);
    out << kValues[i];
    benchmark::DoNotOptimize(out.str());
    i = (i + 1) % kCount;
  }
}
BENCHMARK(BM_Floor_StreamFixed);

void BM_Floor_UserLocale(benchmark::State &state) {
  for (auto _ : state) {
    std::locale user("");
    benchmark::DoNotOptimize(user);
  }
}
BENCHMARK(BM_Floor_UserLocale);

#ifndef _WIN32
// The locale objects that format_float_locale and strings_are_equal must
// make and free on every call, after one call of each has had the module
// keep the locale's data loaded: what the C library still does per call.
void BM_Floor_NewlocaleNumeric(benchmark::State &state) {
  std::free(format_float_locale("1", nullptr));
  const short decimals = 2;
  std::free(format_float_locale("1", &decimals));
  for (auto _ : state) {
    locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    benchmark::DoNotOptimize(user);
    if (user != static_cast<locale_t>(0)) freelocale(user);
  }
}
BENCHMARK(BM_Floor_NewlocaleNumeric);

void BM_Floor_NewlocaleCtype(benchmark::State &state) {
  (void)strings_are_equal("a", "A");
  for (auto _ : state) {
    locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    benchmark::DoNotOptimize(user);
    if (user != static_cast<locale_t>(0)) freelocale(user);
  }
}
BENCHMARK(BM_Floor_NewlocaleCtype);
#endif

// The samples each entry point is benchmarked on, cycled through in turn:
// BenchSamples<&entry>::of() gives tuples of argument values in
// declaration order (as entry_samples.h's, called by call_sample).  There
// is no general BenchSamples: an entry point of the table
// (visit_entry_points, tessarin_entry_points.h) without its
// specialisation here does not compile, so a new function is benchmarked
// or the build fails.  The values are those of the figures in
// docs/performance.md; an alias and a twin entry point take their
// function's.
template <auto entry>
struct BenchSamples;

using Ratio = std::tuple<double>;
using Pair = std::tuple<double, double>;
using NumberText = std::tuple<const char *, short>;

std::vector<Ratio> radians() {
  std::vector<Ratio> all;
  for (double value : kValues) all.emplace_back(value);
  return all;
}

template <>
struct BenchSamples<&::percent_change> {
  static std::vector<Pair> of() {
    std::vector<Pair> all;
    for (int i = 0; i < kCount; ++i) all.emplace_back(kValues[i], kValues[(i + 1) % kCount]);
    return all;
  }
};
template <>
struct BenchSamples<&::percent_difference> : BenchSamples<&::percent_change> {};
template <>
struct BenchSamples<&::percent_ratio> : BenchSamples<&::percent_difference> {};

template <>
struct BenchSamples<&::format_float> {
  static std::vector<std::tuple<double, ISC_LONG, short>> of() {
    std::vector<std::tuple<double, ISC_LONG, short>> all;
    for (double value : kValues) all.emplace_back(value, 0, short(2));
    return all;
  }
};

template <>
struct BenchSamples<&::format_float_c> {
  static std::vector<NumberText> of() {
    std::vector<NumberText> all;
    for (const char *text : kNumberTexts) all.emplace_back(text, short(2));
    return all;
  }
};
template <>
struct BenchSamples<&::format_float_locale_utf8> : BenchSamples<&::format_float_c> {};
template <>
struct BenchSamples<&::format_float_locale> : BenchSamples<&::format_float_c> {};

template <>
struct BenchSamples<&::format_degree> {
  static std::vector<std::tuple<short>> of() {
    std::vector<std::tuple<short>> all;
    for (short code = 0; code < kCount; ++code) all.emplace_back(code);
    return all;
  }
};

template <>
struct BenchSamples<&::format_angle> {
  static std::vector<Ratio> of() { return radians(); }
};
template <>
struct BenchSamples<&::format_latitude> : BenchSamples<&::format_angle> {};
template <>
struct BenchSamples<&::format_longitude> : BenchSamples<&::format_angle> {};
template <>
struct BenchSamples<&::format_latitude_iso_6709> : BenchSamples<&::format_angle> {};
template <>
struct BenchSamples<&::format_longitude_iso_6709> : BenchSamples<&::format_angle> {};
template <>
struct BenchSamples<&::format_canting> : BenchSamples<&::format_angle> {};

template <>
struct BenchSamples<&::parse_canting> {
  static std::vector<std::tuple<const char *>> of() {
    return {{"1/250"}, {"-1/40"}, {"3/7"}, {"1/0"}, {"x"}};
  }
};

template <>
struct BenchSamples<&::format_time_utf8> {
  static std::vector<std::tuple<ISC_TIMESTAMP, const char *>> of() {
    ISC_TIMESTAMP moment;
    moment.timestamp_date = 60000;
    moment.timestamp_time = 470000000;
    return {{moment, "%Y-%m-%d %H:%M:%S"}};
  }
};
template <>
struct BenchSamples<&::format_time> : BenchSamples<&::format_time_utf8> {};

template <>
struct BenchSamples<&::regex_substring_utf8> {
  static std::vector<std::tuple<const char *, const char *, const char *>> of() {
    std::vector<std::tuple<const char *, const char *, const char *>> all;
    for (const char *subject : {"order 12345", "no digits", "a1b22c333", "", "2026-12-15"})
      all.emplace_back(subject, "[0-9]+", "none");
    return all;
  }
};
template <>
struct BenchSamples<&::regex_substring> : BenchSamples<&::regex_substring_utf8> {};

template <>
struct BenchSamples<&::strings_are_equal> {
  static std::vector<std::tuple<const char *, const char *>> of() {
    return {{"привет", "ПРИВЕТ"}, {"abc", "abd"}, {"Straße", "STRASSE"}, {"x", "X"},
            {"Hello World", "hello world"}};
  }
};

template <>
struct BenchSamples<&::file_validate> {
  static std::vector<std::tuple<const char *>> of() {
    return {{"/etc/passwd"}, {"/no/such/file"}, {"/etc/hostname"}, {"/"}, {"/etc"}};
  }
};

// The answer of one call let go of: a text freed as the server frees it.
void release(char *text) {
  benchmark::DoNotOptimize(text);
  std::free(text);
}
template <class Number>
void release(Number number) {
  benchmark::DoNotOptimize(number);
}

// The entry point called on its samples in turn, each answer let go of.
template <auto entry>
void bench_entry(benchmark::State &state) {
  const auto samples = BenchSamples<entry>::of();
  std::size_t i = 0;
  for (auto _ : state) {
    release(tessarin_test::call_sample<entry>(samples[i]));
    i = (i + 1) % samples.size();
  }
}

// Registers BM_<name> for every entry point of the table.
struct Registration {
  template <auto entry>
  void visit(const char *name) {
    benchmark::RegisterBenchmark((std::string("BM_") + name).c_str(), bench_entry<entry>);
  }
};

}  // namespace

int main(int argc, char **argv) {
  Registration registration;
  tessarin_legacy::visit_entry_points(registration);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
