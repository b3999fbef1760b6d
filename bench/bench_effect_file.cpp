// The cost of loading an effect file (validation plus relocation in place)
// against a plain copy of the same bytes. Each load works on a fresh copy;
// the copy itself is not timed.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/file_copy_baseline.h"
#include "core/effect_file.h"
#include "tools/sample_effects.h"

namespace {

const std::vector<std::uint8_t>& LargeFile() {
  static const std::vector<std::uint8_t> bytes = lm3::tools::WriteLargeEffect(64, 48).bytes;
  return bytes;
}

void BM_LoadEffectFile(benchmark::State& state) {
  const std::vector<std::uint8_t>& stored = LargeFile();
  std::vector<std::uint8_t> block(stored.size());
  for (auto _ : state) {
    state.PauseTiming();
    std::memcpy(block.data(), stored.data(), stored.size());
    state.ResumeTiming();
    const lm3::res::EffectFileFault fault = lm3::res::LoadEffectBinary(block.data(), block.size());
    if (fault != lm3::res::EffectFileFault::None) {
      state.SkipWithError(lm3::res::DescribeEffectFileFault(fault));
      break;
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stored.size()));
}
BENCHMARK(BM_LoadEffectFile)->Unit(benchmark::kMicrosecond);

void BM_CopyEffectFile(benchmark::State& state) { RunFileCopyBaseline(state, LargeFile()); }
BENCHMARK(BM_CopyEffectFile)->Unit(benchmark::kMicrosecond);

}  // namespace
