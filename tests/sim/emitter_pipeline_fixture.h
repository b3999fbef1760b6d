#ifndef LUMORA_TESTS_SIM_EMITTER_PIPELINE_FIXTURE_H
#define LUMORA_TESTS_SIM_EMITTER_PIPELINE_FIXTURE_H

// A Quad emitter object with its buffers, an effect state with counters for
// one node, and parent instances, for the tests of the per-frame pipeline
// and the parent-influence matrices. StandInSteps replaces the Quad's own
// primitive steps with a minimal kind: a life from the record, and an x that
// grows by one in every update after the fresh one. It notes what the
// pipeline hands it.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/effect_state.h"
#include "core/instance_state.h"
#include "core/runtime_context.h"
#include "core/runtime_globals.h"
#include "core/update_info.h"
#include "sim/generation_timing.h"
#include "sim/primitive_update.h"
#include "sim/quad_emitter.h"
#include "tests/sim/emitter_record_file.h"
#include "tests/support/failing_allocator.h"

namespace lm3::test {

using QuadEmitterObject = obj::emitter::Quad<res::Quad>;
using QuadPrimitive = prim::quad::Primitive;

struct InitializedRange {
  std::int32_t first;
  std::int32_t end;
  std::uint32_t seedWord;
  // The random state the range started from.
  std::uint32_t randomW;
};

struct StandInSteps {
  static constexpr bool kHasFieldStates = true;
  static constexpr bool kHasParentInfluenceTypes = true;

  static std::vector<InitializedRange>& Ranges() {
    static std::vector<InitializedRange> ranges;
    return ranges;
  }
  // Where the primitive array starts, to turn pointers into slots.
  static const QuadPrimitive*& Base() {
    static const QuadPrimitive* base = nullptr;
    return base;
  }

  static void Initialize(QuadPrimitive* first, QuadPrimitive* end, const res::Quad* record,
                         XorShiftRandom generator, std::uint32_t seedWord) {
    Ranges().push_back({static_cast<std::int32_t>(first - Base()),
                        static_cast<std::int32_t>(end - Base()), seedWord, generator.w});
    for (QuadPrimitive* p = first; p != end; ++p) {
      policy::InitEmitterLife(p->Life, record, generator);
      policy::ResetLifeIfIdle(p->Life);
      p->TranslateValue = Vector3(0.0f, 0.0f, 0.0f);
    }
  }

  static std::int32_t Update(QuadPrimitive* first, QuadPrimitive* end, std::int32_t firstIndex,
                             std::int32_t* live, const UpdateInfo& update,
                             const res::Quad* /*record*/, XorShiftRandom& /*generator*/) {
    return UpdateLivePrimitives(
        first, end, firstIndex, live, update,
        [](QuadPrimitive& p, std::uint32_t /*salt*/) { p.TranslateValue.x += 1.0f; },
        [](QuadPrimitive& /*p*/, std::uint32_t /*salt*/) {});
  }

  // Any kind's primitives: the MassParticle tests link through these too.
  template <typename Primitive>
  static void LinkParentMatrices(Primitive* first, Primitive* end, const Matrix44* m,
                                 const Vector3* s) {
    LinkPrimitiveParentMatrices(first, end, m, s);
  }
  template <typename Primitive>
  static void LinkGenerateMatrices(Primitive* first, Primitive* end, const Matrix44* m,
                                   const Vector3* s) {
    LinkPrimitiveGenerateMatrices(first, end, m, s);
  }
};

// The generation fields of a record that makes `perFrame` primitives in
// every frame, endlessly unless a total is given, each living `life` frames.
inline EmitterRecordFile& PerFrameGeneration(EmitterRecordFile& file, std::uint32_t perFrame,
                                             std::uint32_t life, std::uint32_t bursts = 0) {
  file.U32("Life", life)
      .U32("GenerateType", GenerateTypeConst_Constant)
      .U32("GenerateCount", perFrame)
      .U32("ConstantGenerationFrames", 1)
      .U32("BurstCount", bursts);
  file.U8("ConstantGenerationEndless", bursts == 0 ? 1 : 0);
  return file;
}

class EmitterPipelineFixture : public ::testing::Test {
 protected:
  EmitterPipelineFixture() : scope_(context_) {
    SetAllocator(GetAllocatorHolder(), &allocator_);
    EXPECT_TRUE(AllocateNodeCounterArray(state_.PrimitiveCounters, 1));
    EXPECT_TRUE(AllocateNodeCounterArray(state_.GeneratorCounters, 1));
    StandInSteps::Ranges().clear();
    update_.SetFrameDelta(1.0f);
  }

  // Sizes the emitter for `slots` generators of `perGenerator` primitives
  // each and allocates its buffers.
  void Build(QuadEmitterObject& emitter, const res::Quad* record, std::int32_t slots,
             std::int32_t perGenerator) {
    emitter.NodeRecord = record;
    emitter.SlotCapacity = slots;
    emitter.PerGeneratorCapacity = perGenerator;
    emitter.PrimitiveCapacity = slots * perGenerator;
    ASSERT_TRUE(obj::emitter::AllocateQuadEmitterBuffers(emitter));
    emitter.State = &state_;
    emitter.NodeIndex = 0;
    StandInSteps::Base() = emitter.Primitives;
  }

  // The next generator slot, serving parent.
  static EmitterGenerator& AddGenerator(QuadEmitterObject& emitter, InstanceState& parent) {
    const std::int32_t slot = emitter.ActiveGeneratorCount++;
    EmitterGenerator& g = emitter.Generators[slot];
    g.SliceBegin = slot * emitter.PerGeneratorCapacity;
    g.SliceEnd = g.SliceBegin + emitter.PerGeneratorCapacity;
    g.Head = g.SliceBegin;
    g.FillCount = 0;
    g.LiveCount = 0;
    InitEmitterGenerator(g, emitter.NodeRecord, emitter.Random);
    g.Parent = &parent;
    emitter.Finished = 0;
    return g;
  }

  static InstanceState MakeParent(float x, float y, float z) {
    InstanceState parent;
    InitInstanceState(parent);
    SetMatrixTranslation(parent.WorldMatrix, x, y, z);
    parent.WorldScale = Vector3(1.0f, 1.0f, 1.0f);
    return parent;
  }

  RuntimeContext context_;
  ScopedRuntimeContext scope_;
  FailingAllocator allocator_;
  EffectState state_;
  UpdateInfo update_;
};

}  // namespace lm3::test

#endif  // LUMORA_TESTS_SIM_EMITTER_PIPELINE_FIXTURE_H
