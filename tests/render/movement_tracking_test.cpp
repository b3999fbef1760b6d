// World positions and what the fills keep of each primitive's movement.

#include <gtest/gtest.h>

#include <limits>

#include "core/matrix.h"
#include "render/movement_tracking.h"
#include "render/world_positions.h"
#include "sim/primitive_records.h"
#include "tests/support/vector_expectations.h"

namespace lm3 {
namespace {

using test::ExpectVector;

// The position goes through the whole parent matrix, its w included; the
// field offset moves x, y and z only.
TEST(WorldPosition, IsThePositionInTheParentPlusTheFieldOffset) {
  Matrix44 parent;
  SetMatrix44Elements(parent, 2.0f, 0.0f, 0.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f, 0.0f, 0.0f, 2.0f, 0.0f,
                      1.0f, 2.0f, 3.0f, 0.5f);
  prim::quad::Primitive quad{};
  quad.TranslateValue = Vector3(1.0f, 1.0f, 1.0f);
  quad.FieldOffset = Vector3(10.0f, 20.0f, 30.0f, 9.0f);
  Vector3 world;
  ComputeQuadWorldPosition(world, quad, parent);
  ExpectVector(world, 13.0f, 24.0f, 35.0f, 0.5f);
  ComputeQuadWorldPositionWithoutFieldOffset(world, quad, parent);
  ExpectVector(world, 3.0f, 4.0f, 5.0f, 0.5f);
}

class MovementTrackingTest : public ::testing::Test {
 protected:
  MovementTrackingTest() { SetIdentityMatrix44(parent_); }
  Matrix44 parent_;
};

// A quad fresh from its reset records its world position as its first
// direction; one that stands still keeps its direction; a move gives the
// direction of the move. The direction's w stays as it was.
TEST_F(MovementTrackingTest, QuadsAndModelsKeepTheDirectionOfTheirLastMove) {
  prim::quad::Primitive quad{};
  prim::model::Primitive model{};
  quad.MovementDirection = Vector3(0.0f, 0.0f, 0.0f, 1.0f);
  model.MovementDirection = Vector3(5.0f, 5.0f, 5.0f, 7.0f);
  quad.TranslateValue = model.TranslateValue = Vector3(3.0f, 0.0f, 0.0f);
  TrackQuadMovement(quad, parent_);
  TrackModelMovement(model, parent_);
  ExpectVector(quad.MovementDirection, 3.0f, 0.0f, 0.0f, 1.0f);
  ExpectVector(quad.LastWorldPosition, 3.0f, 0.0f, 0.0f, 1.0f);
  ExpectVector(model.MovementDirection, 3.0f, 0.0f, 0.0f, 7.0f);

  TrackQuadMovement(quad, parent_);
  TrackModelMovement(model, parent_);
  ExpectVector(quad.MovementDirection, 3.0f, 0.0f, 0.0f, 1.0f);
  ExpectVector(model.MovementDirection, 3.0f, 0.0f, 0.0f, 7.0f);

  quad.FieldOffset = model.FieldOffset = Vector3(0.0f, 0.0f, -1.0f);
  TrackQuadMovement(quad, parent_);
  TrackModelMovement(model, parent_);
  ExpectVector(quad.MovementDirection, 0.0f, 0.0f, -1.0f, 1.0f);
  ExpectVector(quad.LastWorldPosition, 3.0f, 0.0f, -1.0f, 1.0f);
  ExpectVector(model.MovementDirection, 0.0f, 0.0f, -1.0f, 7.0f);
}

// Any component counts, w included, and a NaN never matches, so a quad at
// a NaN position moves in every frame.
TEST_F(MovementTrackingTest, WAndNaNCountAsMoves) {
  prim::quad::Primitive quad{};
  quad.LastWorldPosition = Vector3(1.0f, 1.0f, 1.0f, 1.0f);
  quad.TranslateValue = Vector3(1.0f, 1.0f, 1.0f, 1.0f);
  parent_.m[15] = 2.0f;
  TrackQuadMovement(quad, parent_);
  ExpectVector(quad.LastWorldPosition, 1.0f, 1.0f, 1.0f, 2.0f);
  ExpectVector(quad.MovementDirection, 0.0f, 0.0f, 0.0f, 1.0f);

  quad.FieldOffset.y = std::numeric_limits<float>::quiet_NaN();
  TrackQuadMovement(quad, parent_);
  quad.MovementDirection = Vector3(0.0f, 0.0f, 0.0f, 1.0f);
  TrackQuadMovement(quad, parent_);
  EXPECT_NE(quad.MovementDirection.y, quad.MovementDirection.y);
  EXPECT_EQ(quad.MovementDirection.x, 0.0f);
}

// The kinds that do not face their travel keep only where they were.
TEST_F(MovementTrackingTest, OtherKindsKeepOnlyTheirPosition) {
  prim::particle::Primitive particle{};
  prim::simpleparticle::Primitive simple{};
  prim::stripe::Primitive stripe{};
  particle.TranslateValue = simple.TranslateValue = stripe.TranslateValue = Vector3(1.0f, 2.0f, 3.0f);
  particle.FieldOffset = simple.FieldOffset = stripe.FieldOffset = Vector3(1.0f, 0.0f, 0.0f);
  TrackParticlePosition(particle, parent_);
  TrackSimpleParticlePosition(simple, parent_);
  TrackStripePosition(stripe, parent_);
  ExpectVector(particle.LastWorldPosition, 2.0f, 2.0f, 3.0f, 1.0f);
  ExpectVector(simple.LastWorldPosition, 2.0f, 2.0f, 3.0f, 1.0f);
  ExpectVector(stripe.LastWorldPosition, 2.0f, 2.0f, 3.0f, 1.0f);
}

}  // namespace
}  // namespace lm3
