#ifndef LUMORA_SIM_FIELD_VORTEX_H
#define LUMORA_SIM_FIELD_VORTEX_H

// Vortex: turns what lies near its axis about that axis. Each frame the
// owner's point is turned by the rotation speed about the axis through the
// vortex's position, and the step it takes becomes the vortex velocity,
// which keeps adding to the owner's displacement (also once the owner has
// left the area or stands on the axis).

#include <cstddef>

#include "core/effect_state.h"
#include "core/field_vortex_record.h"
#include "core/matrix.h"
#include "core/update_info.h"
#include "core/vector.h"
#include "core/xorshift_random.h"
#include "sim/field_owner.h"

namespace lm3 {

struct VortexFieldState {
  // Radians per frame of this frame, before the frame delta and the scale
  // factor; an accumulating vortex adds to it every frame.
  float RotationSpeed;
  // The owner's own variation of the speed, drawn at the start.
  float RotationSpeedOffset;
  // The distance from the axis inside which the vortex turns.
  float AreaRadius;
  Vector3 Axis;
  // A point of the axis, in the field's space.
  Vector3 Position;
  Vector3 Displacement;
  Vector3 Velocity;
};

static_assert(sizeof(VortexFieldState) == 76, "vortex field state layout");
static_assert(offsetof(VortexFieldState, Axis) == 12 &&
                  offsetof(VortexFieldState, Velocity) == 60,
              "vortex field state layout");

inline void ConstructVortexFieldState(VortexFieldState& state) {
  state.Axis = Vector3();
  state.Position = Vector3();
  state.Displacement = Vector3();
  state.Velocity = Vector3();
}

// Displacement and velocity reset; for a known speed type the speed 0 and
// one random offset in [-RotationSpeedRange, RotationSpeedRange); area
// radius, position and axis from the record or their curves at 0; the axis
// normalised.
void InitVortexFieldState(VortexFieldState& state, const res::FieldVortex* record,
                          XorShiftRandom& random);
// A curve position and area radius read again at t; the speed and a curve
// axis are taken up when the field acts.
void PrepareVortexField(const UpdateInfo& update, VortexFieldState& state,
                        const res::FieldVortex* record, float time);
// With FieldActive set: inside the area and off the axis, the owner's point
// turned by the frame's angle gives the new velocity; the displacement
// grows by the velocity and is added to the offset. An owner on the axis
// (distance 0, or one that rounding leaves below 0 or undefined) keeps the
// velocity it had.
void ApplyVortexField(Vector3& offset, VortexFieldState& state, const res::FieldVortex* record,
                      const Matrix44& pointMatrix, const UpdateInfo& update,
                      const EffectState& tree, const FieldOwner& owner);

}  // namespace lm3

#endif  // LUMORA_SIM_FIELD_VORTEX_H
