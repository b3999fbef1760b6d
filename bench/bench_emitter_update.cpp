// The per-frame update of a Quad emitter with 100,000 live primitives
// (NewtonDynamics transform, curve colour and alpha), beside a plain copy of
// the same primitive array's bytes: the memory traffic of one pass over
// those records, the floor an update that visits each record once can
// approach. The steady workload has no random ranges; the varied one has
// them on the movement speed and on every curve. The update also counts the
// allocations it makes, which must stay at zero.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/support/quad_update_scene.h"
#include "tools/quad_update_effects.h"

namespace {

using lm3::tools::QuadUpdateWorkload;

constexpr std::uint32_t kPrimitives = 100000;

// Heap blocks, counted.
class CountingAllocator : public lm3::MemoryAllocatorInterface {
 public:
  void* Allocate(std::uint32_t size, std::uint32_t /*tag*/) override {
    ++allocations;
    return std::malloc(size);
  }
  void Free(void* block, std::uint32_t /*tag*/) override { std::free(block); }
  std::uint32_t GetCapacity(std::uint32_t /*tag*/) override { return 0; }

  std::int64_t allocations = 0;
};

// The scene of a workload after its first update, which made every
// primitive.
class QuadBench {
 public:
  explicit QuadBench(QuadUpdateWorkload workload)
      : scene_(lm3::tools::WriteQuadUpdateEffect(workload, kPrimitives), allocator_) {
    if (scene_.Built()) {
      scene_.Update();
    }
  }

  // Whether all primitives were made and still live.
  bool Full() const {
    return scene_.Built() && scene_.Emitter().LiveTotal == static_cast<std::int32_t>(kPrimitives);
  }
  lm3::test::QuadUpdateScene& Scene() { return scene_; }
  std::int64_t Allocations() const { return allocator_.allocations; }

 private:
  CountingAllocator allocator_;
  lm3::test::QuadUpdateScene scene_;
};

using Clock = std::chrono::steady_clock;

// Wall time of the timed loop per primitive and pass.
void SetNanosecondsPerPrimitive(benchmark::State& state, Clock::duration elapsed) {
  const double ns = std::chrono::duration<double, std::nano>(elapsed).count();
  state.counters["ns_per_primitive"] = ns / (static_cast<double>(state.iterations()) * kPrimitives);
}

void RunUpdate(benchmark::State& state, QuadUpdateWorkload workload) {
  QuadBench bench(workload);
  if (!bench.Full()) {
    state.SkipWithError("the emitter did not make its primitives");
    return;
  }
  const std::int64_t allocationsBefore = bench.Allocations();
  const auto start = Clock::now();
  for (auto _ : state) {
    bench.Scene().Update();
    benchmark::ClobberMemory();
  }
  SetNanosecondsPerPrimitive(state, Clock::now() - start);
  if (!bench.Full()) {
    state.SkipWithError("primitives died during the run");
    return;
  }
  state.counters["allocations"] = static_cast<double>(bench.Allocations() - allocationsBefore);
  state.SetBytesProcessed(state.iterations() * std::int64_t{kPrimitives} *
                          std::int64_t{sizeof(lm3::prim::quad::Primitive)});
}

void BM_UpdateQuads100k(benchmark::State& state) { RunUpdate(state, QuadUpdateWorkload::Steady); }
BENCHMARK(BM_UpdateQuads100k)->Unit(benchmark::kMillisecond);

void BM_UpdateQuads100kVaried(benchmark::State& state) {
  RunUpdate(state, QuadUpdateWorkload::Varied);
}
BENCHMARK(BM_UpdateQuads100kVaried)->Unit(benchmark::kMillisecond);

void BM_StreamQuads100k(benchmark::State& state) {
  QuadBench bench(QuadUpdateWorkload::Steady);
  if (!bench.Full()) {
    state.SkipWithError("the emitter did not make its primitives");
    return;
  }
  const std::size_t bytes = std::size_t{kPrimitives} * sizeof(lm3::prim::quad::Primitive);
  std::vector<std::uint8_t> target(bytes);
  const auto start = Clock::now();
  for (auto _ : state) {
    std::memcpy(target.data(), bench.Scene().Emitter().Primitives, bytes);
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  SetNanosecondsPerPrimitive(state, Clock::now() - start);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_StreamQuads100k)->Unit(benchmark::kMillisecond);

}  // namespace
