#ifndef LUMORA_BENCH_FILE_COPY_BASELINE_H
#define LUMORA_BENCH_FILE_COPY_BASELINE_H

// The baseline of the file-loading benchmarks: a plain copy of the file's
// bytes, with the same bytes-per-second counter.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

inline void RunFileCopyBaseline(benchmark::State& state, const std::vector<std::uint8_t>& stored) {
  std::vector<std::uint8_t> block(stored.size());
  for (auto _ : state) {
    std::memcpy(block.data(), stored.data(), stored.size());
    benchmark::DoNotOptimize(block.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stored.size()));
}

#endif  // LUMORA_BENCH_FILE_COPY_BASELINE_H
