// The draw-entry framework every emitter kind fills through, seen from a
// kind that records what it is asked, and the Quad's entry and the Stripe's
// run hooks over real draw tables in bounded vertex memory.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/draw_info.h"
#include "core/effect_state.h"
#include "core/runtime_buffer.h"
#include "core/runtime_context.h"
#include "core/runtime_globals.h"
#include "render/draw_states.h"
#include "render/draw_table.h"
#include "render/emitter_draw_entry.h"
#include "render/quad_fill.h"
#include "render/run_vertex_bytes.h"
#include "render/stripe_run_hooks.h"
#include "sim/emitter_draw_entries.h"
#include "sim/quad_emitter.h"
#include "tests/render/quad_fill_scene.h"
#include "tests/support/failing_allocator.h"
#include "tests/support/generation_record_writer.h"
#include "tests/support/memory_vertex_manager.h"
#include "tools/effect_file_writer.h"

namespace lm3 {
namespace {

using obj::emitter::QuadEmitter;
using Writer = tools::EffectFileWriter;

constexpr std::int32_t kQuadBytes = kQuadVertexCount * kBasicVertexStride;

// Everything the framework asked the recording kind, in order.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

struct RecordingFill {
  using Emitter = QuadEmitter;
  using DrawState = QuadDrawState;

  static inline PrepareContext Prepared{};
  static inline Vector3 FacingPointSeen;
  static inline std::vector<const Vector4*> ParentColors;
  static inline const std::uint8_t* Base = nullptr;
  static inline bool FillsRecord = true;

  static bool IsFilled(const res::Quad* /*record*/) { return FillsRecord; }
  static std::int32_t VertexBytes(const QuadDrawState& drawState, std::int32_t n) {
    return QuadVertexBytes(drawState, n);
  }
  static void BeforeRun(QuadDrawState& /*drawState*/, EffectState& /*state*/, std::int32_t node) {
    Calls().push_back("before " + std::to_string(node));
  }
  static void AfterRun(QuadDrawState& /*drawState*/, EffectState& /*state*/, std::int32_t node) {
    Calls().push_back("after " + std::to_string(node));
  }
  static void Prepare(Emitter& /*emitter*/, const DrawInfo& /*info*/, const PrepareContext& context) {
    Prepared = context;
    Calls().push_back("prepare");
  }
  static void SetFacingPoint(FillContext& context, const DrawInfo& /*info*/,
                             const res::Quad* /*record*/) {
    FacingPointSeen = context.FacingPoint;
    Calls().push_back("facing");
  }
  static void Fill(QuadDrawState& /*drawState*/, prim::quad::Primitive* /*primitives*/,
                   std::int32_t count, const std::int32_t* list, const DrawInfo& /*info*/,
                   const FillContext& context, const res::Quad* /*record*/, std::uint8_t* region,
                   std::uint8_t modeByte) {
    // The list entry and the region offset where the run starts.
    Calls().push_back("fill " + std::to_string(count) + " from " + std::to_string(list[0]) +
                      " at " + std::to_string((region - Base) / kQuadBytes) + " mode " +
                      std::to_string(modeByte));
    EXPECT_EQ(context.RunCount, static_cast<std::uint32_t>(count));
    ParentColors.push_back(context.ParentColor);
  }
};

// One Quad emitter of an effect state that has real draw tables over one
// buffer of vertex memory, with its generator records and live list set by
// hand. The list names primitive i at place i.
class DrawEntryTest : public ::testing::Test {
 protected:
  static constexpr std::int32_t kSlots = 4;

  DrawEntryTest() : scope_(context_) {
    InitRuntimeGlobals(GetEffectFactory().Started);
    SetAllocator(GetAllocatorHolder(), &allocator_);
    GetVertexManagerSlot().Manager = &vertices_;
    Calls().clear();
    RecordingFill::ParentColors.clear();
  }
  ~DrawEntryTest() override {
    emitter_.reset();
    if (state_ != nullptr) {
      DestroyDrawTables(GetDrawTables(*state_), 1);
      state_.reset();
    }
    EXPECT_EQ(allocator_.LiveBlockCount(), 0u);
    ShutdownRuntimeGlobals(GetEffectFactory().Started);
  }

  // The effect: one Quad under the root; the state's node table holds it
  // alone, as node 0, with one Stripe after it for the hooks.
  void Build(std::uint8_t depthSort = 0, std::uint8_t enabled = 1) {
    Writer writer;
    writer.SetDepthSort(depthSort);
    const Writer::NodeId quad = writer.AddNode(Writer::kRoot, NodeTypeConst_EmitterQuad);
    test::GenerationFields generation;
    generation.generateCount = 8;
    generation.burstCount = 1;
    generation.constantFrames = 1;
    generation.life = 10;
    test::WriteGenerationFields(writer, quad, NodeTypeConst_EmitterQuad, generation);
    writer.SetU8(quad, res::kEnabledAt, enabled);
    const Writer::NodeId stripe = writer.AddNode(Writer::kRoot, NodeTypeConst_EmitterStripe);
    file_ = std::make_unique<test::LoadedFile>(writer);
    record_ = file_->RecordOf<res::Quad>(quad);

    state_ = std::make_unique<EffectState>();
    state_->EffectFile = file_->File();
    state_->ModeByte = 1;
    state_->VertexBufferCount = 1;
    ASSERT_TRUE(AllocateNodeTable(*state_, 2));
    ASSERT_TRUE(AllocateNodeCounterArray(state_->PrimitiveCounters, 2));
    ASSERT_TRUE(AllocateNodeCounterArray(state_->GeneratorCounters, 2));
    SetNodeTableEntry(*state_, 0, 0.0f, EmitterTypeConst_Quad, record_);
    SetNodeTableEntry(*state_, 1, 1.0f, EmitterTypeConst_Stripe, file_->RecordOf<void>(stripe));
    ASSERT_TRUE(CreateDrawTables(GetDrawTables(*state_), {state_.get(), 1.0f}, 2, 1));

    emitter_ = std::make_unique<QuadEmitter>();
    obj::emitter::SizeEmitterObject(*emitter_, record_, kSlots, 1.0f);
    ASSERT_TRUE(obj::emitter::AllocateQuadEmitterBuffers(*emitter_));
    emitter_->State = state_.get();
    emitter_->NodeIndex = 0;
    if (depthSort != 0) {
      emitter_->DepthList.Entries =
          AllocateZeroedArrayOf<DepthSortEntry>(emitter_->PrimitiveCapacity);
      emitter_->DepthList.Capacity = static_cast<std::uint32_t>(emitter_->PrimitiveCapacity);
    }
    for (std::int32_t i = 0; i < emitter_->PrimitiveCapacity; ++i) {
      emitter_->Primitives[i] = scene_.Quad;
      emitter_->Primitives[i].ParentMatrix = &scene_.Parent;
      emitter_->Primitives[i].ParentScale = &scene_.ParentScale;
      emitter_->LiveIndices[i] = i;
    }
  }

  // Generator records with these live counts, parented to instances of
  // their own colours; the per-node counters as the update would leave
  // them (or primitivesCounted when given), and the frame's table begun.
  void StartFrame(const std::vector<std::int32_t>& live, std::int32_t primitivesCounted = -1) {
    std::int32_t total = 0;
    std::uint32_t runs = 0;
    for (std::size_t slot = 0; slot < live.size(); ++slot) {
      InitInstanceState(parents_[slot]);
      parents_[slot].Color = Vector4(0.1f * static_cast<float>(slot), 0, 0, 1);
      emitter_->Generators[slot].Parent = &parents_[slot];
      emitter_->Generators[slot].LiveCount = live[slot];
      total += live[slot];
      runs += live[slot] != 0 ? 1 : 0;
    }
    emitter_->ActiveGeneratorCount = static_cast<std::int32_t>(live.size());
    emitter_->LiveTotal = total;
    ClearNodeCounters(*state_);
    AddNodePrimitiveCount(*state_, 0,
                          static_cast<std::uint32_t>(primitivesCounted >= 0 ? primitivesCounted : total));
    AddNodeActiveGeneratorCount(*state_, 0, runs);
    AddNodePrimitiveCount(*state_, 1, 1);
    AddNodeActiveGeneratorCount(*state_, 1, 1);
    vertices_.Reset();
    BeginDrawTable(GetDrawTables(*state_), 0, info_);
    RecordingFill::Base = QuadEntry().Base;
  }

  DrawEntry& QuadEntry() { return *GetDrawEntry(GetDrawTables(*state_), 0, 0); }
  DrawEntry& StripeEntry() { return *GetDrawEntry(GetDrawTables(*state_), 0, 1); }
  QuadDrawState& QuadState() { return *static_cast<QuadDrawState*>(QuadEntry().DrawState); }

  RuntimeContext context_;
  ScopedRuntimeContext scope_;
  test::FailingAllocator allocator_;
  test::MemoryVertexManager vertices_{0x4000, 1};
  std::unique_ptr<test::LoadedFile> file_;
  const res::Quad* record_ = nullptr;
  std::unique_ptr<EffectState> state_;
  std::unique_ptr<QuadEmitter> emitter_;
  InstanceState parents_[kSlots];
  test::QuadFillScene scene_;
  DrawInfo info_;
};

TEST_F(DrawEntryTest, EachGeneratorWithPrimitivesIsOneRunBetweenItsHooks) {
  Build();
  StartFrame({3, 0, 2});
  RunEmitterDrawEntry<RecordingFill>(*emitter_, QuadState(), info_);
  const std::vector<std::string> expected = {
      "prepare", "facing",
      "before 0", "fill 3 from 0 at 0 mode 1", "after 0",
      "before 0", "fill 2 from 3 at 3 mode 1", "after 0",
  };
  EXPECT_EQ(Calls(), expected);
  ASSERT_EQ(RecordingFill::ParentColors.size(), 2u);
  EXPECT_EQ(RecordingFill::ParentColors[0], &parents_[0].Color);
  EXPECT_EQ(RecordingFill::ParentColors[1], &parents_[2].Color);
  // The runs took the whole sub-buffer.
  EXPECT_EQ(QuadEntry().Write, QuadEntry().Base + QuadEntry().ByteSize);
}

TEST_F(DrawEntryTest, ThePrepareStepSeesWhereTheRunsWillBeWritten) {
  Build(1);
  SetMatrixTranslation(state_->Instance.WorldMatrix, 4.0f, 5.0f, 6.0f);
  StartFrame({2});
  RunEmitterDrawEntry<RecordingFill>(*emitter_, QuadState(), info_);
  EXPECT_EQ(RecordingFill::Prepared.DepthSortOn, 1);
  EXPECT_EQ(RecordingFill::Prepared.BaseVertex, QuadEntry().Base);
  EXPECT_EQ(RecordingFill::Prepared.BytesPerPrimitive, kQuadBytes);
  EXPECT_EQ(RecordingFill::Prepared.NodeIndex, 0u);
  EXPECT_EQ(RecordingFill::FacingPointSeen.x, 4.0f);
  EXPECT_EQ(RecordingFill::FacingPointSeen.y, 5.0f);
  EXPECT_EQ(RecordingFill::FacingPointSeen.z, 6.0f);
}

TEST_F(DrawEntryTest, AnEmitterWithNothingLiveIsNotAskedAnything) {
  Build();
  StartFrame({0, 0});
  RunEmitterDrawEntry<RecordingFill>(*emitter_, QuadState(), info_);
  EXPECT_TRUE(Calls().empty());
}

// Live primitives of a record the kind does not take: no step and no hook
// runs, and the sub-buffer gives no bytes.
TEST_F(DrawEntryTest, AnEmitterWhoseRecordTheKindDoesNotFillIsNotAskedAnything) {
  Build(1);
  StartFrame({2, 1});
  RecordingFill::FillsRecord = false;
  RunEmitterDrawEntry<RecordingFill>(*emitter_, QuadState(), info_);
  RecordingFill::FillsRecord = true;
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(QuadEntry().Write, QuadEntry().Base);
}

// A disabled node, or a frame without vertex memory: the runs are walked
// and their hooks called, nothing is filled.
TEST_F(DrawEntryTest, RunsWithoutMemoryOrOfADisabledNodeAreNotFilled) {
  const std::vector<std::string> unfilled = {"prepare", "facing", "before 0", "after 0",
                                             "before 0", "after 0"};
  Build(0, 0);
  StartFrame({1, 2});
  RunEmitterDrawEntry<RecordingFill>(*emitter_, QuadState(), info_);
  EXPECT_EQ(Calls(), unfilled);
  // The disabled node's memory is still taken.
  EXPECT_EQ(QuadEntry().Write, QuadEntry().Base + 3 * kQuadBytes);

  Calls().clear();
  // The table of a frame that got no block.
  vertices_.Reset();
  ASSERT_TRUE(vertices_.Reserve(vertices_.Capacity()));
  BeginDrawTable(GetDrawTables(*state_), 0, info_);
  ASSERT_EQ(QuadEntry().Base, nullptr);
  RunEmitterDrawEntry<RecordingFill>(*emitter_, QuadState(), info_);
  EXPECT_EQ(Calls(), unfilled);
  vertices_.Unreserve(vertices_.Capacity());
}

// The counters reserved room for 3 quads while the generators hold 2, 2
// and 1: the second run does not fit and is skipped, the third still fills
// its own quad.
TEST_F(DrawEntryTest, ARunThatDoesNotFitLeavesTheNextRunItsOwnPrimitives) {
  Build();
  StartFrame({2, 2, 1}, 3);
  RunEmitterDrawEntry<RecordingFill>(*emitter_, QuadState(), info_);
  const std::vector<std::string> expected = {
      "prepare", "facing",
      "before 0", "fill 2 from 0 at 0 mode 1", "after 0",
      "before 0", "after 0",
      "before 0", "fill 1 from 4 at 2 mode 1", "after 0",
  };
  EXPECT_EQ(Calls(), expected);
}

// The Quad's entry: three quads of one generator and none of the other
// fill exactly the emitter's 18 vertices, as the fill of the run writes
// them.
TEST_F(DrawEntryTest, TheQuadEntryWritesEveryRunIntoItsSubBuffer) {
  Build();
  for (std::int32_t i = 0; i < 3; ++i) {
    emitter_->Primitives[i].TranslateValue = Vector3(10.0f * static_cast<float>(i), 0, 0);
  }
  StartFrame({3, 0});
  obj::emitter::DrawQuadEmitter(*emitter_, &QuadState(), scene_.Info);
  const DrawEntry& entry = QuadEntry();
  ASSERT_EQ(entry.ByteSize, 3 * kQuadBytes);
  EXPECT_EQ(entry.Write, entry.Base + entry.ByteSize);

  test::QuadFillScene scene;
  for (std::int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    scene.Quad.TranslateValue = Vector3(10.0f * static_cast<float>(i), 0, 0);
    scene.ParentColor = parents_[0].Color;
    test::QuadVertexMemory expected(kBasicVertexStride);
    test::FillSceneQuad(scene, record_, 1, expected);
    // Positions and colours; layer 0 draws nothing, so its coordinates
    // keep what the memory held.
    for (std::int32_t v = 0; v < kQuadVertexCount; ++v) {
      EXPECT_EQ(std::memcmp(entry.Base + i * kQuadBytes + v * kBasicVertexStride,
                            expected.Vertex(v), 16),
                0)
          << "vertex " << v;
    }
  }
  EXPECT_TRUE(vertices_.IsUnusedSpaceUntouched());
}

// In a depth-sorted effect the quads are written back to front, each where
// its depth-sort entry says.
TEST_F(DrawEntryTest, DepthSortedQuadsAreWrittenWhereTheirEntriesPoint) {
  Build(1);
  const float depths[3] = {-2.0f, -10.0f, -5.0f};
  for (std::int32_t i = 0; i < 3; ++i) {
    emitter_->Primitives[i].TranslateValue = Vector3(static_cast<float>(i), 0, depths[i]);
  }
  StartFrame({1, 2});
  obj::emitter::DrawQuadEmitter(*emitter_, &QuadState(), info_);
  const EmitterDepthList& list = emitter_->DepthList;
  ASSERT_EQ(list.Count, 3u);
  const float sorted[3] = {-10.0f, -5.0f, -2.0f};
  for (std::uint32_t i = 0; i < list.Count; ++i) {
    SCOPED_TRACE(i);
    const auto* vertex = static_cast<const std::uint8_t*>(list.Entries[i].Vertex);
    EXPECT_EQ(vertex, QuadEntry().Base + i * kQuadBytes);
    float position[3];
    std::memcpy(position, vertex, sizeof(position));
    EXPECT_EQ(position[2], sorted[i]);
  }
}

// The Stripe's hooks frame each run with a copy of its first and its last
// vertex.
TEST_F(DrawEntryTest, StripeRunsAreFramedByCopiesOfTheirEndVertices) {
  Build();
  StartFrame({1});
  auto& stripe = *static_cast<StripeDrawState*>(StripeEntry().DrawState);
  const std::int32_t stride = stripe.VertexStride;
  ASSERT_EQ(StripeEntry().ByteSize, 4 * stride);

  BeginStripeVertices(stripe, *state_, 1);
  ASSERT_EQ(stripe.KeptVertex, StripeEntry().Base);
  auto* run = static_cast<std::uint8_t*>(AllocateVertexRegion(*state_, 1, 2 * stride));
  ASSERT_EQ(run, StripeEntry().Base + stride);
  std::memset(run, 0x11, static_cast<std::size_t>(stride));
  std::memset(run + stride, 0x22, static_cast<std::size_t>(stride));
  ContinueStripeVertices(stripe, *state_, 1);

  const std::uint8_t* bytes = StripeEntry().Base;
  const std::uint8_t expected[4] = {0x11, 0x11, 0x22, 0x22};
  for (std::int32_t v = 0; v < 4; ++v) {
    for (std::int32_t b = 0; b < stride; ++b) {
      ASSERT_EQ(bytes[v * stride + b], expected[v]) << "vertex " << v << " byte " << b;
    }
  }
  EXPECT_EQ(StripeEntry().Write, StripeEntry().Base + 4 * stride);
}

TEST_F(DrawEntryTest, StripeHooksWithoutMemoryWriteNothing) {
  Build();
  StartFrame({1});
  auto& stripe = *static_cast<StripeDrawState*>(StripeEntry().DrawState);
  vertices_.Reset();
  ASSERT_TRUE(vertices_.Reserve(vertices_.Capacity()));
  BeginDrawTable(GetDrawTables(*state_), 0, info_);
  BeginStripeVertices(stripe, *state_, 1);
  EXPECT_EQ(stripe.KeptVertex, nullptr);
  ContinueStripeVertices(stripe, *state_, 1);
  vertices_.Unreserve(vertices_.Capacity());
  EXPECT_TRUE(vertices_.IsUnusedSpaceUntouched());
}

}  // namespace
}  // namespace lm3
