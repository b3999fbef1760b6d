// Collisions against planes, spheres and boxes: the geometric tests, and
// the responses that correct an owner's point and reflect its speed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/effect_state.h"
#include "core/matrix.h"
#include "core/xorshift_random.h"
#include "sim/collision_geometry.h"
#include "sim/field_collision.h"
#include "tests/core/float_bits.h"
#include "tests/sim/field_record_file.h"

namespace lm3 {
namespace {

using test::FieldRecordFile;
using test::FieldTestOwner;
using test::FrameDelta;
using test::Identity;
using test::Xyz;

TEST(CollisionGeometryTest, PlaneNearAPointAndAcrossAMovement) {
  const Vector3 origin(0, 0, 0);
  const Vector3 up(0, 1, 0);
  CollisionContact hit;
  ASSERT_TRUE(CollidePlane(origin, up, Vector3(0, 0.05f, 0), Vector3(0, 1.05f, 0), 0.1f, hit));
  EXPECT_EQ(Xyz(hit.Contact), (std::vector<float>{0, 0, 0}));
  EXPECT_NEAR(hit.Push.y, -0.05f, 1e-7);  // along the movement, as long as the overlap
  // Without movement the push has no direction.
  ASSERT_TRUE(CollidePlane(origin, up, Vector3(0, 0.05f, 0), Vector3(0, 0.05f, 0), 0.1f, hit));
  EXPECT_EQ(Xyz(hit.Push), (std::vector<float>{0, 0, 0}));
  EXPECT_FALSE(CollidePlane(origin, up, Vector3(0, 0.5f, 0), Vector3(0, 1, 0), 0.1f, hit));

  ASSERT_TRUE(CollidePlane(origin, up, Vector3(0, 1, 0), Vector3(0, -3, 0), hit));
  EXPECT_EQ(Xyz(hit.Contact), (std::vector<float>{0, 0, 0}));
  EXPECT_EQ(Xyz(hit.Push), (std::vector<float>{0, -3, 0}));
  // Ends included; stopping short, along the plane or standing still misses.
  EXPECT_TRUE(CollidePlane(origin, up, Vector3(0, 1, 0), Vector3(0, 0, 0), hit));
  EXPECT_FALSE(CollidePlane(origin, up, Vector3(0, 1, 0), Vector3(0, 0.5f, 0), hit));
  EXPECT_FALSE(CollidePlane(origin, up, Vector3(0, 1, 0), Vector3(5, 1, 0), hit));
  EXPECT_FALSE(CollidePlane(origin, up, Vector3(0, 1, 0), Vector3(0, 1, 0), hit));
}

TEST(CollisionGeometryTest, SphereAgainstAPointAndAMovement) {
  const Vector3 centre(0, 0, 0);
  CollisionContact hit;
  // From outside: touching once within the sum of the radii; the push is
  // the (negative) gap.
  ASSERT_TRUE(CollideSphere(Vector3(2, 0, 0), 1.0f, centre, 1.0f, hit));
  EXPECT_EQ(Xyz(hit.Contact), (std::vector<float>{1, 0, 0}));
  EXPECT_EQ(Xyz(hit.Push), (std::vector<float>{0, 0, 0}));
  EXPECT_FALSE(CollideSphere(Vector3(2.5f, 0, 0), 1.0f, centre, 1.0f, hit));
  // From inside: only once the point's radius reaches the surface.
  EXPECT_FALSE(CollideSphere(Vector3(0.5f, 0, 0), 0.25f, centre, 1.0f, hit));
  ASSERT_TRUE(CollideSphere(Vector3(0.875f, 0, 0), 0.25f, centre, 1.0f, hit));
  EXPECT_EQ(Xyz(hit.Push), (std::vector<float>{0.125f, 0, 0}));

  ASSERT_TRUE(CollideSphere(Vector3(-3, 0, 0), Vector3(3, 0, 0), centre, 1.0f, hit));
  EXPECT_EQ(Xyz(hit.Contact), (std::vector<float>{-1, 0, 0}));
  EXPECT_EQ(Xyz(hit.Push), (std::vector<float>{0, 0, 0}));
  // From inside, past the centre: the far surface.
  ASSERT_TRUE(CollideSphere(Vector3(-0.5f, 0, 0), Vector3(3, 0, 0), centre, 1.0f, hit));
  EXPECT_EQ(Xyz(hit.Contact), (std::vector<float>{1, 0, 0}));
  EXPECT_FALSE(CollideSphere(Vector3(3, 0, 0), Vector3(5, 0, 0), centre, 1.0f, hit));  // away
  EXPECT_FALSE(CollideSphere(Vector3(-3, 2, 0), Vector3(3, 2, 0), centre, 1.0f, hit));  // by
  EXPECT_FALSE(CollideSphere(Vector3(-3, 0, 0), Vector3(-2, 0, 0), centre, 1.0f, hit));  // short
  EXPECT_FALSE(CollideSphere(Vector3(3, 0, 0), Vector3(3, 0, 0), centre, 1.0f, hit));  // still
}

TEST(CollisionGeometryTest, BoxBoundsAndSlabs) {
  const Vector3 lo(-1, -1, -1);
  const Vector3 hi(1, 1, 1);
  EXPECT_TRUE(PointInBox(Vector3(1, -1, 0), lo, hi));
  EXPECT_FALSE(PointInBox(Vector3(1.01f, 0, 0), lo, hi));
  EXPECT_TRUE(PointInBox(Vector3(NAN, 0, 0), lo, hi));

  Vector3 contact;
  ASSERT_TRUE(CollideCube(contact, Vector3(-2, 0.5f, 0), Vector3(0, 0.5f, 0), lo, hi, 0.0f));
  EXPECT_EQ(Xyz(contact), (std::vector<float>{-1, 0.5f, 0}));
  // The movement lengthened by the radius reaches the face.
  EXPECT_FALSE(CollideCube(contact, Vector3(-3, 0, 0), Vector3(-1.5f, 0, 0), lo, hi, 0.25f));
  EXPECT_TRUE(CollideCube(contact, Vector3(-3, 0, 0), Vector3(-1.5f, 0, 0), lo, hi, 0.75f));
  // No last position known, no movement, or moving along a slab outside.
  EXPECT_FALSE(CollideCube(contact, Vector3(0, 0, 0), Vector3(-2, 0, 0), lo, hi, 0.0f));
  EXPECT_FALSE(CollideCube(contact, Vector3(-2, 0, 0), Vector3(-2, 0, 0), lo, hi, 0.0f));
  EXPECT_FALSE(CollideCube(contact, Vector3(-3, 2, 0), Vector3(3, 2, 0), lo, hi, 0.0f));
}

TEST(CollisionGeometryTest, DistanceToALine) {
  EXPECT_EQ(DistanceToLineSquared(Vector3(5, 3, 4), Vector3(1, 0, 0), Vector3(2, 0, 0)), 25.0f);
  EXPECT_TRUE(std::isnan(DistanceToLineSquared(Vector3(5, 3, 4), Vector3(), Vector3(0, 0, 0))));
}

// One owner against one collision record of its own file.
class CollisionResponseTest : public ::testing::Test {
 protected:
  CollisionResponseTest() : pointMatrix_(Identity()) {}

  // A new record of the shape at the origin (a plane: PlaneZX), and the
  // owner's new state record for it.
  const res::FieldCollision* Shape(std::uint32_t shapeType, const Vector3& size,
                                   const Vector3& reflection) {
    file_ = std::make_unique<FieldRecordFile>();
    const auto node = file_->Add(NodeTypeConst_FieldCollision);
    file_->U32(node, "ShapeType", shapeType)
        .U32(node, "PlaneType", FieldPlaneTypeConst_PlaneZX)
        .Vec(node, "Size", size.x, size.y, size.z)
        .Vec(node, "Reflection", reflection.x, reflection.y, reflection.z);
    file_->Load();
    const auto* record = file_->Get<res::FieldCollision>(node);
    XorShiftRandom random;
    ConstructCollisionFieldState(state_);
    InitCollisionFieldState(state_, record, random);
    return record;
  }

  // The owner's world point after this frame's step: T + offset, the
  // offset from (0, 0, 0, 1).
  Vector3 Step(const res::FieldCollision* record) {
    offset_ = Vector3();
    ApplyCollisionField(offset_, state_, record, pointMatrix_, FrameDelta(1.0f), tree_,
                        MakeFieldOwner(owner_, 0.0f));
    Vector3 world = owner_.TranslateValue;
    AddVector3(world, offset_);
    return world;
  }

  std::unique_ptr<FieldRecordFile> file_;
  CollisionFieldState state_;
  FieldTestOwner owner_;
  Vector3 offset_;
  Matrix44 pointMatrix_;
  EffectState tree_;
};

TEST_F(CollisionResponseTest, APointCrossingAPlaneIsPutBackAndBounces) {
  struct Case {
    float reflection;
    float speedAfter;
  };
  for (const Case& c : {Case{1.0f, 1.5f}, Case{0.0f, 0.0f}}) {
    SCOPED_TRACE(c.reflection);
    const auto* record =
        Shape(FieldCollisionShapeTypeConst_Plane, Vector3(), Vector3(c.reflection, c.reflection,
                                                                      c.reflection));
    state_.PointRadius = 0.1f;
    owner_.LastWorldPosition = Vector3(0, 1, 0);
    owner_.TranslateValue = Vector3(0, -0.5f, 0);
    owner_.TranslateSpeed = Vector3(0, -1.5f, 0);
    // Too far from the plane for the near test; the movement crosses it.
    const Vector3 world = Step(record);
    EXPECT_NEAR(state_.Correction.y, 1.0f, 1e-6);
    EXPECT_EQ(state_.Correction.x, 0.0f);
    EXPECT_NEAR(world.y, 0.5f, 1e-6);
    EXPECT_EQ(Xyz(owner_.TranslateSpeed), (std::vector<float>{0, c.speedAfter, 0}));
    EXPECT_EQ(offset_.w, 1.0f);
  }
}

TEST_F(CollisionResponseTest, APointTouchingASpherefromOutsideIsPushedOut) {
  const auto* record = Shape(FieldCollisionShapeTypeConst_Sphere, Vector3(1, 0, 0), Vector3(1, 1, 1));
  state_.PointRadius = 0.25f;
  owner_.LastWorldPosition = Vector3(1.5f, 0, 0);
  owner_.TranslateValue = Vector3(1.1f, 0, 0);
  owner_.TranslateSpeed = Vector3(-0.4f, 0, 0);
  Step(record);
  // The gap is -0.15: pushed out twice that along the normal.
  EXPECT_NEAR(state_.Correction.x, 0.3f, 1e-6);
  EXPECT_EQ(owner_.TranslateSpeed.x, 0.4f);
  EXPECT_GT(state_.StartSide, 0.0f);
}

TEST_F(CollisionResponseTest, APointThatStartedInsideASphereIsKeptInside) {
  const auto* record = Shape(FieldCollisionShapeTypeConst_Sphere, Vector3(1, 0, 0), Vector3(1, 1, 1));
  state_.PointRadius = 0.25f;
  owner_.LastWorldPosition = Vector3(0.8f, 0, 0);
  owner_.TranslateValue = Vector3(0.9f, 0, 0);
  owner_.TranslateSpeed = Vector3(0.1f, 0, 0);
  Step(record);
  EXPECT_LT(state_.StartSide, 0.0f);
  EXPECT_NEAR(state_.Correction.x, -0.3f, 1e-6);
  EXPECT_FLOAT_EQ(owner_.TranslateSpeed.x, -0.1f);
}

TEST_F(CollisionResponseTest, APointEnteringABoxFaceStopsOnItAndBounces) {
  const auto* record = Shape(FieldCollisionShapeTypeConst_Cube, Vector3(1, 1, 1), Vector3(1, 1, 1));
  state_.PointRadius = 0.0f;
  owner_.LastWorldPosition = Vector3(-2, 0, 0);
  owner_.TranslateValue = Vector3(-0.5f, 0, 0);
  owner_.TranslateSpeed = Vector3(1.5f, 0.5f, 0);
  const Vector3 world = Step(record);
  // The face x = -1: N = (-1, 0, 0).
  EXPECT_EQ(Xyz(world), (std::vector<float>{-1, 0, 0}));
  EXPECT_EQ(Xyz(owner_.TranslateSpeed), (std::vector<float>{-1.5f, 0.5f, 0}));
  // It is inside now: the side is taken from the present point.
  EXPECT_EQ(state_.StartSide, 1.0f);
}

TEST_F(CollisionResponseTest, WithoutALastPositionOnlyABoxAddsItsCorrection) {
  struct Case {
    std::uint32_t shape;
    bool corrected;
  };
  for (const Case& c : {Case{FieldCollisionShapeTypeConst_Plane, false},
                        Case{FieldCollisionShapeTypeConst_Sphere, false},
                        Case{FieldCollisionShapeTypeConst_Cube, true},
                        // An unknown shape does nothing at all.
                        Case{7, false}}) {
    SCOPED_TRACE(c.shape);
    const auto* record = Shape(c.shape, Vector3(1, 1, 1), Vector3(1, 1, 1));
    state_.Correction = Vector3(0, 2, 0);
    owner_.LastWorldPosition = Vector3();  // never drawn
    owner_.TranslateValue = Vector3(0, 0.5f, 0);
    owner_.TranslateSpeed = Vector3(0, -1, 0);
    Step(record);
    EXPECT_EQ(offset_.y, c.corrected ? 2.0f : 0.0f);
    EXPECT_EQ(owner_.TranslateSpeed.y, -1.0f);
    EXPECT_EQ(Xyz(state_.PointPosition), (std::vector<float>{0, 0.5f, 0}));
  }
}

TEST_F(CollisionResponseTest, TheSameNumbersInEveryBuild) {
  // A point falling onto each shape and bouncing for a few frames; the
  // world points and the last speed, to the bit.
  struct Case {
    std::uint32_t shape;
    std::vector<std::uint32_t> bits;
  };
  const Case cases[] = {
      {FieldCollisionShapeTypeConst_Plane,
       {
        0x3eb33334, 0x3f0ccccd, 0x3e6147ae, 0x3eccccce, 0x3dccccd0, 0x3e75c28f,
        0x3e8b7758, 0x3e0d4704, 0x3eb40024, 0x3d9c3cc4, 0x3ea6132e, 0x3ef78f6a,
        0xbdf563d8, 0x3f02c16d, 0x3f1d8f58, 0xbea1c11d, 0x3f327943, 0x3f3f56fb,
        0xbe48d04e, 0x3e3edf58, 0x3e071e8b,
       }},
      {FieldCollisionShapeTypeConst_Sphere,
       {
        0x3eb33334, 0x3f0ccccd, 0x3e6147ae, 0x3edc397b, 0x3e053fc2, 0x3e6f9717,
        0x3f511953, 0xbb4558a0, 0x3e473b88, 0x3f9a0af5, 0xbe0b6a86, 0x3e1edff9,
        0x3fcb8940, 0xbe89dfd5, 0x3ded08d3, 0x3ffd078b, 0xbece0a67, 0x3d9c51b5,
        0x3ec5f92c, 0xbe085524, 0xbd216e3c,
       }},
      {FieldCollisionShapeTypeConst_Cube,
       {
        0x3eb33334, 0x3f0ccccd, 0x3e6147ae, 0x3eccccce, 0x3dccccd0, 0x3e75c28f,
        0x3eccfb3c, 0x3dc6455c, 0x3e75e7b4, 0x3ee694d6, 0x3ebbcec7, 0x3e85314b,
        0x3f001738, 0x3f23061c, 0x3e8f6ebc, 0x3f0ce405, 0x3f6824d4, 0x3e99ac2d,
        0x3d4ccccd, 0x3e8a3d70, 0x3ca3d70a,
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    FieldRecordFile file;
    const auto node = file.Add(NodeTypeConst_FieldCollision);
    file.U32(node, "ShapeType", c.shape)
        .U32(node, "PlaneType", FieldPlaneTypeConst_PlaneZX)
        .Vec(node, "Rotation", 10, 0, 20)
        .Vec(node, "Size", 0.4f, 0.3f, 0.5f)
        .Vec(node, "Position", 0.1f, -0.2f, 0.3f)
        .Vec(node, "Reflection", 0.7f, 0.6f, 0.5f);
    file.Load();
    const auto* record = file.Get<res::FieldCollision>(node);
    XorShiftRandom random;
    ConstructCollisionFieldState(state_);
    InitCollisionFieldState(state_, record, random);
    state_.PointRadius = 0.05f;
    owner_.TranslateValue = Vector3(0.3f, 1.0f, 0.2f);
    owner_.TranslateSpeed = Vector3(0.05f, -0.45f, 0.02f);
    owner_.LastWorldPosition = Vector3();
    std::vector<std::uint32_t> bits;
    for (int frame = 0; frame < 6; ++frame) {
      AddVector3(owner_.TranslateValue, owner_.TranslateSpeed);
      const Vector3 world = Step(record);
      // What the vertex fill keeps after drawing the frame.
      owner_.LastWorldPosition = world;
      for (float v : Xyz(world)) bits.push_back(BitsOf(v));
    }
    for (float v : Xyz(owner_.TranslateSpeed)) bits.push_back(BitsOf(v));
    EXPECT_EQ(bits, c.bits);
  }
}

}  // namespace
}  // namespace lm3
