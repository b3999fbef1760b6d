// The per-frame update of a Quad emitter with 100,000 live primitives
// (NewtonDynamics transform, curve colour and alpha), beside a plain copy of
// the same primitive array's bytes: the memory traffic of one pass over
// those records, the floor an update that visits each record once can
// approach. The update also counts the allocations it makes, which must
// stay at zero.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "core/child_generator_ring.h"
#include "core/effect_file.h"
#include "core/effect_state.h"
#include "core/instance_state.h"
#include "core/runtime_context.h"
#include "core/runtime_globals.h"
#include "core/update_info.h"
#include "sim/emitter_node_steps.h"
#include "tools/effect_file_writer.h"

namespace {

using lm3::obj::emitter::QuadEmitter;
using Writer = lm3::tools::EffectFileWriter;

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

lm3::tools::VectorKeyData ColorKey(float time, float r, float g, float b, float a) {
  lm3::tools::VectorKeyData key;
  key.value = {r, g, b, a};
  key.time = time;
  return key;
}

lm3::tools::FloatKeyData AlphaKey(float time, float value) {
  lm3::tools::FloatKeyData key;
  key.value = value;
  key.time = time;
  return key;
}

// One Quad under the root that makes all its primitives in its first
// update; they live far longer than any run. Parent influence all On, so the
// parents' matrices cost nothing per frame.
lm3::tools::WrittenEffectFile WriteQuadEffect(Writer::NodeId& quadNode) {
  Writer writer;
  const Writer::NodeId quad = writer.AddNode(Writer::kRoot, lm3::NodeTypeConst_EmitterQuad);
  quadNode = quad;
  const auto u32 = [&](const char* field, std::uint32_t value) {
    writer.SetU32(quad, writer.FieldAt(quad, field), value);
  };
  u32("Life", 32767);
  u32("GenerateType", lm3::GenerateTypeConst_Constant);
  u32("GenerateCount", kPrimitives);
  u32("ConstantGenerationFrames", 1);
  u32("BurstCount", 1);
  u32("TranslateParentInfluenceType", lm3::TranslateParentNodeInfluenceTypeConst_On);
  u32("RotateParentInfluenceType", lm3::RotateParentNodeInfluenceTypeConst_On);
  u32("ScaleParentInfluenceType", lm3::ScaleParentNodeInfluenceTypeConst_On);
  u32("TranslateType", lm3::TranslateTypeConst_NewtonDynamics);
  writer.SetVec4(quad, writer.FieldAt(quad, "TranslateSpeed"), 0.01f, 0.02f, 0.0f, 1.0f);
  writer.SetVec4(quad, writer.FieldAt(quad, "TranslateAcceleration"), 0.0f, -0.001f, 0.0f, 1.0f);
  u32("ColorType", lm3::ColorTypeConst_Curve);
  for (const char* corner :
       {"Corner0ColorCurve", "Corner1ColorCurve", "Corner2ColorCurve", "Corner3ColorCurve"}) {
    writer.SetVectorCurve(quad, writer.FieldAt(quad, corner),
                          {ColorKey(0.0f, 1, 1, 1, 1), ColorKey(1.0f, 1, 0, 0, 1)});
  }
  u32("AlphaType", 1);  // curve
  writer.SetFloatCurve(quad, writer.FieldAt(quad, "AlphaCurve"),
                       {AlphaKey(0.0f, 1.0f), AlphaKey(1.0f, 0.0f)});
  return writer.Build();
}

// A loaded effect file, an effect state as the parent, and the Quad emitter
// built from the file's record with every primitive generated.
class QuadScene {
 public:
  QuadScene() : scope_(context_) {
    lm3::SetAllocator(lm3::GetAllocatorHolder(), &allocator_);
    Writer::NodeId quad = 0;
    lm3::tools::WrittenEffectFile written = WriteQuadEffect(quad);
    file_ = std::move(written.bytes);
    ok_ = lm3::res::LoadEffectBinary(file_.data(), file_.size()) == lm3::res::EffectFileFault::None;
    const auto* record =
        reinterpret_cast<const lm3::res::Quad*>(file_.data() + written.recordAt[quad]);
    ok_ = ok_ && lm3::AllocateNodeCounterArray(state_.PrimitiveCounters, 1) &&
          lm3::AllocateNodeCounterArray(state_.GeneratorCounters, 1);
    lm3::obj::emitter::SizeEmitterObject(emitter_, record, 1, 1.0f);
    ok_ = ok_ && lm3::obj::emitter::AllocateQuadEmitterBuffers(emitter_);
    emitter_.State = &state_;
    if (ok_) {
      lm3::AddEmitterGenerator(emitter_, &state_.Instance);
      update_.SetFrameDelta(1.0f);
      lm3::obj::emitter::UpdateQuadEmitter(emitter_, update_);
    }
  }

  // Whether all primitives were made and still live.
  bool Full() const { return ok_ && emitter_.LiveTotal == static_cast<std::int32_t>(kPrimitives); }

  void Update() {
    lm3::ClearNodeCounts(state_, 0);
    lm3::obj::emitter::UpdateQuadEmitter(emitter_, update_);
  }

  const QuadEmitter& Emitter() const { return emitter_; }
  std::int64_t Allocations() const { return allocator_.allocations; }

 private:
  lm3::RuntimeContext context_;
  lm3::ScopedRuntimeContext scope_;
  CountingAllocator allocator_;
  std::vector<std::uint8_t> file_;
  lm3::EffectState state_;
  QuadEmitter emitter_;
  lm3::UpdateInfo update_;
  bool ok_ = false;
};

using Clock = std::chrono::steady_clock;

// Wall time of the timed loop per primitive and pass.
void SetNanosecondsPerPrimitive(benchmark::State& state, Clock::duration elapsed) {
  const double ns = std::chrono::duration<double, std::nano>(elapsed).count();
  state.counters["ns_per_primitive"] = ns / (static_cast<double>(state.iterations()) * kPrimitives);
}

void BM_UpdateQuads100k(benchmark::State& state) {
  QuadScene scene;
  if (!scene.Full()) {
    state.SkipWithError("the emitter did not make its primitives");
    return;
  }
  const std::int64_t allocationsBefore = scene.Allocations();
  const auto start = Clock::now();
  for (auto _ : state) {
    scene.Update();
    benchmark::ClobberMemory();
  }
  SetNanosecondsPerPrimitive(state, Clock::now() - start);
  if (!scene.Full()) {
    state.SkipWithError("primitives died during the run");
    return;
  }
  state.counters["allocations"] = static_cast<double>(scene.Allocations() - allocationsBefore);
  state.SetBytesProcessed(state.iterations() * std::int64_t{kPrimitives} *
                          std::int64_t{sizeof(lm3::prim::quad::Primitive)});
}
BENCHMARK(BM_UpdateQuads100k)->Unit(benchmark::kMillisecond);

void BM_StreamQuads100k(benchmark::State& state) {
  QuadScene scene;
  if (!scene.Full()) {
    state.SkipWithError("the emitter did not make its primitives");
    return;
  }
  const std::size_t bytes = std::size_t{kPrimitives} * sizeof(lm3::prim::quad::Primitive);
  std::vector<std::uint8_t> target(bytes);
  const auto start = Clock::now();
  for (auto _ : state) {
    std::memcpy(target.data(), scene.Emitter().Primitives, bytes);
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  SetNanosecondsPerPrimitive(state, Clock::now() - start);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_StreamQuads100k)->Unit(benchmark::kMillisecond);

}  // namespace
