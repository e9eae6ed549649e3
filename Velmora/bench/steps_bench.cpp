// Velmora's steps on one template pair of M parameters (M = 1,000, 10,000
// and 100,000), beside the floor of the same work: loading both documents
// with wxXmlDocument and saving the new one safely; and, apart, the writing
// of a document and the check that what was written reads back the same.
// Run: build/Velmora/bench/velmora_steps_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include "floor_steps.h"
#include "path_forms.h"
#include "platform/platform.h"
#include "platform/safe_save.h"
#include "scratch_folder.h"
#include "sync/encoding_check.h"
#include "sync/parameter_file.h"
#include "sync/parameter_sync.h"
#include "sync/parameters.h"
#include "sync/template_load.h"
#include "template_pairs.h"

namespace {

// A scratch folder holding one pair, removed with it.
class Pair {
 public:
  explicit Pair(std::size_t parameters)
      : newText(TemplateDocument(parameters, false)),
        oldPath(folder / "old.xml"),
        newPath(folder / "new.xml") {
    Write(oldPath, TemplateDocument(parameters, true));
    ResetNew();
  }
  void ResetNew() const { Write(newPath, newText); }
  std::wstring OldPath() const { return std::wstring(oldPath.begin(), oldPath.end()); }
  std::wstring NewPath() const { return std::wstring(newPath.begin(), newPath.end()); }

 private:
  static void Write(const std::string& path, const std::string& text) {
    if (!WriteBytes(path, text)) std::abort();
  }
  const ScratchFolder folder{"velmora-bench"};
  const std::string newText, oldPath, newPath;
};

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

void BM_LoadParameterFile(benchmark::State& state) {
  const Pair pair(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    ParameterFileAtPath file(pair.NewPath());
    benchmark::DoNotOptimize(file.Parameters().data());
  }
}
BENCHMARK(BM_LoadParameterFile)->Apply(Sizes);

// The carrying of the old values into the new parameters, both read once
// (the lists keep their texts as read, so every round does the same work).
void BM_CarryValues(benchmark::State& state) {
  const Pair pair(static_cast<std::size_t>(state.range(0)));
  const ParameterFileAtPath oldFile(pair.OldPath());
  ParameterFileAtPath newFile(pair.NewPath());
  for (auto _ : state)
    benchmark::DoNotOptimize(CarryValues(oldFile.Parameters(), &newFile.Parameters()));
}
BENCHMARK(BM_CarryValues)->Apply(Sizes);

void BM_SyncAndSave(benchmark::State& state) {
  const Pair pair(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    pair.ResetNew();
    state.ResumeTiming();
    ParameterSyncAtPaths sync(pair.OldPath(), pair.NewPath());
    const SyncResult result = sync.Sync();
    benchmark::DoNotOptimize(result.count);
    if (result.saveFailed) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SyncAndSave)->Apply(Sizes);

// A loaded document and the bytes that a save of it writes.
struct Written {
  explicit Written(const Pair& pair) {
    if (!LoadLikeVelmora(pair.NewPath(), &document) || !WriteLikeVelmora(document, &bytes))
      std::abort();
  }
  wxXmlDocument document;
  std::string bytes;
};

// Writing the document into memory, as every save does.
void BM_WriteDocument(benchmark::State& state) {
  const Pair pair(static_cast<std::size_t>(state.range(0)));
  const Written written(pair);
  for (auto _ : state) {
    wxMemoryOutputStream out;
    benchmark::DoNotOptimize(written.document.Save(out, 2));
  }
}
BENCHMARK(BM_WriteDocument)->Apply(Sizes);

// The check that a save reads back as the same document (ReadsBackAsSame):
// the written bytes loaded again as a template is and the two trees compared.
void BM_ReadBackCheck(benchmark::State& state) {
  const Pair pair(static_cast<std::size_t>(state.range(0)));
  const Written written(pair);
  for (auto _ : state)
    if (!ReadsBackAsSame(written.document, written.bytes)) state.SkipWithError("differs");
}
BENCHMARK(BM_ReadBackCheck)->Apply(Sizes);

// The check every save makes before writing: each text of the document
// written and read back in the declared encoding, without a second parse.
void BM_SaveCheckBeforeWriting(benchmark::State& state) {
  const Pair pair(static_cast<std::size_t>(state.range(0)));
  const Written written(pair);
  for (auto _ : state)
    if (!WritesWithoutLoss(written.document)) state.SkipWithError("refused");
}
BENCHMARK(BM_SaveCheckBeforeWriting)->Apply(Sizes);

void BM_FloorLoadBothSaveNew(benchmark::State& state) {
  const Pair pair(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    pair.ResetNew();
    state.ResumeTiming();
    wxXmlDocument oldDocument, newDocument;
    LoadLikeVelmora(pair.OldPath(), &oldDocument);
    LoadLikeVelmora(pair.NewPath(), &newDocument);
    std::string bytes;
    WriteLikeVelmora(newDocument, &bytes);
    if (!SaveFileSafely(pair.NewPath(), bytes)) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_FloorLoadBothSaveNew)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
