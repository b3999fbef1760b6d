// The per-frame preparation of the field states: what grows with time and
// what follows the field's curves at the owner's time.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/xorshift_random.h"
#include "sim/field_deceleration.h"
#include "sim/field_goal.h"
#include "sim/field_gravity.h"
#include "sim/field_radialpower.h"
#include "sim/field_vortex.h"
#include "sim/field_wind.h"
#include "tests/sim/field_record_file.h"

namespace lm3 {
namespace {

using test::FieldRecordFile;
using test::FloatKeyAt;
using test::FrameDelta;
using test::VectorKeyAt;
using test::Xyz;

TEST(FieldPreparationTest, GravityFallsFasterEveryFrame) {
  FieldRecordFile file;
  const auto gravity = file.Add(NodeTypeConst_FieldGravity);
  // The direction has length 2 but is normalised at the start, so the speed grows by 0.5 a frame
  // and not by 1.
  file.F32(gravity, "Magnitude", 0.5f).Vec(gravity, "Direction", 0, -2, 0);
  file.Load();
  const auto* record = file.Get<res::FieldGravity>(gravity);
  GravityFieldState state;
  XorShiftRandom random;
  InitGravityFieldState(state, record, random);
  EXPECT_EQ(Xyz(state.Direction), (std::vector<float>{0, -1, 0}));
  std::vector<float> speeds;
  std::vector<float> distances;
  // The speed grows first and the distance then takes the new speed: 0 + 0.5, 0.5 + 1.0 = 1.5, 1.5
  // + 1.5 = 3.0. Adding the old speed instead would give 0, 0.5 and 1.5.
  for (int frame = 0; frame < 3; ++frame) {
    PrepareGravityField(FrameDelta(1.0f), state, record, 0.0f);
    speeds.push_back(state.FallSpeed);
    distances.push_back(state.FallDistance);
  }
  EXPECT_EQ(speeds, (std::vector<float>{0.5f, 1.0f, 1.5f}));
  EXPECT_EQ(distances, (std::vector<float>{0.5f, 1.5f, 3.0f}));
}

TEST(FieldPreparationTest, GravityWithAnUnknownTypeNeverFalls) {
  // The last two pairs would fold into the valid keys 4 and 0.
  const std::uint32_t pairs[][2] = {{2, 0}, {0, 2}, {4, 0}, {0, 0x40000000u}};
  // Take a key of magnitude type + 4 x direction type: (4, 0) gives 4, the same as the valid pair
  // (0, 1), and 4 x 0x40000000 wraps to 0 in 32 bits. The two types therefore have to be checked
  // before they are combined.
  for (const auto& pair : pairs) {
    SCOPED_TRACE(testing::Message() << pair[0] << ", " << pair[1]);
    FieldRecordFile file;
    const auto gravity = file.Add(NodeTypeConst_FieldGravity);
    file.U32(gravity, "MagnitudeType", pair[0]).U32(gravity, "DirectionType", pair[1]);
    file.F32(gravity, "Magnitude", 0.5f).Vec(gravity, "Direction", 0, -1, 0);
    file.Load();
    const auto* record = file.Get<res::FieldGravity>(gravity);
    // A field-state buffer holding what an earlier owner left.
    alignas(4) std::uint8_t bytes[sizeof(GravityFieldState)];
    // The fill is a recognisable non-zero pattern, so a write of zeros shows up as well.
    std::memset(bytes, 0x11, sizeof bytes);
    // The state is viewed in place and not constructed, because a constructor could overwrite the
    // pattern that the test compares afterwards.
    auto& state = *reinterpret_cast<GravityFieldState*>(bytes);
    XorShiftRandom random;
    InitGravityFieldState(state, record, random);
    // Initialisation and preparation each have to refuse the unknown pair, as a write by either
    // one would change the bytes.
    PrepareGravityField(FrameDelta(1.0f), state, record, 0.0f);
    const std::vector<std::uint8_t> left(bytes, bytes + sizeof bytes);
    EXPECT_EQ(left, std::vector<std::uint8_t>(sizeof bytes, 0x11));
  }
}

TEST(FieldPreparationTest, DecelerationFactorApproachesOneAndIsCappedThere) {
  struct Case {
    float deceleration;
    std::vector<float> factors;  // at the start, then after each preparation
  };
  // Each step adds deceleration x (1 - factor), so 0.5 goes to 0.5 + 0.5 x 0.5 = 0.75. From 3 the
  // step is 3 x (1 - 3) = -6, giving -3; the next is 3 x 4 = 12, giving 9, which is capped at 1.
  // At 1 nothing remains to be added.
  const Case cases[] = {{0.5f, {0.5f, 0.75f, 0.875f, 0.9375f}},
                        // Not capped at the start; the first step overshoots below 0.
                        {3.0f, {3.0f, -3.0f, 1.0f, 1.0f}},
                        {0.0f, {0.0f, 0.0f, 0.0f, 0.0f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deceleration);
    FieldRecordFile file;
    const auto node = file.Add(NodeTypeConst_FieldDeceleration);
    file.F32(node, "Deceleration", c.deceleration);
    file.Load();
    const auto* record = file.Get<res::FieldDeceleration>(node);
    DecelerationFieldState state;
    XorShiftRandom random;
    InitDecelerationFieldState(state, record, random);
    // The factor is recorded before the first preparation, since initialisation sets it to the
    // deceleration itself.
    std::vector<float> factors{state.Factor};
    for (int frame = 0; frame < 3; ++frame) {
      PrepareDecelerationField(FrameDelta(1.0f), state, record, 0.0f);
      factors.push_back(state.Factor);
    }
    EXPECT_EQ(factors, c.factors);
  }
}

TEST(FieldPreparationTest, DecelerationCurveAddsItsValueAtTheOwnersTime) {
  FieldRecordFile file;
  const auto node = file.Add(NodeTypeConst_FieldDeceleration);
  file.U32(node, "DecelerationType", 1)
      .FloatCurve(node, "DecelerationCurve", {FloatKeyAt(0.0f, 0.25f), FloatKeyAt(1.0f, 0.75f)});
  file.Load();
  const auto* record = file.Get<res::FieldDeceleration>(node);
  DecelerationFieldState state;
  XorShiftRandom random;
  InitDecelerationFieldState(state, record, random);
  // Initialisation reads the curve at time 0, which gives the first key's value.
  EXPECT_EQ(state.Factor, 0.25f);
  // Time 0.5 lies halfway between the keys, so the curve gives 0.5 there, and the frame delta of 2
  // doubles it.
  PrepareDecelerationField(FrameDelta(2.0f), state, record, 0.5f);
  EXPECT_EQ(state.Factor, 1.0f);  // 0.25 + 2 x 0.5, capped
}

TEST(FieldPreparationTest, RadialPowerGrowsByItsMagnitudeEveryFrame) {
  FieldRecordFile file;
  const auto node = file.Add(NodeTypeConst_FieldRadialpower);
  file.F32(node, "Magnitude", 2.0f);
  file.Load();
  const auto* record = file.Get<res::FieldRadialpower>(node);
  RadialpowerFieldState state;
  XorShiftRandom random;
  InitializeRadialpowerField(state, record, random);
  // The starting power is already the magnitude and not 0, so three preparations end at 2 + 3 x 2
  // = 8.
  std::vector<float> powers{state.Power};
  for (int frame = 0; frame < 3; ++frame) {
    // The owner's time stays at 0 throughout: the growth comes from the frame delta of each call,
    // not from the time.
    PrepareRadialpowerField(FrameDelta(1.0f), state, record, 0.0f);
    powers.push_back(state.Power);
  }
  EXPECT_EQ(powers, (std::vector<float>{2.0f, 4.0f, 6.0f, 8.0f}));
}

TEST(FieldPreparationTest, WindMagnitudeKeepsTheOwnersVariation) {
  for (std::uint32_t type : {0u, 1u}) {
    SCOPED_TRACE(type);
    FieldRecordFile file;
    const auto node = file.Add(NodeTypeConst_FieldWind);
    // Both the constant and the curve are filled in, with values that differ at time 0.5 (5
    // against 2), so reading the wrong source would show.
    file.U32(node, "MagnitudeType", type)
        .F32(node, "Magnitude", 5.0f)
        .F32(node, "MagnitudeRange", 0.5f)
        .FloatCurve(node, "MagnitudeCurve", {FloatKeyAt(0.0f, 1.0f), FloatKeyAt(1.0f, 3.0f)});
    file.Load();
    const auto* record = file.Get<res::FieldWind>(node);
    XorShiftRandom random;
    // The copy must be taken before initialisation draws. It then yields the same number, provided
    // that the magnitude's variation is the first thing the wind draws.
    XorShiftRandom replay = random;
    const float variation = RandomFloatSymmetric(replay, 0.5f);
    WindFieldState state;
    InitWindFieldState(state, record, random);
    // The generator is not passed here, so preparation cannot draw again and has to reuse the
    // variation kept from the start.
    PrepareWindField(FrameDelta(1.0f), state, record, 0.5f);
    // Constant: the magnitude drawn at the start for good; Curve: the curve
    // at the owner's time plus the same variation.
    EXPECT_EQ(state.Magnitude, type == 0 ? 5.0f + variation : 2.0f + variation);
  }
}

TEST(FieldPreparationTest, CurveMembersFollowTheOwnersTime) {
  FieldRecordFile file;
  const auto wind = file.Add(NodeTypeConst_FieldWind);
  // The keys are chosen so that halfway values are exact: the y of the direction goes from 0 to 4
  // and gives 2, the area size from 1 to 3 gives 2, and the position from 0 to 8 gives 4.
  file.U32(wind, "DirectionType", 1)
      .VectorCurve(wind, "DirectionCurve", {VectorKeyAt(0, 0, 0, 2), VectorKeyAt(1, 0, 4, 2)})
      .U32(wind, "AreaType", 2)
      .VectorCurve(wind, "AreaSizeCurve", {VectorKeyAt(0, 1, 1, 1), VectorKeyAt(1, 3, 3, 3)})
      .U32(wind, "PositionType", 1)
      .VectorCurve(wind, "PositionCurve", {VectorKeyAt(0, 0, 0, 0), VectorKeyAt(1, 8, 0, 0)});
  const auto vortex = file.Add(NodeTypeConst_FieldVortex);
  file.U32(vortex, "AreaType", 2)
      .FloatCurve(vortex, "AreaRadiusCurve", {FloatKeyAt(0, 1), FloatKeyAt(1, 5)})
      .U32(vortex, "PositionType", 1)
      .VectorCurve(vortex, "PositionCurve", {VectorKeyAt(0, 0, 0, 0), VectorKeyAt(1, 0, 6, 0)});
  const auto goal = file.Add(NodeTypeConst_FieldGoal);
  file.U32(goal, "PositionType", 1)
      .VectorCurve(goal, "PositionCurve", {VectorKeyAt(0, 0, 0, 0), VectorKeyAt(1, 0, 0, 10)});
  // The three nodes go into one file, and loading has to wait until the last of them is written.
  // Records are fetched from the loaded file after that.
  file.Load();
  XorShiftRandom random;

  WindFieldState w;
  // Initialisation takes the curves at time 0, so the direction is the first key until the first
  // preparation.
  InitWindFieldState(w, file.Get<res::FieldWind>(wind), random);
  // Kept as the curve gives it, not normalised.
  EXPECT_EQ(Xyz(w.Direction), (std::vector<float>{0, 0, 2}));
  PrepareWindField(FrameDelta(1.0f), w, file.Get<res::FieldWind>(wind), 0.5f);
  EXPECT_EQ(Xyz(w.Direction), (std::vector<float>{0, 2, 2}));
  EXPECT_EQ(Xyz(w.AreaSize), (std::vector<float>{2, 2, 2}));
  EXPECT_EQ(Xyz(w.Position), (std::vector<float>{4, 0, 0}));

  VortexFieldState v;
  InitVortexFieldState(v, file.Get<res::FieldVortex>(vortex), random);
  // Halfway, the radius is 1 + 0.5 x 4 = 3 and the y position 0.5 x 6 = 3.
  PrepareVortexField(FrameDelta(1.0f), v, file.Get<res::FieldVortex>(vortex), 0.5f);
  EXPECT_EQ(v.AreaRadius, 3.0f);
  EXPECT_EQ(Xyz(v.Position), (std::vector<float>{0, 3, 0}));

  GoalFieldState g;
  InitGoalFieldState(g, file.Get<res::FieldGoal>(goal), random);
  // A quarter of the way to z 10 is 2.5. The goal has no shape here, so no offset is added to the
  // curve's position.
  PrepareGoalField(FrameDelta(1.0f), g, file.Get<res::FieldGoal>(goal), 0.25f);
  EXPECT_EQ(Xyz(g.GoalPosition), (std::vector<float>{0, 0, 2.5f}));
}

}  // namespace
}  // namespace lm3
