#ifndef LUMORA_SIM_FIELD_WIND_H
#define LUMORA_SIM_FIELD_WIND_H

// Wind: a push along a direction inside a box (or everywhere). Each frame
// inside the box adds to the owner's wind velocity; the velocity keeps
// adding to the displacement inside or out, so an owner blown out of the
// box drifts on at the speed it had.

#include <cstddef>

#include "core/effect_state.h"
#include "core/field_wind_record.h"
#include "core/matrix.h"
#include "core/update_info.h"
#include "core/vector.h"
#include "core/xorshift_random.h"
#include "sim/field_owner.h"

namespace lm3 {

struct WindFieldState {
  // What the wind has moved the owner so far.
  Vector3 Displacement;
  // Added to Displacement every frame.
  Vector3 Velocity;
  // Normalised when used.
  Vector3 Direction;
  // Half-extents of the box the wind blows in.
  Vector3 AreaSize;
  // The box's centre, in the field's space.
  Vector3 Position;
  float Magnitude;
  // The owner's own variation, kept on top of a magnitude curve.
  float MagnitudeOffset;
};

static_assert(sizeof(WindFieldState) == 88, "wind field state layout");
static_assert(offsetof(WindFieldState, Position) == 64 &&
                  offsetof(WindFieldState, Magnitude) == 80 &&
                  offsetof(WindFieldState, MagnitudeOffset) == 84,
              "wind field state layout");

inline void ConstructWindFieldState(WindFieldState& state) {
  state.Displacement = Vector3();
  state.Velocity = Vector3();
  state.Direction = Vector3();
  state.AreaSize = Vector3();
  state.Position = Vector3();
}

// Displacement and velocity reset; the magnitude with one random variation
// in [-MagnitudeRange, MagnitudeRange) (drawn only for a known magnitude
// type); direction, area and position from the record or their curves at 0.
void InitWindFieldState(WindFieldState& state, const res::FieldWind* record,
                        XorShiftRandom& random);
// Curve-driven members read again at t; constant ones stay.
void PrepareWindField(const UpdateInfo& update, WindFieldState& state,
                      const res::FieldWind* record, float time);
// Whether point lies in the box of half-extents size about centre, bounds
// included (a comparison with a NaN counts as inside); everywhere for the
// Infinit area type.
bool IsInsideFieldArea(const res::FieldWind* record, const Vector3& point, const Vector3& centre,
                       const Vector3& size);
// With FieldActive set: inside the area the velocity grows by the
// normalised direction x dt x magnitude (divided by the owner's x scale when
// the record says so, nothing for a scale of 0); then the displacement
// grows by the velocity and is added to the offset.
void ApplyWindField(Vector3& offset, WindFieldState& state, const res::FieldWind* record,
                    const Matrix44& pointMatrix, const UpdateInfo& update,
                    const EffectState& tree, const FieldOwner& owner);

}  // namespace lm3

#endif  // LUMORA_SIM_FIELD_WIND_H
