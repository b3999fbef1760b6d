#ifndef LUMORA_CORE_FIELD_GOAL_RECORD_H
#define LUMORA_CORE_FIELD_GOAL_RECORD_H

// The FieldGoal record (NodeType 15): moves primitives onto a point sampled
// in its goal shape. The goal-shape block (the generation-shape block without
// direction word, so 4 bytes earlier from ShapeAuxName on) is read through
// emitter_common_record.h, for example GetGoalShapeType(goal). The header's
// FieldActive flag off makes it do nothing.

#include <cstdint>

#include "core/emitter_common_record.h"
#include "core/enumerations.h"
#include "core/record_encodings.h"
#include "core/record_field.h"
#include "core/vector.h"

namespace lm3::res {

// Nothing after PositionCurve (0xac) is read.
constexpr std::uint32_t kFieldGoalRecordLength = 0xb4;

// Life fractions: before Start the primitive is left alone, from End on it
// sits on its goal.
inline float GetStart(const FieldGoal* r) { return LoadF32(r, 0x90); }
inline float GetEnd(const FieldGoal* r) { return LoadF32(r, 0x94); }
inline FieldPositionTypeConst GetPositionType(const FieldGoal* r) {
  return static_cast<FieldPositionTypeConst>(LoadU32(r, 0x98));
}
// Added to the sampled point.
inline const Vector3* GetPosition(const FieldGoal* r) { return MemberAt<Vector3>(r, 0x9c); }
// Re-evaluated every frame.
inline const Curve* GetPositionCurve(const FieldGoal* r) { return MemberAt<Curve>(r, 0xac); }

}  // namespace lm3::res

#endif  // LUMORA_CORE_FIELD_GOAL_RECORD_H
