// A direct call of file_validate on an existing local file beside the
// plain open and close it answers for, side by side in one run: wall time
// and the CPU time of the whole process (a worker's share included).
// Between them, the check the call hands to its worker, made on the
// calling thread (what the name is, then the open of that very file): the
// rest of a call is the hand-off.
//
//   build/release/udf/bench/tessarin_file_validate_bench
#include "readable_file-posix.h"
#include "tessarin.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// A file of its own in a scratch folder, removed at the end.
class ScratchFile {
 public:
  ScratchFile() {
    char folder[] = "/tmp/tessarin-file-validate-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr) return;
    folder_ = folder;
    path_ = folder_ + "/present.txt";
    std::FILE *file = std::fopen(path_.c_str(), "w");
    if (file != nullptr) {
      std::fputs("x\n", file);
      std::fclose(file);
    }
  }
  ~ScratchFile() {
    unlink(path_.c_str());
    rmdir(folder_.c_str());
  }
  const char *path() const { return path_.c_str(); }

 private:
  std::string folder_, path_;
};

const ScratchFile &scratch_file() {
  static const ScratchFile file;
  return file;
}

void BM_OpenClose(benchmark::State &state) {
  const char *path = scratch_file().path();
  for (auto _ : state) {
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    benchmark::DoNotOptimize(fd);
    if (fd >= 0) close(fd);
  }
}

void BM_CheckOnTheCallingThread(benchmark::State &state) {
  const char *path = scratch_file().path();
  for (auto _ : state) benchmark::DoNotOptimize(tessarin::opens_as_readable_file(path));
}

void BM_FileValidate(benchmark::State &state) {
  const char *path = scratch_file().path();
  if (file_validate(path) != 1) state.SkipWithError("the scratch file does not validate");
  for (auto _ : state) benchmark::DoNotOptimize(file_validate(path));
}

BENCHMARK(BM_OpenClose)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_CheckOnTheCallingThread)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_FileValidate)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
