#ifndef LUMORA_CORE_FIELD_COLLISION_RECORD_H
#define LUMORA_CORE_FIELD_COLLISION_RECORD_H

// The FieldCollision record (NodeType 14): bounces what reaches its plane,
// sphere or box. It acts whatever its header flags hold.

#include <cstdint>

#include "core/enumerations.h"
#include "core/record_encodings.h"
#include "core/record_field.h"
#include "core/vector.h"

namespace lm3::res {

struct FieldCollision;

// Nothing after Reflection (0xa4) is read.
constexpr std::uint32_t kFieldCollisionRecordLength = 0xb4;

inline FieldCollisionShapeTypeConst GetShapeType(const FieldCollision* r) {
  return static_cast<FieldCollisionShapeTypeConst>(LoadU32(r, 0x40));
}
// Plane only: the plane's normal before Rotation.
inline FieldPlaneTypeConst GetPlaneType(const FieldCollision* r) {
  return static_cast<FieldPlaneTypeConst>(LoadU32(r, 0x44));
}
// Plane only: Infinit has no size; Circle and Square take Size.
inline FieldPlaneShapeTypeConst GetPlaneShapeType(const FieldCollision* r) {
  return static_cast<FieldPlaneShapeTypeConst>(LoadU32(r, 0x48));
}
inline FieldCollisionSizeTypeConst GetSizeType(const FieldCollision* r) {
  return static_cast<FieldCollisionSizeTypeConst>(LoadU32(r, 0x50));
}
inline const Vector3* GetSize(const FieldCollision* r) { return MemberAt<Vector3>(r, 0x54); }
inline const Curve* GetSizeCurve(const FieldCollision* r) { return MemberAt<Curve>(r, 0x64); }
inline FieldPositionTypeConst GetPositionType(const FieldCollision* r) {
  return static_cast<FieldPositionTypeConst>(LoadU32(r, 0x6c));
}
inline const Vector3* GetPosition(const FieldCollision* r) { return MemberAt<Vector3>(r, 0x70); }
inline const Curve* GetPositionCurve(const FieldCollision* r) { return MemberAt<Curve>(r, 0x80); }
// Constant 0 / Curve 1.
inline std::uint32_t GetRotationType(const FieldCollision* r) { return LoadU32(r, 0x88); }
// Degrees.
inline const Vector3* GetRotation(const FieldCollision* r) { return MemberAt<Vector3>(r, 0x8c); }
inline const Curve* GetRotationCurve(const FieldCollision* r) { return MemberAt<Curve>(r, 0x9c); }
// Per-axis reflection factors: 0 stops the movement along the normal, 1
// mirrors it.
inline const Vector3* GetReflection(const FieldCollision* r) { return MemberAt<Vector3>(r, 0xa4); }

}  // namespace lm3::res

#endif  // LUMORA_CORE_FIELD_COLLISION_RECORD_H
