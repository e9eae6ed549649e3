// Each Tessarin entry point called directly, with its result freed as the
// server frees it, beside the costs it cannot avoid: an ib_util_malloc()
// block taken and freed, and the string-stream form it replaced.
// Run: build/udf/bench/tessarin_entry_points_bench (LC_ALL sets the
// user-default locale of format_float_locale and strings_are_equal).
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

void BM_percent_change(benchmark::State &state) {
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(percent_change(&kValues[i], &kValues[(i + 1) % kCount]));
    i = (i + 1) % kCount;
  }
}
BENCHMARK(BM_percent_change);

void BM_percent_difference(benchmark::State &state) {
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(percent_difference(&kValues[i], &kValues[(i + 1) % kCount]));
    i = (i + 1) % kCount;
  }
}
BENCHMARK(BM_percent_difference);

void BM_format_float(benchmark::State &state) {
  const short decimals = 2;
  const int unused = 0;
  run(state, [&](int i) { return format_float(&kValues[i], &unused, &decimals); });
}
BENCHMARK(BM_format_float);

void BM_format_float_c(benchmark::State &state) {
  const short decimals = 2;
  run(state, [&](int i) { return format_float_c(kNumberTexts[i], &decimals); });
}
BENCHMARK(BM_format_float_c);

void BM_format_float_locale(benchmark::State &state) {
  const short decimals = 2;
  run(state, [&](int i) { return format_float_locale(kNumberTexts[i], &decimals); });
}
BENCHMARK(BM_format_float_locale);

void BM_format_degree(benchmark::State &state) {
  run(state, [](int i) {
    const short code = static_cast<short>(i);
    return format_degree(&code);
  });
}
BENCHMARK(BM_format_degree);

#define TESSARIN_BENCH_RADIANS(name)                                  \
  void BM_##name(benchmark::State &state) {                           \
    run(state, [](int i) { return name(&kValues[i]); });              \
  }                                                                   \
  BENCHMARK(BM_##name)

TESSARIN_BENCH_RADIANS(format_angle);
TESSARIN_BENCH_RADIANS(format_latitude);
TESSARIN_BENCH_RADIANS(format_longitude);
TESSARIN_BENCH_RADIANS(format_latitude_iso_6709);
TESSARIN_BENCH_RADIANS(format_longitude_iso_6709);
TESSARIN_BENCH_RADIANS(format_canting);

void BM_parse_canting(benchmark::State &state) {
  const char *const texts[] = {"1/250", "-1/40", "3/7", "1/0", "x"};
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(parse_canting(texts[i]));
    i = (i + 1) % kCount;
  }
}
BENCHMARK(BM_parse_canting);

void BM_format_time(benchmark::State &state) {
  ISC_TIMESTAMP moment;
  moment.timestamp_date = 60000;
  moment.timestamp_time = 470000000;
  run(state, [&](int) { return format_time(&moment, "%Y-%m-%d %H:%M:%S"); });
}
BENCHMARK(BM_format_time);

void BM_regex_substring(benchmark::State &state) {
  const char *const subjects[] = {"order 12345", "no digits", "a1b22c333", "", "2026-12-15"};
  run(state, [&](int i) { return regex_substring(subjects[i], "[0-9]+", "none"); });
}
BENCHMARK(BM_regex_substring);

void BM_strings_are_equal(benchmark::State &state) {
  const char *const firsts[] = {"привет", "abc", "Straße", "x", "Hello World"};
  const char *const seconds[] = {"ПРИВЕТ", "abd", "STRASSE", "X", "hello world"};
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(strings_are_equal(firsts[i], seconds[i]));
    i = (i + 1) % kCount;
  }
}
BENCHMARK(BM_strings_are_equal);

void BM_file_validate(benchmark::State &state) {
  const char *const paths[] = {"/etc/passwd", "/no/such/file", "/etc/hostname", "/", "/etc"};
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(file_validate(paths[i]));
    i = (i + 1) % kCount;
  }
}
BENCHMARK(BM_file_validate);

}  // namespace

BENCHMARK_MAIN();
