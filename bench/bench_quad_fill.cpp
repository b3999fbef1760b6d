// The vertex fill of 100,000 live billboard quads (Basic draw type, 24-byte
// vertices, scaled by their parent) through an instance's real draw tables
// into vertex memory, beside a plain write of the same number of bytes into
// the same memory: the floor a fill that writes each vertex once can
// approach.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/draw_info.h"
#include "core/effect_factory.h"
#include "core/effect_file.h"
#include "core/memory_allocator.h"
#include "core/node_header.h"
#include "core/runtime_context.h"
#include "core/runtime_globals.h"
#include "core/update_info.h"
#include "sim/effect_instance.h"
#include "tests/support/memory_vertex_manager.h"
#include "tools/effect_file_writer.h"

namespace {

using Writer = lm3::tools::EffectFileWriter;

constexpr std::int32_t kQuads = 100000;
constexpr std::int32_t kFrameBytes = kQuads * 6 * 24;

class HeapAllocator : public lm3::MemoryAllocatorInterface {
 public:
  void* Allocate(std::uint32_t size, std::uint32_t /*tag*/) override { return std::malloc(size); }
  void Free(void* block, std::uint32_t /*tag*/) override { std::free(block); }
  std::uint32_t GetCapacity(std::uint32_t /*tag*/) override { return 0x7FFFFFFF; }
};

// One Quad emitter under the root that makes all its quads in its first
// update and keeps them; unit quads of scale 1 following their parent.
std::vector<std::uint8_t> WriteBillboardEffect() {
  Writer writer;
  const Writer::NodeId quad = writer.AddNode(Writer::kRoot, lm3::NodeTypeConst_EmitterQuad);
  writer.SetU8(quad, lm3::res::kEnabledAt, 1);
  const auto u32 = [&](const char* field, std::uint32_t value) {
    writer.SetU32(quad, writer.FieldAt(quad, field), value);
  };
  const auto vec = [&](const char* field, float x, float y, float z) {
    writer.SetVec4(quad, writer.FieldAt(quad, field), x, y, z, 1.0f);
  };
  u32("Life", 32767);
  u32("GenerateType", lm3::GenerateTypeConst_Constant);
  u32("GenerateCount", kQuads);
  u32("ConstantGenerationFrames", 1);
  u32("BurstCount", 1);
  u32("TranslateParentInfluenceType", lm3::TranslateParentNodeInfluenceTypeConst_On);
  u32("RotateParentInfluenceType", lm3::RotateParentNodeInfluenceTypeConst_On);
  u32("ScaleParentInfluenceType", lm3::ScaleParentNodeInfluenceTypeConst_On);
  vec("ScaleValue", 1.0f, 1.0f, 1.0f);
  vec("Size", 0.5f, 0.5f, 0.0f);
  vec("TranslateValue", 1.0f, 2.0f, -3.0f);
  return writer.Build().bytes;
}

// A runtime with one instance of the effect after its first update, and
// vertex memory of exactly one frame's bytes.
class BillboardFrame {
 public:
  BillboardFrame() : scope_(context_), file_(WriteBillboardEffect()) {
    lm3::InitRuntimeGlobals(lm3::GetEffectFactory().Started);
    lm3::SetAllocator(lm3::GetAllocatorHolder(), &allocator_);
    lm3::GetVertexManagerSlot().Manager = &vertices_;
    if (lm3::res::LoadEffectBinary(file_.data(), file_.size()) != lm3::res::EffectFileFault::None) {
      return;
    }
    root_ = lm3::CreateEffectInstance(lm3::GetEffectFactory(), file_.data());
    if (root_ != nullptr) {
      lm3::UpdateInfo update;
      update.SetFrameDelta(1.0f);
      lm3::UpdateEffectInstance(*root_, update);
    }
  }
  ~BillboardFrame() {
    lm3::DestroyEffectInstance(lm3::GetEffectFactory(), root_);
    lm3::ShutdownRuntimeGlobals(lm3::GetEffectFactory().Started);
  }
  BillboardFrame(const BillboardFrame&) = delete;
  BillboardFrame& operator=(const BillboardFrame&) = delete;

  bool Built() const { return root_ != nullptr; }
  lm3::ControlNullObject& Root() { return *root_; }
  lm3::test::MemoryVertexManager& Vertices() { return vertices_; }
  lm3::DrawInfo& Info() { return info_; }

 private:
  lm3::RuntimeContext context_;
  lm3::ScopedRuntimeContext scope_;
  HeapAllocator allocator_;
  lm3::test::MemoryVertexManager vertices_{kFrameBytes, 1};
  std::vector<std::uint8_t> file_;
  lm3::ControlNullObject* root_ = nullptr;
  lm3::DrawInfo info_;
};

void BM_FillQuads100k(benchmark::State& state) {
  BillboardFrame frame;
  if (!frame.Built()) {
    state.SkipWithError("the instance was not built");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    frame.Vertices().Reset();
    state.ResumeTiming();
    lm3::FillEffectVertices(frame.Root(), frame.Info());
    benchmark::ClobberMemory();
  }
  if (frame.Vertices().Used() != kFrameBytes || !frame.Vertices().IsUnusedSpaceUntouched()) {
    state.SkipWithError("the fill did not write exactly its quads");
    return;
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t{kFrameBytes});
}
BENCHMARK(BM_FillQuads100k)->Unit(benchmark::kMillisecond);

void BM_WriteQuads100k(benchmark::State& state) {
  BillboardFrame frame;
  lm3::DrawTableRequest request{kFrameBytes, 0, 0};
  for (auto _ : state) {
    state.PauseTiming();
    frame.Vertices().Reset();
    state.ResumeTiming();
    void* block = frame.Vertices().Allocate(request);
    std::memset(block, 0x3F, kFrameBytes);
    benchmark::DoNotOptimize(block);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t{kFrameBytes});
}
BENCHMARK(BM_WriteQuads100k)->Unit(benchmark::kMillisecond);

}  // namespace
