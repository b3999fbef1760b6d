#ifndef LUMORA_SIM_FIELD_RADIALPOWER_H
#define LUMORA_SIM_FIELD_RADIALPOWER_H

// Radial power: drives what lies within its radius away from its centre
// (positive power) or towards it (negative), moving the owner directly or
// through a velocity. A step never reaches past the centre. The record's
// magnitude is a rate: the power grows by it every frame.

#include <cstddef>

#include "core/effect_state.h"
#include "core/field_radialpower_record.h"
#include "core/matrix.h"
#include "core/update_info.h"
#include "core/vector.h"
#include "core/xorshift_random.h"
#include "sim/field_owner.h"

namespace lm3 {

struct RadialpowerFieldState {
  Vector3 Displacement;
  // Added to Displacement every frame (influence type Speed).
  Vector3 Velocity;
  // Negative pulls.
  float Power;
  // The centre, in the field's space.
  Vector3 Position;
  // At and beyond this distance from the centre the field does not act.
  float AreaRadius;
};

static_assert(sizeof(RadialpowerFieldState) == 56, "radial power field state layout");
static_assert(offsetof(RadialpowerFieldState, Power) == 32 &&
                  offsetof(RadialpowerFieldState, Position) == 36 &&
                  offsetof(RadialpowerFieldState, AreaRadius) == 52,
              "radial power field state layout");

inline void ConstructRadialpowerFieldState(RadialpowerFieldState& state) {
  state.Displacement = Vector3();
  state.Velocity = Vector3();
  state.Position = Vector3();
}

// Displacement and velocity reset; power, position and area radius from the
// record or their curves at 0.
void InitializeRadialpowerField(RadialpowerFieldState& state, const res::FieldRadialpower* record,
                                XorShiftRandom& random);
// The power grows by dt x the magnitude (the record's or the curve's at t);
// a curve position and area radius read again at t.
void PrepareRadialpowerField(const UpdateInfo& update, RadialpowerFieldState& state,
                             const res::FieldRadialpower* record, float time);
// With FieldActive set: inside the area, a push of the (attenuated) power
// along centre-to-point, no longer than the distance to the centre, goes
// into the displacement (Position) or the velocity (Speed); the
// displacement is added to the offset.
void ApplyRadialpowerField(Vector3& offset, RadialpowerFieldState& state,
                           const res::FieldRadialpower* record, const Matrix44& pointMatrix,
                           const UpdateInfo& update, const EffectState& tree,
                           const FieldOwner& owner);

}  // namespace lm3

#endif  // LUMORA_SIM_FIELD_RADIALPOWER_H
