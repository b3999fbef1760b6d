#ifndef LUMORA_CORE_FIELD_GRAVITY_RECORD_H
#define LUMORA_CORE_FIELD_GRAVITY_RECORD_H

// The FieldGravity record (NodeType 9): accelerates the primitives and
// instances of its parent along a direction. The header's Enabled flag off
// makes it do nothing.

#include <cstdint>

#include "core/enumerations.h"
#include "core/record_encodings.h"
#include "core/record_field.h"
#include "core/vector.h"

namespace lm3::res {

struct FieldGravity;

// Nothing after DirectionCurve (0x60) is read.
constexpr std::uint32_t kFieldGravityRecordLength = 0x68;

inline FieldMagnitudeTypeConst GetMagnitudeType(const FieldGravity* r) {
  return static_cast<FieldMagnitudeTypeConst>(LoadU32(r, 0x3c));
}
// Added to the speed per frame along the direction.
inline float GetMagnitude(const FieldGravity* r) { return LoadF32(r, 0x40); }
inline const Curve* GetMagnitudeCurve(const FieldGravity* r) { return MemberAt<Curve>(r, 0x44); }
inline FieldDirectionTypeConst GetDirectionType(const FieldGravity* r) {
  return static_cast<FieldDirectionTypeConst>(LoadU32(r, 0x4c));
}
// Normalised before use.
inline const Vector3* GetDirection(const FieldGravity* r) { return MemberAt<Vector3>(r, 0x50); }
inline const Curve* GetDirectionCurve(const FieldGravity* r) { return MemberAt<Curve>(r, 0x60); }

}  // namespace lm3::res

#endif  // LUMORA_CORE_FIELD_GRAVITY_RECORD_H
