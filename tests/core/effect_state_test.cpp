// The effect state's node table, per-node counters and depth-sort lists,
// and the instance state's frame operations.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/effect_state.h"
#include "core/instance_state.h"
#include "core/matrix.h"
#include "core/runtime_context.h"
#include "core/runtime_globals.h"
#include "render/draw_table.h"
#include "tests/support/failing_allocator.h"
#include "tests/support/generation_record_writer.h"
#include "tests/support/render_call_recorder.h"
#include "tools/effect_file_writer.h"

namespace lm3 {
namespace {

// The members are built in the order declared, so context_ comes before scope_, which is built
// from it. The constructor body runs last and registers allocator_ while scope_ is already in
// place, so each test starts with its own context and its own block count.
class EffectStateTest : public ::testing::Test {
 protected:
  EffectStateTest() : scope_(context_) { SetAllocator(GetAllocatorHolder(), &allocator_); }
  // This body runs after the test's local states and after the members of a derived fixture, such
  // as DepthMergeTest::state_, are destroyed. A block still live here is one that their
  // destructors did not give back.
  ~EffectStateTest() override { EXPECT_EQ(allocator_.LiveBlockCount(), 0u); }

  // A node table of the given draw orders; record i is &records_[i].
  void FillNodeTable(EffectState& state, const std::vector<float>& drawOrders) {
    // A failed ASSERT leaves only this helper, and the calling test goes on. The allocation has to
    // come first because the loop writes into the table.
    ASSERT_TRUE(AllocateNodeTable(state, static_cast<std::int64_t>(drawOrders.size())));
    for (std::uint32_t i = 0; i < drawOrders.size(); ++i) {
      SetNodeTableEntry(state, i, drawOrders[i], EmitterTypeConst_Quad, &records_[i]);
    }
  }

  RuntimeContext context_;
  ScopedRuntimeContext scope_;
  test::FailingAllocator allocator_;
  // Only the addresses matter: they serve as the keys of the table entries. The size limits
  // FillNodeTable to 16 draw orders.
  int records_[16] = {};
};

TEST_F(EffectStateTest, ConstructedValues) {
  EffectState state;
  EXPECT_FLOAT_EQ(state.CapacityScale, 1.0f);
  EXPECT_EQ(state.VertexBufferCount, 1u);
  EXPECT_EQ(state.NodeCount, 0u);
  EXPECT_EQ(state.NodeTable, nullptr);
  EXPECT_FALSE(IsStopRequested(state));
  EXPECT_FALSE(IsEffectDepthSortEnabled(state));
  EXPECT_TRUE(IsInstanceAlive(state.Instance));
  EXPECT_EQ(state.Instance.WorldMatrix.m[0], 1.0f);
  EXPECT_EQ(state.Instance.WorldMatrix.m[1], 0.0f);
  EXPECT_EQ(state.Instance.Color.w, 1.0f);
  // The world scale starts at 0 in x although the world matrix already has 1 at m[0]. Scales are
  // taken from a matrix by ResetInstanceMatrices, as InstanceStateTest shows.
  EXPECT_EQ(state.Instance.WorldScale.x, 0.0f);
  EXPECT_EQ(state.Instance.WorldScale.w, 1.0f);
  EXPECT_EQ(GetActiveBufferIndex(state), 0);
  const Vector4& scale = GetColorScale(state);
  const Vector4& offset = GetOffsetPosition(state);
  EXPECT_EQ((std::vector<float>{scale.x, scale.y, scale.z, scale.w}),
            (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f}));
  EXPECT_EQ((std::vector<float>{offset.x, offset.y, offset.z, offset.w}),
            (std::vector<float>{0.0f, 0.0f, 0.0f, 1.0f}));
  SetStopRequested(state);
  EXPECT_TRUE(IsStopRequested(state));
}

// Which of n updates step the tree: those after which the clock is not over.
std::vector<int> SteppedUpdates(EffectState& state, int n, float delta) {
  UpdateInfo update;
  update.SetFrameDelta(delta);
  std::vector<int> stepped;
  for (int i = 1; i <= n; ++i) {
    // The clock moves before it is checked, so update i is judged at i times delta. With delta 1
    // and a limit of 3, update 3 stands exactly on the limit and still counts, while update 4 is
    // over.
    AdvanceEffectClock(state, update);
    if (!IsEffectClockOver(state)) stepped.push_back(i);
  }
  return stepped;
}

TEST_F(EffectStateTest, TheEffectClockEndsAfterItsFrameLimit) {
  tools::EffectFileWriter writer;
  writer.SetFrameLimit(3);
  // Declared before state so that it is destroyed after it, since state keeps what File() returns.
  test::LoadedFile file(writer);
  EffectState state;
  state.EffectFile = file.File();
  InitLifePair(state);
  EXPECT_EQ(GetEffectFrameLimit(state), 3u);
  EXPECT_EQ(SteppedUpdates(state, 6, 1.0f), (std::vector<int>{1, 2, 3}));
  // The clock counts in 1/65536 of a frame. Update 4 takes it to 4 << 16, past the limit of 3, and
  // updates 5 and 6 add nothing, or it would read 6 << 16.
  EXPECT_EQ(state.Clock.Clock, 4 << 16);  // stays where it went over

  // A second call rewinds the clock, and with it the over state, so the same effect can be played
  // again.
  InitLifePair(state);
  EXPECT_EQ(state.Clock.Clock, 0);
  EXPECT_FALSE(IsEffectClockOver(state));

  // No limit: never over, and a clock at the top of its range stays there.
  EffectState endless;
  InitLifePair(endless);
  // One frame is 65536 units and only 10 are left, so the first update would already overflow a
  // plain signed addition. The clock has to stop at INT32_MAX instead.
  endless.Clock.Clock = INT32_MAX - 10;
  EXPECT_EQ(SteppedUpdates(endless, 3, 1.0f), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(endless.Clock.Clock, INT32_MAX);
}

// Draw orders 2, 1, 3 put record 1 first, then record 0, then record 2. In the second table the
// two 0 keys (records 1 and 3) come first and the three 1 keys follow as 0, 2, 4, which an
// unstable sort would not guarantee.
TEST_F(EffectStateTest, SortsTheNodeTableByDrawOrderKeepingEqualKeysInFillOrder) {
  EffectState state;
  FillNodeTable(state, {2.0f, 1.0f, 3.0f});
  SortNodeTable(state);
  EXPECT_EQ(GetNodeTableKey(state, 0), &records_[1]);
  // FindNodeIndex gives the position in the sorted table: record 0 was filled in at 0 and now sits
  // at 1. An index obtained before the sort may therefore mean another node afterwards.
  EXPECT_EQ(FindNodeIndex(state, &records_[0]), 1u);
  EXPECT_EQ(FindNodeIndex(state, &records_[2]), 2u);

  EffectState equal;
  FillNodeTable(equal, {1.0f, 0.0f, 1.0f, 0.0f, 1.0f});
  SortNodeTable(equal);
  const int* expected[] = {&records_[1], &records_[3], &records_[0], &records_[2], &records_[4]};
  for (std::uint32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(GetNodeTableKey(equal, i), expected[i]) << i;
  }
}

// The index for a missing record is one past the last node, 2 for this table of two. Callers may
// pass it on unchecked, because the functions that take an index ignore it or return null or 0.
TEST_F(EffectStateTest, AnAbsentRecordGetsTheNodeCountWhichNothingIndexes) {
  EffectState state;
  FillNodeTable(state, {1.0f, 2.0f});
  ASSERT_TRUE(AllocateNodeCounterArray(state.PrimitiveCounters, 2));
  ASSERT_TRUE(AllocateNodeCounterArray(state.GeneratorCounters, 2));
  ASSERT_TRUE(AllocateDepthSortLists(state, 4));
  int absent = 0;
  const std::uint32_t index = FindNodeIndex(state, &absent);
  EXPECT_EQ(index, 2u);
  EXPECT_EQ(GetNodeTableKey(state, index), nullptr);
  // None of these may touch memory past the two-entry arrays (the address
  // sanitizer watches the allocator's blocks).
  AddNodePrimitiveCount(state, index, 5);
  AddNodeActiveGeneratorCount(state, index, 1);
  ClearNodeCounts(state, index);
  EmitterDepthList list{0, 0, nullptr};
  SetNodeDepthList(state, index, &list);
  // The 5 added above was dropped, not stored. Entry 0 is read as well to show that the bad index
  // was not redirected to a real node.
  EXPECT_EQ(GetNodeCounter(state, NodeCounter::Primitives, index), 0u);
  EXPECT_EQ(GetNodeCounter(state, NodeCounter::Primitives, 0), 0u);
}

TEST_F(EffectStateTest, CountersAddClearAndStartAtZero) {
  EffectState state;
  FillNodeTable(state, {1.0f, 2.0f, 3.0f});
  ASSERT_TRUE(AllocateNodeCounterArray(state.PrimitiveCounters, 3));
  ASSERT_TRUE(AllocateNodeCounterArray(state.GeneratorCounters, 3));
  EXPECT_EQ(GetNodeCounter(state, NodeCounter::Primitives, 2), 0u);
  AddNodePrimitiveCount(state, 1, 7);
  AddNodePrimitiveCount(state, 1, 3);
  AddNodeActiveGeneratorCount(state, 1, 1);
  AddNodePrimitiveCount(state, 2, 4);
  EXPECT_EQ(GetNodeCounter(state, NodeCounter::Primitives, 1), 10u);
  EXPECT_EQ(GetNodeCounter(state, NodeCounter::ActiveGenerators, 1), 1u);
  // Clearing is per node: node 1 drops from 10 to 0 while the 4 of node 2 stays. Only
  // ClearNodeCounters resets that one too.
  ClearNodeCounts(state, 1);
  EXPECT_EQ(GetNodeCounter(state, NodeCounter::Primitives, 1), 0u);
  EXPECT_EQ(GetNodeCounter(state, NodeCounter::Primitives, 2), 4u);
  ClearNodeCounters(state);
  EXPECT_EQ(GetNodeCounter(state, NodeCounter::Primitives, 2), 0u);
}

TEST_F(EffectStateTest, FailedAllocationsReportFalseAndFreeOnDestruction) {
  // A table of zero nodes is refused, so false does not always mean that the allocator failed.
  EXPECT_FALSE(AllocateNodeTable(*std::make_unique<EffectState>(), 0));
  const std::uint32_t allocations = test::InjectEachAllocationFailure(allocator_, [&](std::uint32_t) {
    EffectState state;
    // The chain stops at the first refusal and leaves the state partly built. Its destructor then
    // has to free just the blocks that were obtained, which the live block count in the fixture's
    // destructor confirms.
    const bool built = AllocateNodeTable(state, 3) &&
                       AllocateNodeCounterArray(state.PrimitiveCounters, 3) &&
                       AllocateNodeCounterArray(state.GeneratorCounters, 3) &&
                       AllocateDepthSortLists(state, 10);
    EXPECT_EQ(built, allocator_.RefusedCount() == 0);
  });
  // The four calls together make six allocations. A change to how many blocks they request has to
  // be matched here.
  EXPECT_EQ(allocations, 6u);
}

// A depth-sorted frame: each emitter pushed entries of the given depths.
class DepthMergeTest : public EffectStateTest {
 protected:
  // Plays one whole frame in the order the merge needs: allocate, register a list per node, clear,
  // push, merge. Callers give each node's depths in ascending order.
  void Build(const std::vector<std::vector<float>>& depths) {
    // Equal draw orders, and no sort afterwards, keep each node's table index equal to its
    // position in depths, so the owner numbers in the expected items can be read straight from the
    // argument.
    FillNodeTable(state_, std::vector<float>(depths.size(), 0.0f));
    std::uint32_t total = 0;
    for (const auto& d : depths) total += static_cast<std::uint32_t>(d.size());
    ASSERT_TRUE(AllocateDepthSortLists(state_, total));
    // Both vectors get their final size before the loop, because the state keeps the addresses of
    // the elements of lists_. Growing lists_ later would leave those pointers dangling.
    lists_.resize(depths.size());
    storage_.resize(depths.size());
    for (std::uint32_t node = 0; node < depths.size(); ++node) {
      // The extra element gives a node without depths a non-null pointer, which data() of an empty
      // vector does not promise. The capacity passed below leaves it out, so a refused push is due
      // to the capacity and not to missing storage.
      storage_[node].resize(depths[node].size() + 1);
      lists_[node] = {0, static_cast<std::uint32_t>(depths[node].size()), storage_[node].data()};
      SetNodeDepthList(state_, node, &lists_[node]);
    }
    // Clearing reaches the emitters' lists through the state, so it has to follow their
    // registration. It must also come before the pushes, which it would erase.
    ClearDepthSortLists(state_);
    for (std::uint32_t node = 0; node < depths.size(); ++node) {
      for (float depth : depths[node]) {
        // The push only reserves a slot and returns it. The caller fills in owner, count, payload
        // pointer and depth.
        DepthSortEntry* entry = PushDepthSortEntry(lists_[node]);
        ASSERT_NE(entry, nullptr);
        *entry = {node, 1, nullptr, depth};
      }
    }
    MergeDepthSortLists(state_);
  }

  // (owner, count, depth) of each merged item.
  struct Item {
    std::uint32_t owner;
    std::uint32_t count;
    float depth;
    bool operator==(const Item& o) const {
      return owner == o.owner && count == o.count && depth == o.depth;
    }
  };
  std::vector<Item> Merged() const {
    std::vector<Item> items;
    // The state has two merge lists, MergeListA and MergeListB, so the result is asked for here
    // and not read from a fixed one.
    const MergedDepthList* list = GetCurrentDepthList(state_);
    for (std::uint32_t i = 0; i < list->Count; ++i) {
      items.push_back({list->Entries[i]->Owner, list->Entries[i]->Count, list->Entries[i]->Depth});
    }
    return items;
  }

  EffectState state_;
  std::vector<EmitterDepthList> lists_;
  std::vector<std::vector<DepthSortEntry>> storage_;
};

TEST_F(DepthMergeTest, MergesByAscendingDepth) {
  Build({{1.0f, 4.0f}, {2.0f, 5.0f}, {3.0f, 6.0f}});
  EXPECT_EQ(Merged(), (std::vector<Item>{{0, 1, 1.0f}, {1, 1, 2.0f}, {2, 1, 3.0f},
                                         {0, 1, 4.0f}, {1, 1, 5.0f}, {2, 1, 6.0f}}));
}

TEST_F(DepthMergeTest, RunsOfOneOwnerFoldIntoTheirFirstEntry) {
  // 1, 2, 3, 4 in depth order; 2 and 3 of node 1 are adjacent: one item of
  // count 2.
  Build({{1.0f, 4.0f}, {2.0f, 3.0f}});
  EXPECT_EQ(Merged(), (std::vector<Item>{{0, 1, 1.0f}, {1, 2, 2.0f}, {0, 1, 4.0f}}));
}

// Equal depths do not fold, because each entry has a different owner. The tie is settled by node
// index, which keeps the order the same from frame to frame.
TEST_F(DepthMergeTest, EqualDepthsPutTheLowerNodeFirst) {
  Build({{5.0f}, {5.0f}, {5.0f}});
  EXPECT_EQ(Merged(), (std::vector<Item>{{0, 1, 5.0f}, {1, 1, 5.0f}, {2, 1, 5.0f}}));
}

// Depths 1, 2 and 3 of node 0 become one item of count 3 that keeps the first depth, 1. Node 1 at
// depth 4 ends the run, so 5 and 6 start a new item of count 2.
TEST_F(DepthMergeTest, ThreeOfOneOwnerBecomeOneAndAnotherOwnerBreaksTheRun) {
  Build({{1.0f, 2.0f, 3.0f, 5.0f, 6.0f}, {4.0f}});
  EXPECT_EQ(Merged(), (std::vector<Item>{{0, 3, 1.0f}, {1, 1, 4.0f}, {0, 2, 5.0f}}));
}

TEST_F(DepthMergeTest, EmptyNodesAreSkippedAndAnEmptyFrameLeavesAnEmptyList) {
  Build({{}, {2.0f}, {}, {1.0f}});
  EXPECT_EQ(Merged(), (std::vector<Item>{{3, 1, 1.0f}, {1, 1, 2.0f}}));

  // A frame without pushes still yields a valid list, so readers can loop over Count without a
  // null check. The count of 0 also shows that nothing of the previous frame remains.
  ClearDepthSortLists(state_);
  MergeDepthSortLists(state_);
  EXPECT_EQ(GetCurrentDepthList(state_), &state_.MergeListB);
  EXPECT_EQ(GetCurrentDepthList(state_)->Count, 0u);
}

TEST_F(DepthMergeTest, APushBeyondCapacityIsDropped) {
  Build({{1.0f, 2.0f}});
  EXPECT_EQ(lists_[0].Count, 2u);
  EXPECT_EQ(PushDepthSortEntry(lists_[0]), nullptr);
  EXPECT_EQ(lists_[0].Count, 2u);
  // Count 0 is below capacity 4, so only the missing storage can cause this refusal.
  EmitterDepthList unallocated{0, 4, nullptr};
  EXPECT_EQ(PushDepthSortEntry(unallocated), nullptr);
}

TEST_F(DepthMergeTest, ClearEmptiesEveryList) {
  Build({{1.0f}, {2.0f}});
  ClearDepthSortLists(state_);
  EXPECT_EQ(lists_[0].Count, 0u);
  EXPECT_EQ(lists_[1].Count, 0u);
  EXPECT_EQ(state_.MergeListA.Count, 0u);
  EXPECT_EQ(state_.MergeListB.Count, 0u);
}

// Only x is scaled and moved, so each expected x can be worked out by hand and y keeps a scale of
// 1.
Matrix44 TranslationScale(float tx, float sx) {
  Matrix44 m;
  SetIdentityMatrix44(m);
  m.m[0] = sx;
  SetMatrixTranslation(m, tx, 0.0f, 0.0f);
  return m;
}

TEST(InstanceStateTest, ResetTranslateAndUpdateWithAParent) {
  InstanceState parent;
  InitInstanceState(parent);
  ResetInstanceMatrices(parent, TranslationScale(10.0f, 2.0f));
  EXPECT_EQ(parent.GenerateScale.x, 2.0f);
  EXPECT_EQ(parent.WorldScale.y, 1.0f);
  EXPECT_EQ(parent.WorldMatrix.m[12], 10.0f);

  InstanceState child;
  InitInstanceState(child);
  SetInstanceParent(child, &parent);
  // Taken while the parent is still at x = 10. This is the matrix that the OnGenerateTime update
  // below goes back to, whatever the parent does later.
  ResetInstanceMatrices(child, parent.WorldMatrix);
  // All On: the parent's current world matrix, after the local one.
  ResetInstanceMatrices(parent, TranslationScale(20.0f, 2.0f));
  UpdateInstanceWorldMatrix(child, TranslationScale(1.0f, 1.0f), TranslateParentNodeInfluenceTypeConst_On,
                            RotateParentNodeInfluenceTypeConst_On, ScaleParentNodeInfluenceTypeConst_On);
  // The local matrix applies first: 1 * 2 + 20 = 22. The opposite order would give 21.
  EXPECT_EQ(child.WorldMatrix.m[12], 22.0f);
  // All OnGenerateTime: the matrix kept since creation.
  UpdateInstanceWorldMatrix(child, TranslationScale(1.0f, 1.0f),
                            TranslateParentNodeInfluenceTypeConst_OnGenerateTime,
                            RotateParentNodeInfluenceTypeConst_OnGenerateTime,
                            ScaleParentNodeInfluenceTypeConst_OnGenerateTime);
  // 1 * 2 + 10 = 12: the parent's later move to 20 has no effect.
  EXPECT_EQ(child.WorldMatrix.m[12], 12.0f);

  TranslateInstanceWorldMatrix(child, Vector3(1.0f, 2.0f, 3.0f));
  // The translation is added in world space, 12 + 1 = 13. Were it scaled by the parent's 2, the
  // result would be 14.
  EXPECT_EQ(child.WorldMatrix.m[12], 13.0f);
  EXPECT_EQ(child.WorldMatrix.m[13], 2.0f);
  KillInstance(child);
  EXPECT_FALSE(IsInstanceAlive(child));
}

// The fills reach their emitter's sub-buffer and draw state through the
// table of the active buffer; an entry that got no memory this frame gives
// a null region.
TEST_F(EffectStateTest, RegionsAndDrawStatesComeFromTheActiveBuffersTable) {
  EffectState state;
  state.VertexBufferCount = 2;
  state.NodeCount = 4;
  std::uint8_t region[64];
  int drawState = 0;
  DrawEntry entries[2][4];
  DrawTable tables[2] = {{entries[0]}, {entries[1]}};
  DrawTableSet& set = GetDrawTables(state);
  set.state = &state;
  set.entryCount = 4;
  set.tables = tables;
  // Only table 1 has this entry filled, at the last index, so the answers below reveal which table
  // was consulted.
  entries[1][3] = DrawEntry{region, region, 1, 1, 48, EmitterTypeConst_Quad, nullptr, &drawState};

  SetActiveBufferIndex(state, 1);
  EXPECT_EQ(AllocateVertexRegion(state, 3, 48), region);
  EXPECT_EQ(GetEmitterDrawState(state, 3), &drawState);
  SetActiveBufferIndex(state, 0);
  EXPECT_EQ(AllocateVertexRegion(state, 3, 0), nullptr);
  EXPECT_EQ(GetEmitterDrawState(state, 3), nullptr);
}

}  // namespace
}  // namespace lm3
