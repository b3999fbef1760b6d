#ifndef LUMORA_SIM_FIELD_DECELERATION_H
#define LUMORA_SIM_FIELD_DECELERATION_H

// Deceleration: takes back a share of the owner's own movement by its
// translation speed. The share (the factor) approaches 1 at the record's
// rate, or follows a curve; at 1 an owner that moves only by its speed
// stands still.

#include <cstddef>

#include "core/effect_state.h"
#include "core/field_deceleration_record.h"
#include "core/matrix.h"
#include "core/update_info.h"
#include "core/vector.h"
#include "core/xorshift_random.h"
#include "sim/field_owner.h"

namespace lm3 {

struct DecelerationFieldState {
  // Capped at 1 by each preparation, with no lower bound.
  float Factor;
  // The braking displacement so far, in the owner's space.
  Vector3 Braking;
};

static_assert(sizeof(DecelerationFieldState) == 20, "deceleration field state layout");
static_assert(offsetof(DecelerationFieldState, Braking) == 4, "deceleration field state layout");

inline void ConstructDecelerationFieldState(DecelerationFieldState& state) {
  state.Braking = Vector3();
}

// Braking reset; the factor from the record or its curve at 0 (not capped).
void InitDecelerationFieldState(DecelerationFieldState& state,
                                const res::FieldDeceleration* record, XorShiftRandom& random);
// Constant: factor += dt x Deceleration x (1 - factor); Curve: factor +=
// dt x the curve at t; then capped at 1.
void PrepareDecelerationField(const UpdateInfo& update, DecelerationFieldState& state,
                              const res::FieldDeceleration* record, float time);
// With the record's Enabled flag set: the braking grows by the speed x dt x
// factor, and the offset loses the braking turned by the point matrix's
// rotation.
void ApplyDecelerationField(Vector3& offset, DecelerationFieldState& state,
                            const res::FieldDeceleration* record, const Matrix44& pointMatrix,
                            const UpdateInfo& update, const EffectState& tree,
                            const FieldOwner& owner);

}  // namespace lm3

#endif  // LUMORA_SIM_FIELD_DECELERATION_H
