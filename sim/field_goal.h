#ifndef LUMORA_SIM_FIELD_GOAL_H
#define LUMORA_SIM_FIELD_GOAL_H

// Goal: moves the owner onto its own goal point over a stretch of its life.
// Each owner draws one point in the goal shape; from Start to End (fractions
// of the owner's life) it slides from where the other fields put it to that
// point, and from End on it sits there.

#include <cstddef>

#include "core/effect_state.h"
#include "core/field_goal_record.h"
#include "core/matrix.h"
#include "core/update_info.h"
#include "core/vector.h"
#include "core/xorshift_random.h"
#include "sim/field_owner.h"

namespace lm3 {

struct GoalFieldState {
  // The goal point, in the field's space.
  Vector3 GoalPosition;
  // The point drawn in the goal shape, turned by the shape's rotation.
  Vector3 ShapeOffset;
};

static_assert(sizeof(GoalFieldState) == 32, "goal field state layout");
static_assert(offsetof(GoalFieldState, ShapeOffset) == 16, "goal field state layout");

inline void ConstructGoalFieldState(GoalFieldState& state) {
  state.GoalPosition = Vector3();
  state.ShapeOffset = Vector3();
}

// The shape offset drawn in the goal shape (a Point gives the origin; a
// Cube, Sphere or Cylinder point is turned by the shape rotation, taken as
// radians; a Model point is not), then the goal: the record's position or
// its curve at 0, plus the offset.
void InitGoalFieldState(GoalFieldState& state, const res::FieldGoal* record,
                        XorShiftRandom& random);
// A curve goal follows the curve at t, plus the offset; a constant one
// stays.
void PrepareGoalField(const UpdateInfo& update, GoalFieldState& state, const res::FieldGoal* record,
                      float time);
// With FieldActive set and t at or past Start: the offset gains the share
// (t - Start) / (End - Start) of the way from the owner's present point to
// the goal placed by the tree's world matrix, the whole way once t is past
// End, or when Start and End are one instant.
void ApplyGoalField(Vector3& offset, GoalFieldState& state, const res::FieldGoal* record,
                    const Matrix44& pointMatrix, const UpdateInfo& update,
                    const EffectState& tree, const FieldOwner& owner);

}  // namespace lm3

#endif  // LUMORA_SIM_FIELD_GOAL_H
