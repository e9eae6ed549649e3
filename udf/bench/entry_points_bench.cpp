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

// The files of file_validate's samples: this program (a file that opens)
// and a name beside it of no file.
tessarin_test::SampleFiles g_files;

// The answer of one call let go of: a text freed as the server frees it.
void release(char *text) {
  benchmark::DoNotOptimize(text);
  std::free(text);
}
template <class Number>
void release(Number number) {
  benchmark::DoNotOptimize(number);
}

// The entry point called on its samples in turn (entry_samples.h, the
// samples the tests call every entry point with), each answer let go of.
template <auto entry>
void bench_entry(benchmark::State &state) {
  const auto samples = tessarin_test::EntrySamples<entry>::of(g_files);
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
  g_files.readable = argv[0];
  g_files.absent = std::string(argv[0]) + ".absent";
  Registration registration;
  tessarin_legacy::visit_entry_points(registration);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
