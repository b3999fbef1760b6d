/*
 * These tests step the crop and pattern texture animations directly on one TextureLayerState, then
 * drive layer and scroll animation through the quad and model primitive functions. A test writes
 * the record fields it needs, loads the record, starts the animation and steps it with chosen
 * frame deltas. State carries over from call to call, so an expected value depends on the steps
 * before it. Where whole primitives are updated, the first update is the fresh one and moves
 * nothing, so three updates give two steps of animation.
 */
#include "sim/texture_layer_animation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/enumerations.h"
#include "sim/model_primitive.h"
#include "sim/quad_primitive.h"
#include "tests/sim/emitter_record_file.h"

namespace lm3 {
namespace {

using test::EmitterRecordFile;
using test::FrameDelta;

tools::PatternFrameData Frame(std::int32_t duration) {
  tools::PatternFrameData frame;
  frame.duration = duration;
  return frame;
}

TEST(TextureLayerAnimationTest, CropCountsDownAndTakesEveryFrameThatHasPassed) {
  EmitterRecordFile file(NodeTypeConst_EmitterQuad);
  file.U32("Layer0AnimationType", TextureAnimationTypeConst_Crop).U32("Layer0FrameLength", 4);
  const res::Quad* record = file.Load<res::Quad>();
  const res::TextureLayerBlock* layer = res::GetTextureLayerBlock(record, 0);
  XorShiftRandom generator;
  TextureLayerState state{};
  StartTextureCrop(layer, generator, state);
  EXPECT_EQ(state.Frame, 0u);
  EXPECT_EQ(state.FrameTimer, 4.0f);
  // The timer starts at 4 and loses the delta each step; the step that brings it to exactly 0
  // already takes the next frame and adds 4 back, so 0 is never seen.
  const float timers[] = {3.0f, 2.0f, 1.0f, 4.0f, 3.0f, 2.0f, 1.0f, 4.0f};
  const std::uint32_t frames[] = {0, 0, 0, 1, 1, 1, 1, 2};
  for (int i = 0; i < 8; ++i) {
    StepTextureCrop(FrameDelta(1.0f), layer, state, generator);
    EXPECT_EQ(state.FrameTimer, timers[i]) << i;
    EXPECT_EQ(state.Frame, frames[i]) << i;
  }
  // 4 - 10 = -6, then -2, then 2: two frames in one step.
  StartTextureCrop(layer, generator, state);
  StepTextureCrop(FrameDelta(10.0f), layer, state, generator);
  // The loop above also ended on frame 2, so this holds only if the restart went back to 0;
  // otherwise it would read 4.
  EXPECT_EQ(state.Frame, 2u);
  EXPECT_EQ(state.FrameTimer, 2.0f);
}

TEST(TextureLayerAnimationTest, PatternHoldsItsLastEntryUnlessItLoops) {
  for (const bool loop : {false, true}) {
    EmitterRecordFile file(NodeTypeConst_EmitterQuad);
    file.U32("Layer0AnimationType", TextureAnimationTypeConst_Pattern)
        .U32("Layer0FrameLength", 1)
        .Pattern("Layer0PatternTable", loop, {Frame(1), Frame(1), Frame(1)});
    const res::Quad* record = file.Load<res::Quad>();
    const res::TextureLayerBlock* layer = res::GetTextureLayerBlock(record, 0);
    XorShiftRandom generator;
    TextureLayerState state{};
    StartTexturePattern(layer, generator, state);
    std::vector<std::uint32_t> seen{state.Frame};
    // An entry lasts 1 * 1, so a step of 1 uses one up. Four steps plus the start frame give five
    // values, enough to run past entry 2 and show it wrap to 0 or stay.
    for (int i = 0; i < 4; ++i) {
      StepTexturePattern(FrameDelta(1.0f), layer, state, generator);
      seen.push_back(state.Frame);
    }
    const std::vector<std::uint32_t> expected = loop ? std::vector<std::uint32_t>{0, 1, 2, 0, 1}
                                                     : std::vector<std::uint32_t>{0, 1, 2, 2, 2};
    EXPECT_EQ(seen, expected) << loop;
  }
}

TEST(TextureLayerAnimationTest, PatternTimesFramesByTheirDurationsAndRandomStartsByEntryZero) {
  EmitterRecordFile file(NodeTypeConst_EmitterQuad);
  file.U32("Layer0FrameLength", 3)
      .U8("Layer0FrameRandom", 1)
      .Pattern("Layer0PatternTable", true, {Frame(2), Frame(5), Frame(7)});
  const res::Quad* record = file.Load<res::Quad>();
  XorShiftRandom generator;
  TextureLayerState state{};
  StartTexturePattern(res::GetTextureLayerBlock(record, 0), generator, state);
  EXPECT_LT(state.Frame, 3u);
  // Entry 0 gives 3 * 2 = 6 whichever entry was drawn at random; timing by entry 1 or 2 would give
  // 15 or 21.
  EXPECT_EQ(state.FrameTimer, 6.0f);

  // An empty table starts at frame 0, timed by the default duration 1.
  EmitterRecordFile empty(NodeTypeConst_EmitterQuad);
  empty.U32("Layer0FrameLength", 3);
  const res::Quad* emptyRecord = empty.Load<res::Quad>();
  const res::TextureLayerBlock* layer = res::GetTextureLayerBlock(emptyRecord, 0);
  StartTexturePattern(layer, generator, state);
  EXPECT_EQ(state.Frame, 0u);
  EXPECT_EQ(state.FrameTimer, 3.0f);
  // Ten units of time pass against a frame length of 3, so the timer runs out repeatedly with no
  // entry to move to.
  for (int i = 0; i < 5; ++i) {
    StepTexturePattern(FrameDelta(2.0f), layer, state, generator);
    EXPECT_EQ(state.Frame, 0u);
  }
}

TEST(TextureLayerAnimationTest, ZeroLengthsAndStrayDrawTypesStayBounded) {
  EmitterRecordFile file(NodeTypeConst_EmitterQuad);
  file.U32("Layer0FrameLength", 0).Pattern("Layer0PatternTable", true, {Frame(0), Frame(-4)});
  const res::Quad* record = file.Load<res::Quad>();
  const res::TextureLayerBlock* layer = res::GetTextureLayerBlock(record, 0);
  XorShiftRandom generator;
  TextureLayerState crop{};
  StartTextureCrop(layer, generator, crop);
  // With length 0 the reload adds nothing and the timer can't climb above 0, so the per-step cap
  // is what ends the loop; starting from frame 0, the count equals the cap.
  StepTextureCrop(FrameDelta(1.0f), layer, crop, generator);
  EXPECT_EQ(crop.Frame, static_cast<std::uint32_t>(kMaxTextureFramesPerStep));
  TextureLayerState pattern{};
  StartTexturePattern(layer, generator, pattern);
  StepTexturePattern(FrameDelta(1.0f), layer, pattern, generator);
  EXPECT_LT(pattern.Frame, 2u);

  EXPECT_EQ(GetTextureLayerCount(TextureDrawTypeConst_Basic), 1u);
  EXPECT_EQ(GetTextureLayerCount(TextureDrawTypeConst_Normalmapping), 2u);
  // 6 and 0xFFFFFFFF count as one layer, the same as Basic, so neither value widens a loop over
  // the layers.
  EXPECT_EQ(GetTextureLayerCount(static_cast<TextureDrawTypeConst>(6)), 1u);
  EXPECT_EQ(GetTextureLayerCount(static_cast<TextureDrawTypeConst>(0xFFFFFFFFu)), 1u);
}

TEST(TextureLayerAnimationTest, OnlyLayersBelowTheCountStartAndStep) {
  for (const std::uint32_t drawType : {0u, 1u, 9u}) {
    EmitterRecordFile file(NodeTypeConst_EmitterQuad);
    file.U32("TextureDrawType", drawType)
        .U32("Layer0AnimationType", TextureAnimationTypeConst_Scroll)
        .F32("Layer0ScrollSpeedU", 1.0f)
        .U32("Layer1AnimationType", TextureAnimationTypeConst_Crop)
        .U32("Layer1FrameLength", 1);
    const res::Quad* record = file.Load<res::Quad>();
    std::vector<prim::quad::Primitive> primitives(1);
    // Marker values: 9 must be cleared when layer 0 starts, while 77 and 5 must survive untouched
    // when layer 1 is beyond the count.
    primitives[0].TextureLayer[0].ScrollU = 9.0f;
    primitives[0].TextureLayer[1].Frame = 77;
    primitives[0].TextureLayer[1].FrameTimer = 5.0f;
    XorShiftRandom generator;
    prim::quad::InitializeQuadPrimitive(primitives.data(), primitives.data() + 1, record, generator,
                                        0);
    EXPECT_EQ(primitives[0].TextureLayer[0].ScrollU, 0.0f);
    std::int32_t live[1];
    for (int i = 0; i < 3; ++i) {
      prim::quad::UpdateQuadPrimitive(primitives.data(), primitives.data() + 1, 0, live,
                                      FrameDelta(0.5f), record, generator);
    }
    // Half the per-frame speed in each of the two non-fresh updates.
    EXPECT_EQ(primitives[0].TextureLayer[0].ScrollU, 1.0f);
    if (drawType == 1u) {
      // Length 1 less two steps of 0.5 reaches 0 on the last update, which takes frame 1.
      EXPECT_EQ(primitives[0].TextureLayer[1].Frame, 1u);
    } else {
      EXPECT_EQ(primitives[0].TextureLayer[1].Frame, 77u);
      EXPECT_EQ(primitives[0].TextureLayer[1].FrameTimer, 5.0f);
    }
  }
}

TEST(TextureLayerAnimationTest, TheModelScrollIgnoresTheFrameDelta) {
  EmitterRecordFile file(NodeTypeConst_EmitterModel);
  file.F32("TextureScrollStepU", 0.25f).F32("TextureScrollStepV", -0.5f);
  const res::Model* record = file.Load<res::Model>();
  std::vector<prim::model::Primitive> primitives(1);
  prim::model::InitializeModelPrimitive(primitives.data(), primitives.data() + 1, record,
                                        XorShiftRandom(), 0);
  EXPECT_EQ(primitives[0].TextureScrollU, 0.0f);
  std::int32_t live[1];
  // Each non-fresh update adds the whole step: 2 * 0.25 = 0.5 and 2 * -0.5 = -1. Scaling by the
  // deltas 0.5 and 3 would give 0.875 and -1.75.
  const float deltas[] = {1.0f, 0.5f, 3.0f};
  for (const float dt : deltas) {
    prim::model::UpdateModelPrimitive(primitives.data(), primitives.data() + 1, 0, live,
                                      FrameDelta(dt), record);
  }
  // The first update is the fresh one.
  EXPECT_EQ(primitives[0].TextureScrollU, 0.5f);
  EXPECT_EQ(primitives[0].TextureScrollV, -1.0f);
}

}  // namespace
}  // namespace lm3
