// The cost of loading a model file (validation and the clean-up of its
// run-time words) against a plain copy of the same bytes, and of the
// animation every model draw runs first (all records evaluated, world
// matrices propagated).

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/file_copy_baseline.h"
#include "render/model_animation.h"
#include "render/model_file_loading.h"
#include "tools/sample_models.h"

namespace {

const std::vector<std::uint8_t>& LargeModel() {
  static const std::vector<std::uint8_t> bytes = lm3::tools::WriteLargeModel(256, 256).bytes;
  return bytes;
}

void BM_LoadModelFile(benchmark::State& state) {
  const std::vector<std::uint8_t>& stored = LargeModel();
  std::vector<std::uint8_t> block(stored.size());
  for (auto _ : state) {
    state.PauseTiming();
    std::memcpy(block.data(), stored.data(), stored.size());
    state.ResumeTiming();
    if (!lm3::model::LoadModelFile(block.data(), block.size(), lm3::LogSink{})) {
      state.SkipWithError("the large model was refused");
      break;
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stored.size()));
}
BENCHMARK(BM_LoadModelFile)->Unit(benchmark::kMicrosecond);

void BM_CopyModelFile(benchmark::State& state) { RunFileCopyBaseline(state, LargeModel()); }
BENCHMARK(BM_CopyModelFile)->Unit(benchmark::kMicrosecond);

// One draw's animation of a model of `nodes` animated nodes.
void BM_AnimateModel(benchmark::State& state) {
  std::vector<std::uint8_t> block =
      lm3::tools::WriteLargeModel(1, static_cast<std::size_t>(state.range(0))).bytes;
  if (!lm3::model::LoadModelFile(block.data(), block.size(), lm3::LogSink{})) {
    state.SkipWithError("the model was refused");
    return;
  }
  lm3::model::ModelAnimationRuntime runtime{};
  lm3::model::SetupModelAnimation(runtime, block.data());
  lm3::Matrix44 identity;
  lm3::SetIdentityMatrix44(identity);
  float t = 0.0f;
  for (auto _ : state) {
    lm3::model::AnimateModel(runtime, t);
    lm3::model::UpdateNodeWorldMatrices(runtime, lm3::model::GetRootNode(runtime), identity);
    t = t < 2.0f ? t + 1.0f / 60.0f : 0.0f;
    benchmark::ClobberMemory();
  }
  state.counters["nodes"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_AnimateModel)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
