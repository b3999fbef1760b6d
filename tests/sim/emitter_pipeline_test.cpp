// The emitter per-frame pipeline over stand-in primitive steps: generation
// on the generators' clocks into their slices, the ring wrap, the
// generation-rate carry, the live index list generator by generator, the
// per-node counters and the finished test.

#include "sim/emitter_pipeline.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/sim/emitter_pipeline_fixture.h"

namespace lm3 {
namespace {

using obj::emitter::GenerateEmitterPrimitives;
using obj::emitter::UpdateEmitterPipeline;
using test::EmitterRecordFile;
using test::QuadEmitterObject;
using test::StandInSteps;

class EmitterPipelineTest : public test::EmitterPipelineFixture {
 protected:
  const res::Quad* PerFrameRecord(std::uint32_t perFrame, std::uint32_t life,
                                  std::uint32_t bursts = 0) {
    test::PerFrameGeneration(file_, perFrame, life, bursts);
    return file_.Load<res::Quad>();
  }

  void Run(QuadEmitterObject& emitter, int updates) {
    for (int i = 0; i < updates; ++i) UpdateEmitterPipeline<StandInSteps>(emitter, update_);
  }

  static std::vector<float> LiveXs(const QuadEmitterObject& emitter) {
    std::vector<float> xs;
    for (std::int32_t i = 0; i < emitter.LiveTotal; ++i) {
      xs.push_back(emitter.Primitives[emitter.LiveIndices[i]].TranslateValue.x);
    }
    return xs;
  }

  EmitterRecordFile file_{NodeTypeConst_EmitterQuad};
  InstanceState parent_ = MakeParent(0.0f, 0.0f, 0.0f);
};

TEST_F(EmitterPipelineTest, LiveListHoldsTheOldestFirstWhetherOrNotTheSliceHasWrapped) {
  // One per frame, life 4: after 5 updates the first has died and the
  // others have moved 3, 2, 1 and 0 times. A slice of 4 is full and wrapped
  // by then (its head is at slot 1), a slice of 8 is not.
  for (std::int32_t capacity : {8, 4}) {
    SCOPED_TRACE(capacity);
    EmitterRecordFile file(NodeTypeConst_EmitterQuad);
    test::PerFrameGeneration(file, 1, 4);
    QuadEmitterObject emitter;
    Build(emitter, file.Load<res::Quad>(), 1, capacity);
    AddGenerator(emitter, parent_);
    Run(emitter, 5);
    EXPECT_EQ(LiveXs(emitter), (std::vector<float>{3, 2, 1, 0}));
    EXPECT_EQ(emitter.Generators[0].LiveCount, 4);
    EXPECT_EQ(emitter.Generators[0].FillCount, capacity == 8 ? 5 : 4);
    EXPECT_EQ(emitter.Generators[0].Head, capacity == 8 ? 5 : 1);
  }
}

TEST_F(EmitterPipelineTest, ABatchThatReachesTheSliceEndWrapsToItsBeginning) {
  QuadEmitterObject emitter;
  Build(emitter, PerFrameRecord(4, 10), 2, 8);
  AddGenerator(emitter, parent_);
  EmitterGenerator& second = AddGenerator(emitter, parent_);
  second.Head = 14;  // slot 6 of the second slice
  second.FillCount = 6;
  StandInSteps::Ranges().clear();
  GenerateEmitterPrimitives<StandInSteps>(emitter, update_);

  const auto& ranges = StandInSteps::Ranges();
  ASSERT_EQ(ranges.size(), 3u);
  EXPECT_EQ(ranges[0].first, 0);
  EXPECT_EQ(ranges[0].end, 4);
  EXPECT_EQ(ranges[1].first, 14);
  EXPECT_EQ(ranges[1].end, 16);
  EXPECT_EQ(ranges[2].first, 8);
  EXPECT_EQ(ranges[2].end, 10);
  EXPECT_EQ(second.Head, 10);
  EXPECT_EQ(second.FillCount, 8);
  // Both ranges of the wrapped batch start from the same random state and
  // carry the generator's own seed word.
  EXPECT_EQ(ranges[1].randomW, ranges[2].randomW);
  EXPECT_EQ(ranges[1].seedWord, ranges[2].seedWord);
  EXPECT_NE(ranges[0].seedWord, ranges[1].seedWord);
  // Every written slot knows its parent before it is initialised.
  for (std::int32_t s : {14, 15, 8, 9}) EXPECT_EQ(emitter.ParentSlots[s], &parent_);
  EXPECT_EQ(emitter.ParentSlots[10], nullptr);
}

TEST_F(EmitterPipelineTest, ACountBeyondTheSliceIsCutToOneSliceAndOnlyTheFractionCarries) {
  QuadEmitterObject emitter;
  Build(emitter, PerFrameRecord(20, 10), 1, 8);
  EmitterGenerator& g = AddGenerator(emitter, parent_);
  g.Head = 3;
  update_.SetGenerationRate(1.25f);  // 25 wanted
  GenerateEmitterPrimitives<StandInSteps>(emitter, update_);
  const auto& ranges = StandInSteps::Ranges();
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0].first, 3);
  EXPECT_EQ(ranges[0].end, 8);
  EXPECT_EQ(ranges[1].first, 0);
  EXPECT_EQ(ranges[1].end, 3);
  EXPECT_EQ(g.Head, 3);
  EXPECT_EQ(emitter.FractionalCarry, 0.0f);
}

TEST_F(EmitterPipelineTest, TheGenerationRateScalesProductionThroughOneCarry) {
  struct Case {
    float rate;
    std::vector<std::size_t> rangesAfterEachUpdate;
  };
  const Case cases[] = {
      {1.0f, {1, 2, 3, 4, 5, 6}},
      {0.5f, {0, 1, 1, 2, 2, 3}},
      {0.0f, {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    EmitterRecordFile file(NodeTypeConst_EmitterQuad);
    test::PerFrameGeneration(file, 1, 100);
    QuadEmitterObject emitter;
    Build(emitter, file.Load<res::Quad>(), 1, 16);
    EmitterGenerator& g = AddGenerator(emitter, parent_);
    StandInSteps::Ranges().clear();
    update_.SetGenerationRate(c.rate);
    std::vector<std::size_t> produced;
    for (int i = 0; i < 6; ++i) {
      UpdateEmitterPipeline<StandInSteps>(emitter, update_);
      produced.push_back(StandInSteps::Ranges().size());
    }
    EXPECT_EQ(produced, c.rangesAfterEachUpdate);
    // The timing state advances as if everything was produced.
    EXPECT_EQ(g.Constant.Emitted, 6);
  }
}

TEST_F(EmitterPipelineTest, TheCarryPassesFromGeneratorToGenerator) {
  QuadEmitterObject emitter;
  Build(emitter, PerFrameRecord(1, 100), 2, 8);
  AddGenerator(emitter, parent_);
  AddGenerator(emitter, parent_);
  update_.SetGenerationRate(0.5f);
  GenerateEmitterPrimitives<StandInSteps>(emitter, update_);
  // 0.5 from the first generator, 1.0 with the second: one primitive, in
  // the second slice.
  ASSERT_EQ(StandInSteps::Ranges().size(), 1u);
  EXPECT_EQ(StandInSteps::Ranges()[0].first, 8);
  EXPECT_EQ(emitter.FractionalCarry, 0.0f);
}

TEST_F(EmitterPipelineTest, LiveListAndCountersGoGeneratorByGeneratorAndSkipDeadParents) {
  InstanceState other = MakeParent(0.0f, 0.0f, 0.0f);
  InstanceState dying = MakeParent(0.0f, 0.0f, 0.0f);
  QuadEmitterObject emitter;
  Build(emitter, PerFrameRecord(2, 100), 3, 8);
  AddGenerator(emitter, parent_);
  AddGenerator(emitter, dying);
  AddGenerator(emitter, other);
  Run(emitter, 2);
  EXPECT_EQ(emitter.LiveTotal, 12);
  EXPECT_EQ(GetNodeCounter(state_, NodeCounter::Primitives, 0), 12u * 2u - 6u);
  obj::emitter::ClearNodeLiveCounters(emitter);
  EXPECT_EQ(GetNodeCounter(state_, NodeCounter::Primitives, 0), 0u);
  EXPECT_EQ(GetNodeCounter(state_, NodeCounter::ActiveGenerators, 0), 0u);

  KillInstance(dying);
  const policy::Life_Normal lifeBefore = emitter.Primitives[8].Life;
  Run(emitter, 1);
  // The dead parent's slice still receives primitives but is neither aged
  // nor listed.
  EXPECT_EQ(emitter.Generators[1].FillCount, 6);
  EXPECT_EQ(emitter.Generators[1].LiveCount, 0);
  EXPECT_EQ(emitter.Primitives[8].Life.Clock, lifeBefore.Clock);
  EXPECT_EQ(emitter.LiveTotal, 12);
  const std::vector<std::int32_t> expected{0, 1, 2, 3, 4, 5, 16, 17, 18, 19, 20, 21};
  EXPECT_EQ(std::vector<std::int32_t>(emitter.LiveIndices, emitter.LiveIndices + 12), expected);
  EXPECT_EQ(GetNodeCounter(state_, NodeCounter::Primitives, 0), 12u);
  EXPECT_EQ(GetNodeCounter(state_, NodeCounter::ActiveGenerators, 0), 2u);
}

TEST_F(EmitterPipelineTest, FinishedOnlyWhenEveryGeneratorHasFinishedAndNothingLives) {
  QuadEmitterObject emitter;
  Build(emitter, PerFrameRecord(1, 2, 1), 2, 4);  // one primitive per generator, life 2
  Run(emitter, 3);
  EXPECT_EQ(emitter.Finished, 0) << "no generator yet";

  AddGenerator(emitter, parent_);
  Run(emitter, 1);
  EXPECT_EQ(emitter.LiveTotal, 1);
  EXPECT_EQ(emitter.Finished, 0) << "its primitive still lives";
  Run(emitter, 1);
  EXPECT_EQ(emitter.Finished, 0);
  Run(emitter, 1);
  EXPECT_EQ(emitter.LiveTotal, 0);
  EXPECT_EQ(emitter.Finished, 1);

  // A finished emitter does nothing until a new generator clears the flag.
  const policy::Life_Normal frozen = emitter.Generators[0].Life;
  Run(emitter, 2);
  EXPECT_EQ(emitter.Generators[0].Life.Clock, frozen.Clock);
  AddGenerator(emitter, parent_);
  Run(emitter, 1);
  EXPECT_EQ(emitter.Finished, 0);
  EXPECT_EQ(emitter.LiveTotal, 1);
  EXPECT_EQ(emitter.LiveIndices[0], 4);
}

TEST_F(EmitterPipelineTest, AStopRequestFinishesTheEmitterOnceItsPrimitivesHaveDied) {
  QuadEmitterObject emitter;
  Build(emitter, PerFrameRecord(1, 2), 1, 8);  // endless
  AddGenerator(emitter, parent_);
  Run(emitter, 4);
  EXPECT_EQ(emitter.Finished, 0);
  SetStopRequested(state_);
  // Nothing new comes; the primitive of the last update lives one more.
  Run(emitter, 1);
  EXPECT_EQ(emitter.LiveTotal, 1);
  EXPECT_EQ(emitter.Finished, 0);
  Run(emitter, 1);
  EXPECT_EQ(emitter.Finished, 1);
}

}  // namespace
}  // namespace lm3
