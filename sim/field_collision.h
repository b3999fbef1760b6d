#ifndef LUMORA_SIM_FIELD_COLLISION_H
#define LUMORA_SIM_FIELD_COLLISION_H

// Collision: bounces the owners off a plane, a sphere or an axis-aligned
// box. The shape keeps the position, size and rotation taken when the owner
// started (no per-frame preparation, also for curves). The movement tested
// runs from the owner's last world position to its present point; a hit
// adds a correction that the owner keeps from then on, and reflects its
// translation speed with the record's per-axis restitution. The header's
// Enabled and FieldActive flags are not consulted.

#include <cstddef>

#include "core/effect_state.h"
#include "core/field_collision_record.h"
#include "core/matrix.h"
#include "core/update_info.h"
#include "core/vector.h"
#include "core/xorshift_random.h"
#include "sim/field_owner.h"

namespace lm3 {

struct CollisionFieldState {
  // Reset by construction; nothing reads it.
  Vector3 ReservedVector;
  Vector3 PlaneNormal;
  // Sphere: radius in x; Cube: half-extents; Plane: the plane's size, which
  // no test reads.
  Vector3 ShapeSize;
  // The shape's place in the owner's space, before the point matrix.
  Vector3 ShapePosition;
  // Plane only, radians.
  Vector3 ShapeRotation;
  // The radius of the colliding point: from the primitive's scale; 0 for
  // instances, which collide as points.
  float PointRadius;
  // The owner's point as the collision last saw it.
  Vector3 PointPosition;
  // 0 until the first response of the record sets which side the owner
  // started on.
  float StartSide;
  // What the responses have moved the owner so far.
  Vector3 Correction;
};

static_assert(sizeof(CollisionFieldState) == 120, "collision field state layout");
static_assert(offsetof(CollisionFieldState, PointRadius) == 80 &&
                  offsetof(CollisionFieldState, PointPosition) == 84 &&
                  offsetof(CollisionFieldState, StartSide) == 100 &&
                  offsetof(CollisionFieldState, Correction) == 104,
              "collision field state layout");

inline void ConstructCollisionFieldState(CollisionFieldState& state) {
  state.ReservedVector = Vector3();
  state.PlaneNormal = Vector3();
  state.ShapeSize = Vector3();
  state.ShapePosition = Vector3();
  state.ShapeRotation = Vector3();
  state.PointPosition = Vector3();
  state.Correction = Vector3();
}

// The shape from the record or its curves at 0: a plane's normal from its
// plane type, turned by its rotation (X, then Y, then Z); a sphere's or
// box's position and size. Then, for every shape, no start side and no
// correction yet.
void InitCollisionFieldState(CollisionFieldState& state, const res::FieldCollision* record,
                             XorShiftRandom& random);
// A primitive's part: its point at its translation and its radius the
// largest absolute component of its scale; a SimpleParticle's radius is its
// one scale value as it stands.
void InitCollisionPrimitivePart(CollisionFieldState& state, const Vector3& translate,
                                const Vector3& scale);
void InitCollisionPrimitivePart(CollisionFieldState& state, const Vector3& translate,
                                float scale);
// Before each collision step of a primitive: the radius becomes the largest
// absolute component of its scale times its parent's scale.
void UpdateCollisionRadius(CollisionFieldState& state, const Vector3& scale,
                           const Vector3& parentScale);
void UpdateCollisionRadius(CollisionFieldState& state, float scale, const Vector3& parentScale);
// The owner's point (T x Mp + offset) is tested against the record's shape;
// an unknown shape type does nothing. Plane and sphere do nothing at all
// while the owner's last world position is not known; otherwise the
// correction is added to the offset, hit or not.
void ApplyCollisionField(Vector3& offset, CollisionFieldState& state,
                         const res::FieldCollision* record, const Matrix44& pointMatrix,
                         const UpdateInfo& update, const EffectState& tree,
                         const FieldOwner& owner);

}  // namespace lm3

#endif  // LUMORA_SIM_FIELD_COLLISION_H
