// The draw tables of an instance over bounded vertex memory: what each
// emitter is given per frame, what the vertex manager is told, and what the
// per-emitter draw-state objects hold.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/draw_info.h"
#include "core/effect_state.h"
#include "core/runtime_context.h"
#include "core/runtime_globals.h"
#include "render/draw_states.h"
#include "render/draw_table.h"
#include "render/mass_particle_gpu_state.h"
#include "tests/support/failing_allocator.h"
#include "tests/support/generation_record_writer.h"
#include "tests/support/memory_vertex_manager.h"
#include "tests/support/render_call_recorder.h"
#include "tools/effect_file_writer.h"

namespace lm3 {
namespace {

using Writer = tools::EffectFileWriter;

// Memory that also keeps every request the tables make, and hands each
// table a handle word of its own, as a vertex manager may.
class ObservedVertexManager : public test::MemoryVertexManager {
 public:
  ObservedVertexManager() : MemoryVertexManager(0x2000, 2) {}

  void OnDrawTableCreated(DrawTableRequest& request) override {
    Created.push_back(request);
    request.Handle = 0x100 + static_cast<std::uint32_t>(Created.size());
  }
  void OnDrawTableDestroyed(DrawTableRequest& request) override { Destroyed.push_back(request); }
  void BeginWrite(DrawInfo& info, DrawTableRequest& request) override {
    Begun.push_back(request);
    MemoryVertexManager::BeginWrite(info, request);
  }
  void EndWrite(DrawInfo& info, DrawTableRequest& request) override {
    Ended.push_back(request);
    MemoryVertexManager::EndWrite(info, request);
  }

  std::vector<DrawTableRequest> Created;
  std::vector<DrawTableRequest> Destroyed;
  std::vector<DrawTableRequest> Begun;
  std::vector<DrawTableRequest> Ended;
};

// One emitter of the instance: its node kind, a record field or two, and the
// per-node counters (primitives, generator records) the tables are sized by.
struct Emitter {
  std::uint32_t NodeType;
  std::uint32_t TextureDrawType = 0;
  std::uint32_t ParticleCount = 0;
  std::uint32_t Primitives = 0;
  std::uint32_t Runs = 0;
};

class DrawTablesTest : public ::testing::Test {
 protected:
  DrawTablesTest() : scope_(context_) {
    InitRuntimeGlobals(GetEffectFactory().Started);
    SetAllocator(GetAllocatorHolder(), &allocator_);
    GetVertexManagerSlot().Manager = &vertices_;
    test::Recorder().Clear();
  }
  ~DrawTablesTest() override {
    if (state_ != nullptr) {
      DestroyDrawTables(Set(), 2);
      state_.reset();
    }
    EXPECT_EQ(allocator_.LiveBlockCount(), 0u);
    ShutdownRuntimeGlobals(GetEffectFactory().Started);
    test::Recorder().Clear();
  }

  // An effect state whose node table holds the emitters in order, with
  // their counters set as the capacities the tables are built for.
  void MakeState(const std::vector<Emitter>& emitters, float capacityScale = 1.0f) {
    Writer writer;
    std::vector<Writer::NodeId> nodes;
    for (const Emitter& e : emitters) {
      const Writer::NodeId node = writer.AddNode(Writer::kRoot, e.NodeType);
      if (e.NodeType == NodeTypeConst_EmitterMassParticle) {
        writer.SetU32(node, writer.FieldAt(node, "ParticleCount"), e.ParticleCount);
      } else if (e.NodeType != NodeTypeConst_EmitterSimpleParticle &&
                 e.NodeType != NodeTypeConst_EmitterModel) {
        writer.SetU32(node, writer.FieldAt(node, "TextureDrawType"), e.TextureDrawType);
      }
      nodes.push_back(node);
    }
    file_ = std::make_unique<test::LoadedFile>(writer);
    state_ = std::make_unique<EffectState>();
    state_->VertexBufferCount = 2;
    scale_ = capacityScale;
    const auto n = static_cast<std::int64_t>(emitters.size());
    if (n != 0) {
      ASSERT_TRUE(AllocateNodeTable(*state_, n));
    }
    ASSERT_TRUE(AllocateNodeCounterArray(state_->PrimitiveCounters, n) || n == 0);
    ASSERT_TRUE(AllocateNodeCounterArray(state_->GeneratorCounters, n) || n == 0);
    for (std::size_t i = 0; i < emitters.size(); ++i) {
      const auto kind = static_cast<EmitterTypeConst>(emitters[i].NodeType - NodeTypeConst_EmitterQuad);
      SetNodeTableEntry(*state_, static_cast<std::uint32_t>(i), 0.0f, kind,
                        file_->RecordOf<void>(nodes[i]));
    }
    SetCounts(emitters);
  }
  void SetCounts(const std::vector<Emitter>& emitters) {
    ClearNodeCounters(*state_);
    for (std::size_t i = 0; i < emitters.size(); ++i) {
      const auto node = static_cast<std::uint32_t>(i);
      AddNodePrimitiveCount(*state_, node, emitters[i].Primitives);
      AddNodeActiveGeneratorCount(*state_, node, emitters[i].Runs);
    }
  }
  bool Create() {
    return CreateDrawTables(Set(), DrawTableBuildContext{state_.get(), scale_},
                            static_cast<std::int32_t>(GetNodeCount(*state_)), 2);
  }
  // One frame of buffer `buffer` with these counts: the vertex memory is
  // reset and the table begun.
  void Begin(std::int32_t buffer, const std::vector<Emitter>& counts) {
    SetCounts(counts);
    vertices_.Reset();
    vertices_.CurrentBufferIndex = buffer;
    BeginDrawTable(Set(), buffer, info_);
  }

  DrawTableSet& Set() { return state_->DrawTables; }
  DrawEntry& Entry(std::int32_t buffer, std::int32_t j) { return Set().tables[buffer].Entries[j]; }

  RuntimeContext context_;
  ScopedRuntimeContext scope_;
  test::FailingAllocator allocator_;
  ObservedVertexManager vertices_;
  DrawInfo info_;
  std::unique_ptr<test::LoadedFile> file_;
  std::unique_ptr<EffectState> state_;
  float scale_ = 1.0f;
};

constexpr std::uint32_t kBasic = TextureDrawTypeConst_Basic;
constexpr std::uint32_t kAdd = TextureDrawTypeConst_Add;
constexpr std::uint32_t kNormalmapping = TextureDrawTypeConst_Normalmapping;

// Every kind's bytes for its counts, its sub-buffer right after the one
// before it in node-table order; the Model's records are not in the block.
TEST_F(DrawTablesTest, EachKindIsGivenItsBytesInNodeTableOrder) {
  struct Case {
    Emitter emitter;
    std::int32_t bytes;
  };
  const std::vector<Case> cases = {
      {{NodeTypeConst_EmitterQuad, kBasic, 0, 2, 1}, 2 * 6 * 24},
      {{NodeTypeConst_EmitterQuad, kAdd, 0, 1, 1}, 1 * 6 * 32},
      {{NodeTypeConst_EmitterQuad, kNormalmapping, 0, 1, 1}, 1 * 6 * 60},
      {{NodeTypeConst_EmitterParticle, kAdd, 0, 3, 2}, 3 * 6 * 32},
      {{NodeTypeConst_EmitterSimpleParticle, 0, 0, 4, 1}, 4 * 20},
      {{NodeTypeConst_EmitterMassParticle, 0, 10, 2, 2}, 2 * 8},
      {{NodeTypeConst_EmitterModel, 0, 0, 2, 1}, 2 * 92},
      // Two vertices per primitive and two per generator record.
      {{NodeTypeConst_EmitterStripe, kBasic, 0, 3, 2}, (3 + 2) * 2 * 24},
      {{NodeTypeConst_EmitterStripe, kNormalmapping, 0, 1, 1}, (1 + 1) * 2 * 60},
  };
  std::vector<Emitter> emitters;
  for (const Case& c : cases) emitters.push_back(c.emitter);
  MakeState(emitters);
  ASSERT_TRUE(Create());
  Begin(0, emitters);

  const DrawTable& table = Set().tables[0];
  ASSERT_NE(table.Block, nullptr);
  std::uint8_t* next = table.Block;
  std::int32_t vertexBytes = 0;
  for (std::size_t j = 0; j < cases.size(); ++j) {
    SCOPED_TRACE(j);
    const DrawEntry& entry = table.Entries[j];
    EXPECT_EQ(entry.ByteSize, cases[j].bytes);
    EXPECT_EQ(entry.PrimitiveCount, static_cast<std::int32_t>(cases[j].emitter.Primitives));
    EXPECT_EQ(entry.RunCount, static_cast<std::int32_t>(cases[j].emitter.Runs));
    if (entry.Kind == EmitterTypeConst_Model) {
      EXPECT_EQ(entry.Base, entry.InstanceBlock);
      continue;
    }
    EXPECT_EQ(entry.Base, next);
    next += entry.ByteSize;
    vertexBytes += entry.ByteSize;
  }
  EXPECT_EQ(vertices_.Used(), vertexBytes);
  EXPECT_EQ(table.HighWater, vertexBytes);
}

// Emitters without live primitives get no bytes and no region, while the
// emitters after them still get theirs, and a fill gets exactly what its
// counts reserved: a request past the end gets nothing and moves nothing.
TEST_F(DrawTablesTest, RegionsStayWithinTheirSubBuffers) {
  const std::vector<Emitter> emitters = {{NodeTypeConst_EmitterQuad, kBasic, 0, 0, 0},
                                         {NodeTypeConst_EmitterQuad, kBasic, 0, 2, 1},
                                         {NodeTypeConst_EmitterSimpleParticle, 0, 0, 0, 0}};
  MakeState(emitters);
  ASSERT_TRUE(Create());
  Begin(0, emitters);

  EXPECT_EQ(Entry(0, 0).ByteSize, 0);
  EXPECT_EQ(AllocateEmitterVertices(Set(), 0, 0, 0), nullptr);
  EXPECT_EQ(AllocateEmitterVertices(Set(), 0, 2, 0), nullptr);
  std::uint8_t* base = Entry(0, 1).Base;
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base, Set().tables[0].Block);
  EXPECT_EQ(AllocateEmitterVertices(Set(), 0, 1, 0), base);
  EXPECT_EQ(AllocateEmitterVertices(Set(), 0, 1, 144), base);
  EXPECT_EQ(AllocateEmitterVertices(Set(), 0, 1, 145), nullptr);
  EXPECT_EQ(AllocateEmitterVertices(Set(), 0, 1, -1), nullptr);
  EXPECT_EQ(AllocateEmitterVertices(Set(), 0, 1, 144), base + 144);
  EXPECT_EQ(AllocateEmitterVertices(Set(), 0, 1, 1), nullptr);
  EXPECT_EQ(AllocateEmitterVertices(Set(), 0, 1, 0), base + 288);
  // Indices outside the set, a node of an absent record included.
  EXPECT_EQ(AllocateEmitterVertices(Set(), 0, 3, 0), nullptr);
  EXPECT_EQ(AllocateEmitterVertices(Set(), 2, 1, 0), nullptr);
  EXPECT_EQ(GetDrawEntryState(Set(), 0, 3), nullptr);
  EXPECT_EQ(GetDrawEntryState(Set(), -1, 0), nullptr);
}

// Without the frame's block (more than the buffer holds) no emitter of the
// vertex block gets memory; the table keeps its largest block.
TEST_F(DrawTablesTest, WithoutABlockEveryRegionIsNull) {
  std::vector<Emitter> emitters = {{NodeTypeConst_EmitterQuad, kBasic, 0, 1, 1},
                                   {NodeTypeConst_EmitterQuad, kBasic, 0, 1, 1}};
  MakeState(emitters);
  ASSERT_TRUE(Create());
  Begin(0, emitters);
  EXPECT_EQ(Set().tables[0].HighWater, 288);
  emitters[1].Primitives = 100;
  Begin(0, emitters);
  EXPECT_EQ(vertices_.RefusedAllocations(), 1);
  EXPECT_EQ(Set().tables[0].Block, nullptr);
  for (std::int32_t j = 0; j < 2; ++j) {
    EXPECT_EQ(Entry(0, j).Base, nullptr);
    EXPECT_EQ(AllocateEmitterVertices(Set(), 0, j, 0), nullptr);
  }
  EXPECT_EQ(Set().tables[0].HighWater, 288);
}

// What the vertex manager is told: each table at creation with its
// capacities (the Model's records not counted), each frame's begin and end
// with the table's handle, and at destruction only the tables that got a
// block.
TEST_F(DrawTablesTest, TheVertexManagerSeesEachTableWithItsHandle) {
  const std::vector<Emitter> capacities = {{NodeTypeConst_EmitterQuad, kBasic, 0, 4, 2},
                                           {NodeTypeConst_EmitterModel, 0, 0, 3, 1}};
  MakeState(capacities);
  ASSERT_TRUE(Create());
  ASSERT_EQ(vertices_.Created.size(), 2u);
  EXPECT_EQ(vertices_.Created[0].Bytes, 4 * 144);
  EXPECT_EQ(vertices_.Created[1].Bytes, 4 * 144);
  EXPECT_EQ(Set().tables[0].Handle, 0x101u);
  EXPECT_EQ(Set().tables[1].Handle, 0x102u);

  Begin(1, {{NodeTypeConst_EmitterQuad, kBasic, 0, 1, 1}, {NodeTypeConst_EmitterModel, 0, 0, 1, 1}});
  EndDrawTable(Set(), 1, info_);
  ASSERT_EQ(vertices_.Begun.size(), 1u);
  EXPECT_EQ(vertices_.Begun[0].Bytes, 144);
  EXPECT_EQ(vertices_.Begun[0].Handle, 0x102u);
  ASSERT_EQ(vertices_.Ended.size(), 1u);
  EXPECT_EQ(vertices_.Ended[0].Bytes, 0);
  EXPECT_EQ(vertices_.Ended[0].HighWater, 144);
  EXPECT_EQ(vertices_.Ended[0].Handle, 0x102u);
  EXPECT_EQ(vertices_.Overruns(), 0);

  SetCounts(capacities);
  DestroyDrawTables(Set(), 2);
  ASSERT_EQ(vertices_.Destroyed.size(), 1u);
  EXPECT_EQ(vertices_.Destroyed[0].Bytes, 4 * 144);
  EXPECT_EQ(vertices_.Destroyed[0].Handle, 0x102u);
  EXPECT_EQ(Set().tables, nullptr);
}

// Each buffer's table keeps the counts it was begun with: the draw of one
// buffer reads what was filled into it, not the counts of the frame being
// filled into the other.
TEST_F(DrawTablesTest, EachBufferKeepsTheCountsItWasBegunWith) {
  MakeState({{NodeTypeConst_EmitterQuad, kBasic, 0, 8, 2}});
  ASSERT_TRUE(Create());
  Begin(0, {{NodeTypeConst_EmitterQuad, kBasic, 0, 3, 1}});
  Begin(1, {{NodeTypeConst_EmitterQuad, kBasic, 0, 5, 2}});
  EXPECT_EQ(Entry(0, 0).PrimitiveCount, 3);
  EXPECT_EQ(Entry(0, 0).ByteSize, 3 * 144);
  EXPECT_EQ(Entry(1, 0).PrimitiveCount, 5);
  EXPECT_EQ(Entry(1, 0).RunCount, 2);
  EXPECT_EQ(Entry(1, 0).ByteSize, 5 * 144);
  // Both tables share the emitter's one draw-state object.
  EXPECT_EQ(GetDrawEntryState(Set(), 0, 0), GetDrawEntryState(Set(), 1, 0));
}

// An instance without emitters builds empty tables and no draw-state
// block, and asks for 0 bytes each frame, which gives no block.
TEST_F(DrawTablesTest, AnInstanceWithoutEmittersHasEmptyTables) {
  MakeState({});
  ASSERT_TRUE(Create());
  ASSERT_NE(Set().tables, nullptr);
  EXPECT_EQ(Set().entryCount, 0);
  EXPECT_EQ(Set().drawStates, nullptr);
  EXPECT_EQ(Set().tables[0].Entries, nullptr);
  EXPECT_EQ(vertices_.Created[0].Bytes, 0);
  Begin(0, {});
  EndDrawTable(Set(), 0, info_);
  ASSERT_EQ(vertices_.Begun.size(), 1u);
  EXPECT_EQ(vertices_.Begun[0].Bytes, 0);
  EXPECT_EQ(Set().tables[0].Block, nullptr);
  EXPECT_EQ(Set().tables[0].HighWater, 0);
  EXPECT_EQ(GetDrawEntryState(Set(), 0, 0), nullptr);
  DestroyDrawTables(Set(), 2);
  EXPECT_TRUE(vertices_.Destroyed.empty());
}

// The objects the fills and draws share: no textures yet, the vertex
// stride of the record's draw type, the Model's record stride, the sizes of
// a MassParticle emitter's particle maps.
TEST_F(DrawTablesTest, DrawStatesAreBuiltFromTheirRecords) {
  MakeState({{NodeTypeConst_EmitterQuad, kNormalmapping},
             {NodeTypeConst_EmitterParticle, kBasic},
             {NodeTypeConst_EmitterStripe, kAdd},
             {NodeTypeConst_EmitterSimpleParticle},
             {NodeTypeConst_EmitterModel},
             {NodeTypeConst_EmitterMassParticle, 0, 10}});
  ASSERT_TRUE(Create());
  const auto* quad = static_cast<QuadDrawState*>(GetDrawEntryState(Set(), 0, 0));
  EXPECT_EQ(quad->VertexStride, 60);
  EXPECT_EQ(quad->LayerTextures[0], nullptr);
  EXPECT_EQ(static_cast<QuadDrawState*>(GetDrawEntryState(Set(), 0, 1))->VertexStride, 24);
  const auto* stripe = static_cast<StripeDrawState*>(GetDrawEntryState(Set(), 1, 2));
  EXPECT_EQ(stripe->VertexStride, 32);
  EXPECT_EQ(stripe->KeptVertex, nullptr);
  EXPECT_EQ(static_cast<SimpleParticleDrawState*>(GetDrawEntryState(Set(), 0, 3))->Texture,
            nullptr);
  EXPECT_EQ(static_cast<ModelDrawState*>(GetDrawEntryState(Set(), 0, 4))->InstanceStride, 92);
  const auto* gpu = static_cast<MassParticleGpuState*>(GetDrawEntryState(Set(), 0, 5));
  EXPECT_EQ(gpu->BaseSide, 3);
  EXPECT_EQ(gpu->BaseCount, 9);
  EXPECT_EQ(gpu->Side, 3);
  EXPECT_EQ(gpu->Capacity, 9);
  EXPECT_EQ(gpu->VertexBuffer, nullptr);
  EXPECT_EQ(gpu->Initialized, 0);
  EXPECT_EQ(gpu->EmitterMatrix.m[0], 1.0f);
  // The objects lie back to back in one block, in entry order.
  EXPECT_EQ(static_cast<void*>(const_cast<QuadDrawState*>(quad)), Set().drawStates);
  EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(gpu),
            static_cast<std::uint8_t*>(Set().drawStates) + 12 + 12 + 16 + 4 + 4);
}

TEST_F(DrawTablesTest, ParticleMapsFollowTheCountAndTheCapacityScale) {
  struct Case {
    std::uint32_t count;
    float scale;
    std::int32_t baseSide;
    std::int32_t side;
  };
  const Case cases[] = {
      {100, 0.5f, 10, 5},
      {99, 1.0f, 9, 9},
      {0, 1.0f, 0, 0},
      // A count beyond the signed range has no square root.
      {0x80000000u, 1.0f, 0, 0},
      {0x7FFFFFFFu, 4.0f, 46340, kMaxParticleMapSide},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    MakeState({{NodeTypeConst_EmitterMassParticle, 0, c.count}}, c.scale);
    ASSERT_TRUE(Create());
    const auto* gpu = static_cast<MassParticleGpuState*>(GetDrawEntryState(Set(), 0, 0));
    EXPECT_EQ(gpu->BaseSide, c.baseSide);
    EXPECT_EQ(gpu->BaseCount, c.baseSide * c.baseSide);
    EXPECT_EQ(gpu->Side, c.side);
    EXPECT_EQ(gpu->Capacity, c.side * c.side);
    DestroyDrawTables(Set(), 2);
  }
}

// A Model's instance records are plain memory for the draw to read after
// the vertex buffer is unlocked: each table's entry has its own block, sized
// for the emitter's capacity, whether or not the frame got a vertex block.
TEST_F(DrawTablesTest, ModelRecordsLiveInTheirOwnBlocks) {
  MakeState({{NodeTypeConst_EmitterModel, 0, 0, 4, 1}});
  ASSERT_TRUE(Create());
  EXPECT_EQ(vertices_.Created[0].Bytes, 0);
  EXPECT_EQ(Entry(0, 0).InstanceBlockBytes, 4 * 92);
  EXPECT_NE(Entry(0, 0).InstanceBlock, Entry(1, 0).InstanceBlock);

  // A frame of three records: the vertex block is empty, the records are
  // not.
  Begin(0, {{NodeTypeConst_EmitterModel, 0, 0, 3, 1}});
  EXPECT_EQ(Set().tables[0].Block, nullptr);
  EXPECT_EQ(AllocateEmitterVertices(Set(), 0, 0, 3 * 92), Entry(0, 0).InstanceBlock);
  EXPECT_EQ(AllocateEmitterVertices(Set(), 0, 0, 92), nullptr);
  // More records than the emitter can have get no memory at all.
  Begin(0, {{NodeTypeConst_EmitterModel, 0, 0, 5, 1}});
  EXPECT_EQ(Entry(0, 0).Base, nullptr);
}

// A refused allocation fails the build; what was built stays in the set,
// and its destruction gives every block back. Only a MassParticle object
// that was built has device resources to release.
TEST_F(DrawTablesTest, EveryAllocationFailureFailsTheBuildAndFreesEverything) {
  const std::vector<Emitter> emitters = {{NodeTypeConst_EmitterQuad, kBasic, 0, 2, 1},
                                         {NodeTypeConst_EmitterMassParticle, 0, 16, 1, 1},
                                         {NodeTypeConst_EmitterModel, 0, 0, 2, 1}};
  MakeState(emitters);
  const std::uint32_t allocations =
      test::InjectEachAllocationFailure(allocator_, [&](std::uint32_t index) {
        SCOPED_TRACE(index);
        test::Recorder().Clear();
        const bool built = Create();
        EXPECT_EQ(built, allocator_.RefusedCount() == 0);
        const bool hasStates = Set().drawStates != nullptr;
        DestroyDrawTables(Set(), 2);
        EXPECT_EQ(test::Recorder().Names().size(), hasStates ? 1u : 0u);
        if (hasStates) {
          EXPECT_EQ(test::Recorder().Names()[0], "ReleaseMassParticleGpuState");
        }
        EXPECT_EQ(allocator_.LiveBlockCount(), 3u) << "only the state's node table and counters";
      });
  // The table array, two entry arrays, the draw-state block, two Model
  // blocks.
  EXPECT_EQ(allocations, 6u);
}

// The estimate made before an instance is built holds exactly what the
// tables then take.
TEST_F(DrawTablesTest, TheEstimateIsWhatTheTablesTake) {
  const std::vector<Emitter> emitters = {{NodeTypeConst_EmitterQuad, kBasic, 0, 7, 1},
                                         {NodeTypeConst_EmitterMassParticle, 0, 16, 1, 1},
                                         {NodeTypeConst_EmitterModel, 0, 0, 5, 1},
                                         {NodeTypeConst_EmitterModel, 0, 0, 0, 0},
                                         {NodeTypeConst_EmitterStripe, kAdd, 0, 3, 1}};
  MakeState(emitters);
  DrawTableEstimate estimate;
  for (const Emitter& e : emitters) {
    CountDrawTableEmitter(estimate,
                          static_cast<EmitterTypeConst>(e.NodeType - NodeTypeConst_EmitterQuad),
                          static_cast<std::int32_t>(e.Primitives));
  }
  const std::uint64_t before = allocator_.LiveBytes();
  ASSERT_TRUE(Create());
  EXPECT_EQ(allocator_.LiveBytes() - before,
            static_cast<std::uint64_t>(GetDrawTableBytes(estimate, 2)));
  EXPECT_EQ(GetDrawTableBytes(estimate, 0), 0);
}

// The tables mirror the state they are built for.
TEST_F(DrawTablesTest, CountsOtherThanTheStatesAreRefused) {
  MakeState({{NodeTypeConst_EmitterQuad}});
  const DrawTableBuildContext context{state_.get(), 1.0f};
  EXPECT_FALSE(CreateDrawTables(Set(), context, 2, 2));
  EXPECT_FALSE(CreateDrawTables(Set(), context, 1, 3));
  EXPECT_FALSE(CreateDrawTables(Set(), DrawTableBuildContext{nullptr, 1.0f}, 1, 2));
  EXPECT_EQ(Set().tables, nullptr);
  EXPECT_EQ(allocator_.LiveBlockCount(), 3u);
}

}  // namespace
}  // namespace lm3
