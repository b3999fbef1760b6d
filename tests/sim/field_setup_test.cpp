// The field-state blocks of new owners: where each field child's record
// lies, the draws they take, and their starting values.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "core/field_state_size.h"
#include "core/xorshift_random.h"
#include "sim/emission_shapes.h"
#include "sim/field_children.h"
#include "sim/field_collision.h"
#include "sim/field_goal.h"
#include "sim/field_gravity.h"
#include "sim/field_vortex.h"
#include "sim/field_wind.h"
#include "sim/primitive_records.h"
#include "tests/sim/field_record_file.h"

namespace lm3 {
namespace {

using test::FieldRecordFile;
using test::Xyz;

using Visit = std::pair<std::uint32_t, std::ptrdiff_t>;  // kind, offset in the block

// Walks the field children over a null block, so that a state pointer minus the block is simply
// the record's offset. The callback must not read through the pointer, as there is no memory
// behind it. The end offset is the size the whole block would need.
std::vector<Visit> VisitFieldStates(const res::NodeHeader* record, std::ptrdiff_t* end) {
  std::vector<Visit> visits;
  std::uint8_t* const block = nullptr;
  std::uint8_t* const last = ForEachFieldState(
      record, block, [&](NodeTypeConst kind, const res::NodeHeader*, std::uint8_t* state) {
        visits.emplace_back(kind, state - block);
      });
  *end = last - block;
  return visits;
}

TEST(FieldSetupTest, EachFieldChildHasItsRecordInChildOrder) {
  FieldRecordFile file;
  const auto quad = file.Add(NodeTypeConst_EmitterQuad);
  // The kinds are out of numeric order, so the offsets show that child order decides the layout.
  // Kinds 0, 3 and 16 are no fields, and 16 lies just past the last field kind.
  for (std::uint32_t kind : {9u, 3u, 10u, 0u, 14u, 15u, 11u, 12u, 13u, 16u}) {
    file.Add(kind, quad);
  }
  file.Load();
  std::ptrdiff_t end = 0;
  // Each offset is the sum of the sizes before it: 24, then 24 + 88 = 112, then 112 + 120 = 232,
  // 264, 340, 396, and 396 + 20 = 416 at the end.
  const std::vector<Visit> visits = VisitFieldStates(file.Node(quad), &end);
  // Other kinds take no room; each field its state size.
  EXPECT_EQ(visits, (std::vector<Visit>{
                        {9, 0}, {10, 24}, {14, 112}, {15, 232}, {11, 264}, {12, 340}, {13, 396}}));
  EXPECT_EQ(end, 416);
  // The size function has to agree with the walk, because buffers are allocated by the one and
  // filled by the other.
  EXPECT_EQ(ComputeFieldBlockSize(file.Node(quad)), 416u);
}

TEST(FieldSetupTest, TheSixtyFifthChildHasNoRecord) {
  FieldRecordFile file;
  const auto quad = file.Add(NodeTypeConst_EmitterQuad);
  // These fill the limit of 64 children. The gravity field added after them has a different kind
  // and size, so counting it would change both the list and the end.
  for (int i = 0; i < 64; ++i) file.Add(NodeTypeConst_FieldDeceleration, quad);
  file.Add(NodeTypeConst_FieldGravity, quad);
  file.Load();
  std::ptrdiff_t end = 0;
  const std::vector<Visit> visits = VisitFieldStates(file.Node(quad), &end);
  // This has to stop the test on failure, since back() on an empty list is undefined.
  ASSERT_EQ(visits.size(), 64u);
  // The last deceleration state starts after 63 others of 20 bytes, at 1260, and the block ends at
  // 1280.
  EXPECT_EQ(visits.back(), Visit(13, 63 * 20));
  EXPECT_EQ(end, 64 * 20);
  EXPECT_EQ(ComputeFieldBlockSize(file.Node(quad)), 64u * 20u);
}

TEST(FieldSetupTest, TwoWindFieldsDrawIndependentlyOwnerByOwnerInChildOrder) {
  FieldRecordFile file;
  const auto quad = file.Add(NodeTypeConst_EmitterQuad);
  const auto first = file.Add(NodeTypeConst_FieldWind, quad);
  const auto second = file.Add(NodeTypeConst_FieldWind, quad);
  // Ranges as different as 1 and 100 make a swapped order of draws visible in the magnitudes.
  file.F32(first, "MagnitudeRange", 1.0f).F32(second, "MagnitudeRange", 100.0f);
  file.Load();
  prim::quad::Primitive primitives[2] = {};
  // Each owner has one block with two wind states of 88 bytes, so two owners need 2 x 176 = 352
  // bytes.
  std::vector<std::uint8_t> blocks(2 * ComputeFieldBlockSize(file.Node(quad)));
  XorShiftRandom random;
  SeedRandom(random, 77);
  // The copy is taken after seeding and before the set-up, so it replays the same draws.
  XorShiftRandom replay = random;
  BuildPrimitiveFieldStates(primitives, primitives + 2, blocks.data(), file.Node(quad), random);

  std::vector<float> magnitudes;
  for (int i = 0; i < 4; ++i) {
    // Stepping by 88 bytes reads owner 0's first and second field, then owner 1's, which is the
    // order in which the expected draws are made.
    magnitudes.push_back(reinterpret_cast<WindFieldState*>(blocks.data() + 88 * i)->Magnitude);
  }
  std::vector<float> expected;
  for (int owner = 0; owner < 2; ++owner) {
    // No base magnitude is set, so the stored magnitude is the draw itself.
    expected.push_back(RandomFloatSymmetric(replay, 1.0f));
    expected.push_back(RandomFloatSymmetric(replay, 100.0f));
  }
  EXPECT_EQ(magnitudes, expected);
  // The set-up draws from the emitter's own generator.
  EXPECT_EQ(random.w, replay.w);
}

TEST(FieldSetupTest, PrimitiveRecordsAreConstructedInstanceRecordsAreNot) {
  // A gravity type outside the known ones gives no values: a primitive's
  // record then holds its constructed vectors, an instance's what the
  // buffer held.
  FieldRecordFile file;
  const auto quad = file.Add(NodeTypeConst_EmitterQuad);
  const auto gravity = file.Add(NodeTypeConst_FieldGravity, quad);
  file.U32(gravity, "MagnitudeType", 2);
  file.Load();
  XorShiftRandom random;
  // A gravity state takes 24 bytes: two floats for the fall and a vector of four floats. The
  // pattern shows which of them get written.
  std::vector<std::uint8_t> primitiveBlock(24, 0x11);
  std::vector<std::uint8_t> instanceBlock(24, 0x11);
  prim::quad::Primitive primitive = {};
  BuildPrimitiveFieldStates(&primitive, &primitive + 1, primitiveBlock.data(), file.Node(quad),
                            random);
  // The returned pointer lies past the record even though nothing was written into it, so an
  // unknown type still keeps its room and later fields keep their offsets.
  EXPECT_EQ(InitializeInstanceFieldStates(instanceBlock.data(), file.Node(quad), random),
            instanceBlock.data() + 24);
  const auto& constructed = *reinterpret_cast<GravityFieldState*>(primitiveBlock.data());
  EXPECT_TRUE(IsIdentityVector(constructed.Direction));
  // Construction sets the vector and leaves the two floats before it alone, so the first 8 bytes
  // still hold the pattern.
  EXPECT_EQ(std::vector<std::uint8_t>(primitiveBlock.begin(), primitiveBlock.begin() + 8),
            std::vector<std::uint8_t>(8, 0x11));
  EXPECT_EQ(instanceBlock, std::vector<std::uint8_t>(24, 0x11));
}

TEST(FieldSetupTest, PlaneNormalFollowsThePlaneTypeAndTurnsByTheRotation) {
  struct Case {
    std::uint32_t planeType;
    float rotationX;
    std::vector<float> normal;
  };
  // Types 0, 1 and 2 give z, x and y. An unknown type such as 9 falls back to z, the same as type
  // 0.
  const Case cases[] = {{0, 0, {0, 0, 1}}, {1, 0, {1, 0, 0}}, {2, 0, {0, 1, 0}},
                        {9, 0, {0, 0, 1}}, {2, 90, {0, 0, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.planeType << " " << c.rotationX);
    FieldRecordFile file;
    const auto node = file.Add(NodeTypeConst_FieldCollision);
    // The collision rotation is stored in degrees, unlike the goal shape's rotation, which is in
    // radians.
    file.U32(node, "PlaneType", c.planeType).Vec(node, "Rotation", c.rotationX, 0, 0);
    file.Vec(node, "Position", 1, 2, 3);
    file.Load();
    CollisionFieldState state;
    XorShiftRandom random;
    InitCollisionFieldState(state, file.Get<res::FieldCollision>(node), random);
    // A quarter turn about X takes y to z, up to the rounding of cos(pi/2).
    EXPECT_EQ(state.PlaneNormal.x, c.normal[0]);
    // The cosine of a rounded pi / 2 is tiny but not 0, so y needs a tolerance; the other two
    // components come out exact.
    EXPECT_NEAR(state.PlaneNormal.y, c.normal[1], 1e-7);
    EXPECT_EQ(state.PlaneNormal.z, c.normal[2]);
    EXPECT_EQ(state.PlaneNormal.w, 1.0f);
    EXPECT_EQ(Xyz(state.ShapePosition), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(state.StartSide, 0.0f);
    EXPECT_TRUE(IsIdentityVector(state.Correction));
  }
}

TEST(FieldSetupTest, ShapeSizeIsTakenByEverySizedShape) {
  struct Case {
    std::uint32_t shapeType;
    std::uint32_t planeShapeType;
    bool sized;
  };
  // Only an infinite plane has no size; the plane shape type is read for
  // planes alone.
  const Case cases[] = {{0, 0, false}, {0, 1, true}, {0, 2, true}, {1, 0, true}, {2, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shapeType << " " << c.planeShapeType);
    FieldRecordFile file;
    const auto node = file.Add(NodeTypeConst_FieldCollision);
    file.U32(node, "ShapeType", c.shapeType)
        .U32(node, "PlaneShapeType", c.planeShapeType)
        .Vec(node, "Size", 2, 3, 4);
    file.Load();
    CollisionFieldState state;
    // Construction has to come first: it sets the size to (0, 0, 0), which is what the infinite
    // plane is expected to keep.
    ConstructCollisionFieldState(state);
    XorShiftRandom random;
    InitCollisionFieldState(state, file.Get<res::FieldCollision>(node), random);
    EXPECT_EQ(Xyz(state.ShapeSize), c.sized ? (std::vector<float>{2, 3, 4})
                                             : (std::vector<float>{0, 0, 0}));
  }
}

TEST(FieldSetupTest, CollisionPointRadiusComesFromTheScale) {
  CollisionFieldState state;
  InitCollisionPrimitivePart(state, Vector3(1, 2, 3), Vector3(-3, 2, 1));
  // The radius is the largest absolute component, so -3 wins over 2 and 1.
  EXPECT_EQ(state.PointRadius, 3.0f);
  EXPECT_EQ(Xyz(state.PointPosition), (std::vector<float>{1, 2, 3}));
  // A SimpleParticle's one scale value is taken as it stands at the start
  // and made absolute by the first radius update.
  InitCollisionPrimitivePart(state, Vector3(), -0.5f);
  EXPECT_EQ(state.PointRadius, -0.5f);
  // The radius is the absolute scale times the largest component of the second vector: 0.5 x 4 =
  // 2.
  UpdateCollisionRadius(state, -0.5f, Vector3(1, 4, 2));
  EXPECT_EQ(state.PointRadius, 2.0f);
  // With two vectors the components are multiplied pair by pair first, giving 2, 2 and 5, and the
  // largest product is taken. Multiplying the two largest components instead would give 2 x 10 =
  // 20.
  UpdateCollisionRadius(state, Vector3(1, -2, 0.5f), Vector3(2, 1, 10));
  EXPECT_EQ(state.PointRadius, 5.0f);
}

TEST(FieldSetupTest, VortexAxisIsNormalisedAndItsSpeedOffsetDrawnOnce) {
  for (std::uint32_t speedType : {0u, 1u, 2u}) {
    SCOPED_TRACE(speedType);
    FieldRecordFile file;
    const auto node = file.Add(NodeTypeConst_FieldVortex);
    file.U32(node, "RotationSpeedType", speedType)
        .F32(node, "RotationSpeedRange", 2.0f)
        .Vec(node, "Axis", 0, 3, 4);
    file.Load();
    VortexFieldState state;
    ConstructVortexFieldState(state);
    // A value that the record does not contain shows whether initialisation wrote the speed or
    // left it alone.
    state.RotationSpeed = 7.0f;
    XorShiftRandom random;
    XorShiftRandom replay = random;
    InitVortexFieldState(state, file.Get<res::FieldVortex>(node), random);
    // The axis (0, 3, 4) has length 5, which gives 0.6 and 0.8.
    EXPECT_EQ(Xyz(state.Axis), (std::vector<float>{0, 0.6f, 0.8f}));
    if (speedType == 2) {
      // An unknown speed type draws nothing and keeps the speed.
      EXPECT_EQ(random.w, replay.w);
      EXPECT_EQ(state.RotationSpeed, 7.0f);
    } else {
      // The variation is kept apart from the speed: it goes into the offset member, while the
      // speed itself starts at 0 because the record sets none.
      EXPECT_EQ(state.RotationSpeedOffset, RandomFloatSymmetric(replay, 2.0f));
      EXPECT_EQ(state.RotationSpeed, 0.0f);
    }
  }
}

TEST(FieldSetupTest, APointGoalLiesAtThePositionAndDrawsNothing) {
  FieldRecordFile file;
  const auto node = file.Add(NodeTypeConst_FieldGoal);
  file.Vec(node, "Position", 1, 2, 3);
  file.Load();
  GoalFieldState state;
  ConstructGoalFieldState(state);
  XorShiftRandom random;
  // The w word of the generator changes as numbers are drawn, so comparing it before and after
  // shows whether a draw took place.
  const std::uint32_t before = random.w;
  InitGoalFieldState(state, file.Get<res::FieldGoal>(node), random);
  EXPECT_EQ(Xyz(state.GoalPosition), (std::vector<float>{1, 2, 3}));
  EXPECT_TRUE(IsIdentityVector(state.ShapeOffset));
  EXPECT_EQ(random.w, before);
}

TEST(FieldSetupTest, AShapedGoalAddsItsTurnedPointToThePosition) {
  FieldRecordFile file;
  const auto node = file.Add(NodeTypeConst_FieldGoal);
  file.U32(node, "GoalShapeType", FieldGoalShapeTypeConst_Cube)
      .F32(node, "GenerateShapeHollowRatio", 1.0f)
      .Vec(node, "GenerateShapeSize", 2, 2, 2)
      // A half turn about Z (radians as stored): x and y change sign.
      .Vec(node, "GenerateShapeRotation", 0, 0, 3.14159265f)
      .Vec(node, "Position", 10, 0, 0);
  file.Load();
  XorShiftRandom random;
  XorShiftRandom replay = random;
  GoalFieldState state;
  InitGoalFieldState(state, file.Get<res::FieldGoal>(node), random);
  Vector3 sampled;
  // The sample is repeated with the same hollow ratio and size as in the record, so it is the
  // point before turning. Changing one of them in the record means changing it here too.
  SampleCube(sampled, replay, 1.0f, Vector3(2, 2, 2));
  // The half turn negates x and y. The sine of a rounded pi is not quite 0, hence the tolerance,
  // while z is not touched by a turn about Z.
  EXPECT_NEAR(state.ShapeOffset.x, -sampled.x, 1e-6);
  EXPECT_NEAR(state.ShapeOffset.y, -sampled.y, 1e-6);
  EXPECT_EQ(state.ShapeOffset.z, sampled.z);
  // The goal adds the offset after it has been turned, so the position itself is not rotated about
  // the origin; otherwise 10 would become -10.
  EXPECT_EQ(state.GoalPosition.x, 10.0f + state.ShapeOffset.x);
  // Equal generators mean that the goal drew exactly what the cube sample needs and nothing more.
  EXPECT_EQ(random.w, replay.w);
}

}  // namespace
}  // namespace lm3
