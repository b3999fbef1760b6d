#ifndef LUMORA_SIM_FIELD_GRAVITY_H
#define LUMORA_SIM_FIELD_GRAVITY_H

// Gravity: a constant or curve-driven acceleration along a unit direction.
// Each owner keeps how fast and how far it has fallen; the fall is laid
// along the direction and stretched by the point matrix's scale.

#include <cstddef>

#include "core/effect_state.h"
#include "core/field_gravity_record.h"
#include "core/matrix.h"
#include "core/update_info.h"
#include "core/vector.h"
#include "core/xorshift_random.h"
#include "sim/field_owner.h"

namespace lm3 {

struct GravityFieldState {
  // The sum of the fall speeds of every frame so far.
  float FallDistance;
  // The sum of magnitude x frame delta so far.
  float FallSpeed;
  // Unit fall direction.
  Vector3 Direction;
};

static_assert(sizeof(GravityFieldState) == 24, "gravity field state layout");
static_assert(offsetof(GravityFieldState, Direction) == 8, "gravity field state layout");

// A new primitive's record before its initial values: vectors reset.
inline void ConstructGravityFieldState(GravityFieldState& state) { state.Direction = Vector3(); }

// Fall 0 and the direction normalised, from the record or from its curve at
// time 0. A magnitude or direction type outside Constant and Curve leaves
// the record as it is, and the field never moves that owner.
void InitGravityFieldState(GravityFieldState& state, const res::FieldGravity* record,
                           XorShiftRandom& random);
// One frame of falling: the speed grows by the magnitude (the record's or
// the curve's at t) x dt, the distance by the new speed; a curve direction
// is read again at t and normalised.
void PrepareGravityField(const UpdateInfo& update, GravityFieldState& state,
                         const res::FieldGravity* record, float time);
// With the record's Enabled flag set: offset += Direction x FallDistance,
// each axis stretched by the length of the matching row of the point matrix.
void ApplyGravityField(Vector3& offset, GravityFieldState& state, const res::FieldGravity* record,
                       const Matrix44& pointMatrix, const UpdateInfo& update,
                       const EffectState& tree, const FieldOwner& owner);

}  // namespace lm3

#endif  // LUMORA_SIM_FIELD_GRAVITY_H
