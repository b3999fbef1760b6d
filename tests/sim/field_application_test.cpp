// The fields acting on one owner: what each adds to the owner's field
// offset, when it acts at all, and that it stays finite where its geometry
// degenerates.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/effect_state.h"
#include "core/matrix.h"
#include "core/xorshift_random.h"
#include "sim/collision_geometry.h"
#include "sim/field_children.h"
#include "sim/field_collision.h"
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
using test::FieldTestOwner;
using test::FloatKeyAt;
using test::FrameDelta;
using test::Identity;
using test::VectorKeyAt;
using test::Xyz;

// The w component is checked too, because a NaN or infinity in one component spreads through later
// vector arithmetic even when the other three look sound.
bool IsFinite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

// One owner under fields of its own file, with an identity point matrix
// and an effect state that places nothing unless a test moves it.
class FieldApplicationTest : public ::testing::Test {
 protected:
  // The identity matrix makes world offsets equal to local ones. gtest builds a new fixture for
  // each test, so a test that scales or turns the matrix does not affect the next one.
  FieldApplicationTest() : pointMatrix_(Identity()) {}

  // The offset the field gives this frame, from (0, 0, 0, 1), at time t.
  template <typename State, typename Record, typename Apply>
  Vector3 ApplyOnce(Apply apply, State& state, const Record* record, float time = 0.0f) {
    // The offset starts afresh on each call, while the state is passed by reference and carries
    // velocity and displacement over. A second call with the same state therefore returns the
    // displacement so far, not just the latest step.
    Vector3 offset;
    // A frame delta of 1 keeps per-frame rates and expected steps the same number. Time reaches
    // the field through the owner, not as an argument of its own.
    apply(offset, state, record, pointMatrix_, FrameDelta(1.0f), tree_,
          MakeFieldOwner(owner_, time));
    return offset;
  }

  // Records returned by Get point into the loaded file, so it has to outlive them. Fields must be
  // set before Load, which builds the file from what the writer holds at that moment.
  FieldRecordFile file_;
  // No test in this file sets a random range, so the expected numbers do not depend on what is
  // drawn here.
  XorShiftRandom random_;
  FieldTestOwner owner_;
  Matrix44 pointMatrix_;
  EffectState tree_;
};

TEST_F(FieldApplicationTest, GravityFallIsStretchedByThePointMatrixScale) {
  const auto node = file_.Add(NodeTypeConst_FieldGravity);
  file_.F32(node, "Magnitude", 0.5f).Vec(node, "Direction", 0, -1, 0);
  file_.Load();
  const auto* record = file_.Get<res::FieldGravity>(node);
  GravityFieldState state;
  InitGravityFieldState(state, record, random_);
  // Preparation advances the fall: one frame at magnitude 0.5 gives a speed of 0.5 and a distance
  // of 0.5. Applying does not advance it, so without this call there would be nothing to add.
  PrepareGravityField(FrameDelta(1.0f), state, record, 0.0f);
  EXPECT_EQ(Xyz(ApplyOnce(ApplyGravityField, state, record)), (std::vector<float>{0, -0.5f, 0}));
  // The state is left as it was, so the second result comes from the same fall distance of 0.5.
  // The y scale of 2 alone turns it into 1.0.
  ScaleMatrix44(pointMatrix_, 1.0f, 2.0f, 1.0f);
  const Vector3 stretched = ApplyOnce(ApplyGravityField, state, record);
  EXPECT_EQ(Xyz(stretched), (std::vector<float>{0, -1.0f, 0}));
  // The fall is a displacement and must not add to w, which has to stay 1 as in the starting
  // offset.
  EXPECT_EQ(stretched.w, 1.0f);
}

TEST_F(FieldApplicationTest, WindBlowsInsideItsBoxBoundsIncludedAndTheOwnerDriftsOnOutside) {
  const auto node = file_.Add(NodeTypeConst_FieldWind);
  // The size counts from the centre, so the box reaches from -1 to 1 on x. The direction has
  // length 2, yet the expected push is 0.25 and not 0.5, because a constant direction is
  // normalised.
  file_.U32(node, "AreaType", FieldAreaTypeConst_Constant)
      .Vec(node, "AreaSize", 1, 1, 1)
      .Vec(node, "Direction", 2, 0, 0)
      .F32(node, "Magnitude", 0.25f);
  file_.Load();
  const auto* record = file_.Get<res::FieldWind>(node);
  struct Case {
    float x;
    float firstPush;
  };
  // Both 1.0 and -1.0 are exact in binary, so these two cases test the inclusive bounds
  // themselves, without rounding deciding the result.
  for (const Case& c : {Case{1.0f, 0.25f}, Case{-1.0f, 0.25f}, Case{1.01f, 0.0f}}) {
    SCOPED_TRACE(c.x);
    // Each case needs a new state. With the velocity left by an earlier case, the owner at 1.01
    // would drift on and its push would not be 0.
    WindFieldState state;
    InitWindFieldState(state, record, random_);
    owner_.TranslateValue = Vector3(c.x, 0, 0);
    EXPECT_EQ(ApplyOnce(ApplyWindField, state, record).x, c.firstPush);
  }
  // Blown out of the box, the owner keeps the velocity it had.
  WindFieldState state;
  InitWindFieldState(state, record, random_);
  owner_.TranslateValue = Vector3(0.75f, 0, 0);
  std::vector<float> offsets;
  // The owner's own position stays at 0.75, and the field adds the displacement kept in its state
  // to find where the owner is. Velocity goes 0.25, 0.5 and then stays, so the offsets are 0.25,
  // 0.25 + 0.5 = 0.75, then 1.25 and 1.75.
  for (int frame = 0; frame < 4; ++frame) {
    offsets.push_back(ApplyOnce(ApplyWindField, state, record).x);
  }
  // Inside at 0.75 and 1.0; at 1.5 it is out: 0.5 a frame from then on.
  EXPECT_EQ(offsets, (std::vector<float>{0.25f, 0.75f, 1.25f, 1.75f}));
}

TEST_F(FieldApplicationTest, WindDividedByScaleWeakensWithTheOwnersSizeAndSkipsAZeroScale) {
  const auto node = file_.Add(NodeTypeConst_FieldWind);
  file_.U8(node, "MagnitudeDividedByScale", 1).Vec(node, "Direction", 1, 0, 0);
  file_.F32(node, "Magnitude", 1.0f);
  file_.Load();
  const auto* record = file_.Get<res::FieldWind>(node);
  // A scale of 4 gives 1.0 / 4 = 0.25. A scale of 0 must give no push at all, since the division
  // would make the offset infinite and the state would carry that into later frames.
  for (const float scale : {4.0f, 0.0f}) {
    SCOPED_TRACE(scale);
    WindFieldState state;
    InitWindFieldState(state, record, random_);
    // The wind blows along x and the x scale is the one that varies; the other two stay at 1 and
    // do not stand in for a zero x.
    owner_.ScaleValue = Vector3(scale, 1, 1);
    EXPECT_EQ(ApplyOnce(ApplyWindField, state, record).x, scale == 0.0f ? 0.0f : 0.25f);
  }
}

TEST_F(FieldApplicationTest, RadialPowerStepStopsAtTheCentre) {
  const auto node = file_.Add(NodeTypeConst_FieldRadialpower);
  // Initialisation already sets the power to the magnitude, so the field pushes with 5 without a
  // preparation call. That is more than the distance of 2 in the first case, which makes the cap
  // take effect.
  file_.F32(node, "Magnitude", 5.0f);
  file_.Load();
  const auto* record = file_.Get<res::FieldRadialpower>(node);
  struct Case {
    Vector3 at;
    std::vector<float> push;
  };
  // Capped at the distance of 2, not 5; at the centre there is no
  // direction to push along.
  for (const Case& c : {Case{Vector3(0, 2, 0), {0, 2, 0}}, Case{Vector3(0, 0, 0), {0, 0, 0}}}) {
    RadialpowerFieldState state;
    InitializeRadialpowerField(state, record, random_);
    // The centre is at the origin here, so the owner's position is also the vector from the centre
    // to the owner. A positive magnitude pushes along it, outwards.
    owner_.TranslateValue = c.at;
    const Vector3 offset = ApplyOnce(ApplyRadialpowerField, state, record);
    // At the centre that vector has length 0, and normalising it without a check would give NaN.
    // The exact comparison with zeros would fail on that.
    EXPECT_EQ(Xyz(offset), c.push);
    EXPECT_EQ(offset.w, 1.0f);
  }
}

TEST_F(FieldApplicationTest, RadialPowerPlacesItsCentreAsAPointWhateverItsStoredW) {
  const auto node = file_.Add(NodeTypeConst_FieldRadialpower);
  // Pulling, and a centre stored with w 0.
  file_.F32(node, "Magnitude", -1.0f).Vec(node, "Position", 0, 0, 0, 0);
  file_.Load();
  const auto* record = file_.Get<res::FieldRadialpower>(node);
  // The centre is placed by the generate matrix. A stored w of 0 taken as it is would drop the
  // translation and leave the centre at the origin, so the field has to treat it as 1.
  SetMatrixTranslation(tree_.Instance.GenerateMatrix, 5, 0, 0);
  RadialpowerFieldState state;
  InitializeRadialpowerField(state, record, random_);
  // From the centre at 5 to the owner at 3 the direction is -x, and a magnitude of -1 turns it
  // into +1. With the centre at the origin the same owner would get -1 instead, so the sign tells
  // the two apart.
  owner_.TranslateValue = Vector3(3, 0, 0);
  // Pulled towards (5, 0, 0), not towards the origin.
  EXPECT_EQ(Xyz(ApplyOnce(ApplyRadialpowerField, state, record)), (std::vector<float>{1, 0, 0}));
}

TEST_F(FieldApplicationTest, RadialPowerOnTheSpeedKeepsAccelerating) {
  const auto node = file_.Add(NodeTypeConst_FieldRadialpower);
  file_.F32(node, "Magnitude", 1.0f).U32(node, "InfluenceType", FieldInfluenceTypeConst_Speed);
  file_.Load();
  const auto* record = file_.Get<res::FieldRadialpower>(node);
  RadialpowerFieldState state;
  InitializeRadialpowerField(state, record, random_);
  // Ten units from the centre, the steps of 1, 2 and 3 stay well below the distance, so the cap on
  // a step plays no part.
  owner_.TranslateValue = Vector3(10, 0, 0);
  std::vector<float> offsets;
  // Each call adds the power of 1 to the velocity and the velocity to the displacement: 1, then 1
  // + 2 = 3, then 3 + 3 = 6. The power itself stays at 1, as no preparation runs.
  for (int frame = 0; frame < 3; ++frame) {
    offsets.push_back(ApplyOnce(ApplyRadialpowerField, state, record).x);
  }
  EXPECT_EQ(offsets, (std::vector<float>{1, 3, 6}));
}

TEST_F(FieldApplicationTest, GoalSlidesFromStartToEndAndThenSitsOnTheGoal) {
  struct Case {
    float start, end, time, share;
  };
  // The share is (time - start) / (end - start), held between 0 and 1. For 0.2 to 0.6 at 0.4 that
  // is 0.2 / 0.4 = 0.5, while 0.1 lies before the start and 0.7 after the end.
  const Case cases[] = {{0.2f, 0.6f, 0.1f, 0.0f},
                        {0.2f, 0.6f, 0.4f, 0.5f},
                        {0.2f, 0.6f, 0.7f, 1.0f},
                        // Start and End at one instant: the whole way, not 0 / 0.
                        {0.5f, 0.5f, 0.5f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << ".." << c.end << " at " << c.time);
    // A file is built once from its settings, so each case writes its own instead of using the
    // fixture's.
    FieldRecordFile file;
    const auto node = file.Add(NodeTypeConst_FieldGoal);
    file.F32(node, "Start", c.start).F32(node, "End", c.end).Vec(node, "Position", 0, 8, 0);
    file.Load();
    const auto* record = file.Get<res::FieldGoal>(node);
    GoalFieldState state;
    InitGoalFieldState(state, record, random_);
    owner_.TranslateValue = Vector3(0, 4, 0);
    const Vector3 offset = ApplyOnce(ApplyGoalField, state, record, c.time);
    // The owner at y 4 has 4 left to the goal at y 8, so half the way is an offset of 2. The
    // tolerance is there because 0.2 and 0.6 have no exact binary form.
    EXPECT_NEAR(offset.y, 4.0f * c.share, 1e-5);
    EXPECT_TRUE(IsFinite(offset));
  }
}

TEST_F(FieldApplicationTest, VortexTurnsAPointAboutItsAxis) {
  const auto node = file_.Add(NodeTypeConst_FieldVortex);
  // The speed is in radians per frame; this is pi / 2 as a float.
  file_.Vec(node, "Axis", 0, 1, 0).F32(node, "RotationSpeed", 1.5707963705062866f);
  file_.Load();
  const auto* record = file_.Get<res::FieldVortex>(node);
  VortexFieldState state;
  InitVortexFieldState(state, record, random_);
  owner_.TranslateValue = Vector3(1, 0, 0);
  // The offset is the turned point minus the original one: (0, 0, -1) - (1, 0, 0) = (-1, 0, -1).
  const Vector3 offset = ApplyOnce(ApplyVortexField, state, record);
  // A quarter turn about y takes (1, 0, 0) to (0, 0, -1).
  EXPECT_NEAR(offset.x, -1.0f, 1e-6);
  EXPECT_EQ(offset.y, 0.0f);
  EXPECT_NEAR(offset.z, -1.0f, 1e-6);
}

TEST_F(FieldApplicationTest, VortexOnOrNearItsAxisStaysFinite) {
  const auto node = file_.Add(NodeTypeConst_FieldVortex);
  file_.Vec(node, "Axis", 1, 1, 1).F32(node, "RotationSpeed", 1.0f).F32(node, "Attenuation", 1.0f);
  file_.Load();
  const auto* record = file_.Get<res::FieldVortex>(node);
  Vector3 axis(1, 1, 1);
  // The axis needs unit length before it goes into the distance function. The assertion below
  // makes sure that rounding really yields a negative square, whose root would be NaN; without
  // that the second position would test nothing new.
  NormalizeVector3(axis);
  // Exactly on the axis, and on it up to rounding, which leaves the squared
  // distance below 0.
  ASSERT_LT(DistanceToLineSquared(Vector3(1.3f, 1.3f, 1.3f), Vector3(), axis), 0.0f);
  for (const Vector3& at : {Vector3(0, 0, 0), Vector3(1.3f, 1.3f, 1.3f)}) {
    SCOPED_TRACE(at.x);
    VortexFieldState state;
    InitVortexFieldState(state, record, random_);
    owner_.TranslateValue = at;
    // Several frames are run because speed and displacement live on in the state, so a bad value
    // from one frame could first show in the next.
    for (int frame = 0; frame < 3; ++frame) {
      const Vector3 offset = ApplyOnce(ApplyVortexField, state, record);
      EXPECT_EQ(Xyz(offset), (std::vector<float>{0, 0, 0}));
    }
    // The offset could stay zero on the axis while the stored speed had turned into NaN, so the
    // speed is checked by itself.
    EXPECT_TRUE(std::isfinite(state.RotationSpeed));
  }
}

TEST_F(FieldApplicationTest, VortexWhoseCurveAxisBecomesZeroStopsTurning) {
  const auto node = file_.Add(NodeTypeConst_FieldVortex);
  // The axis curve ends at a zero axis stored with w 0.
  file_.U32(node, "AxisType", 1)
      .VectorCurve(node, "AxisCurve", {VectorKeyAt(0, 0, 1, 0), VectorKeyAt(0.5f, 0, 0, 0, 0)})
      .F32(node, "RotationSpeed", 0.5f)
      .F32(node, "Attenuation", 1.0f);
  file_.Load();
  const auto* record = file_.Get<res::FieldVortex>(node);
  VortexFieldState state;
  InitVortexFieldState(state, record, random_);
  owner_.TranslateValue = Vector3(1, 0, 0);
  const Vector3 turned = ApplyOnce(ApplyVortexField, state, record, 0.0f);
  // The owner must really have been turned at time 0. Otherwise the velocity compared below could
  // be zero and the drift would prove nothing.
  EXPECT_NE(turned.x, 0.0f);
  const Vector3 velocity = state.Velocity;
  // From the time the axis is zero, the owner drifts on by its velocity.
  for (int frame = 0; frame < 3; ++frame) {
    // Time 1.0 lies past the last key at 0.5, where the curve keeps its zero axis. No preparation
    // runs in this test, so applying the field must itself read the axis at the owner's time.
    ApplyOnce(ApplyVortexField, state, record, 1.0f);
    EXPECT_EQ(Xyz(state.Velocity), Xyz(velocity));
    EXPECT_TRUE(IsFinite(state.Displacement));
  }
}

TEST_F(FieldApplicationTest, FullDecelerationHoldsAnOwnerThatMovesByItsSpeed) {
  const auto node = file_.Add(NodeTypeConst_FieldDeceleration);
  file_.F32(node, "Deceleration", 1.0f);
  file_.Load();
  const auto* record = file_.Get<res::FieldDeceleration>(node);
  DecelerationFieldState state;
  InitDecelerationFieldState(state, record, random_);
  // A quarter turn about z and a scale of 2: the braking turns with the
  // matrix but is not scaled.
  RotateMatrixZ(pointMatrix_, 1.5707963705062866f);
  // The speed is in the owner's own axes. After the quarter turn a local step along x is a world
  // step along y, so the braking has to be turned as well to cancel it.
  owner_.TranslateSpeed = Vector3(0.5f, 0, 0);
  for (int frame = 0; frame < 3; ++frame) {
    // The owner moves first and is braked afterwards. Its position grows 0.5, 1.0, 1.5, so the
    // offset has to accumulate in the state to bring the placed point back to the origin each
    // time.
    AddVector3(owner_.TranslateValue, owner_.TranslateSpeed);
    const Vector3 offset = ApplyOnce(ApplyDecelerationField, state, record);
    Vector3 world = PlacePoint(owner_.TranslateValue, pointMatrix_);
    AddVector3(world, offset);
    EXPECT_NEAR(world.x, 0.0f, 1e-6);
    EXPECT_NEAR(world.y, 0.0f, 1e-6);
  }
}

TEST_F(FieldApplicationTest, EachFieldActsOnlyUnderItsOwnFlag) {
  // Whether the field changed anything: for most the offset, for a
  // collision the reflected speed.
  struct Kind {
    std::uint32_t kind;
    bool underEnabled;  // else under FieldActive; a collision under neither
  };
  const Kind kinds[] = {{NodeTypeConst_FieldGravity, true},     {NodeTypeConst_FieldWind, false},
                        {NodeTypeConst_FieldVortex, false},     {NodeTypeConst_FieldRadialpower, false},
                        {NodeTypeConst_FieldDeceleration, true}, {NodeTypeConst_FieldCollision, false},
                        {NodeTypeConst_FieldGoal, false}};
  for (const Kind& k : kinds) {
    // Bit 0 stands for Enabled and bit 1 for FieldActive, so 0 to 3 covers the four combinations.
    for (int flags = 0; flags < 4; ++flags) {
      const bool enabled = (flags & 1) != 0;
      const bool active = (flags & 2) != 0;
      SCOPED_TRACE(testing::Message() << k.kind << " enabled " << enabled << " active " << active);
      FieldRecordFile file;
      const auto node = file.Add(k.kind);
      // Adding a field sets both flags, so they are overwritten here for every combination,
      // including the one with both off.
      file.Flags(node, enabled, active);
      FieldTestOwner owner;
      // Away from the origin the radial power has a direction and the vortex has something to
      // turn. The speed gives the deceleration something to brake and carries the owner towards
      // the collision sphere.
      owner.TranslateValue = Vector3(1, 0, 0);
      owner.TranslateSpeed = Vector3(-1, 0, 0);
      switch (k.kind) {
        case NodeTypeConst_FieldGravity:
          file.F32(node, "Magnitude", 1).Vec(node, "Direction", 0, 1, 0);
          break;
        case NodeTypeConst_FieldWind:
          file.F32(node, "Magnitude", 1).Vec(node, "Direction", 0, 1, 0);
          break;
        case NodeTypeConst_FieldVortex:
          file.F32(node, "RotationSpeed", 1).Vec(node, "Axis", 0, 1, 0);
          break;
        case NodeTypeConst_FieldRadialpower:
          file.F32(node, "Magnitude", 1);
          break;
        case NodeTypeConst_FieldDeceleration:
          file.F32(node, "Deceleration", 1);
          break;
        case NodeTypeConst_FieldCollision:
          file.U32(node, "ShapeType", FieldCollisionShapeTypeConst_Sphere)
              .Vec(node, "Size", 1, 1, 1)
              .Vec(node, "Reflection", 1, 1, 1);
          // The owner went from x 2 to x 1 with a speed of -1, towards the sphere, so a hit shows
          // as a changed speed.
          owner.LastWorldPosition = Vector3(2, 0, 0);
          break;
        case NodeTypeConst_FieldGoal:
          file.F32(node, "End", 1).Vec(node, "Position", 0, 5, 0);
          break;
      }
      file.Load();
      // The buffer fits the largest field state, 120 bytes, and has the alignment of its floats. A
      // larger state would need this number raised.
      alignas(4) std::uint8_t state[120] = {};
      const res::NodeHeader* field = file.Node(node);
      // The order matters: construction gives the vectors their starting values, initialisation
      // reads the record, preparation advances the state by a frame, and applying uses the result.
      // Gravity, for one, has no fall to add before it is prepared.
      ConstructFieldState(static_cast<NodeTypeConst>(k.kind), state);
      InitFieldState(static_cast<NodeTypeConst>(k.kind), state, field, random_);
      PrepareFieldState(static_cast<NodeTypeConst>(k.kind), state, field, FrameDelta(1.0f), 0.5f);
      Vector3 offset;
      ApplyFieldState(static_cast<NodeTypeConst>(k.kind), state, field, offset, pointMatrix_,
                      FrameDelta(1.0f), tree_, MakeFieldOwner(owner, 0.5f));
      // The speed is copied and compared without arithmetic, so the exact test against -1 is
      // reliable.
      const bool acted = !IsIdentityVector(offset) || owner.TranslateSpeed.x != -1.0f;
      const bool expected =
          k.kind == NodeTypeConst_FieldCollision || (k.underEnabled ? enabled : active);
      EXPECT_EQ(acted, expected);
    }
  }
}

}  // namespace
}  // namespace lm3
