#ifndef LUMORA_CORE_FIELD_VORTEX_RECORD_H
#define LUMORA_CORE_FIELD_VORTEX_RECORD_H

// The FieldVortex record (NodeType 11): spins what lies inside its area
// about an axis. The header's FieldActive flag off makes it do nothing.

#include <cstdint>

#include "core/enumerations.h"
#include "core/record_encodings.h"
#include "core/record_field.h"
#include "core/vector.h"

namespace lm3::res {

struct FieldVortex;

// Nothing after RotationSpeedRange (0xa0) is read.
constexpr std::uint32_t kFieldVortexRecordLength = 0xa4;

inline FieldPositionTypeConst GetPositionType(const FieldVortex* r) {
  return static_cast<FieldPositionTypeConst>(LoadU32(r, 0x40));
}
inline const Vector3* GetPosition(const FieldVortex* r) { return MemberAt<Vector3>(r, 0x44); }
inline const Curve* GetPositionCurve(const FieldVortex* r) { return MemberAt<Curve>(r, 0x54); }
inline FieldAxisTypeConst GetAxisType(const FieldVortex* r) {
  return static_cast<FieldAxisTypeConst>(LoadU32(r, 0x5c));
}
inline const Vector3* GetAxis(const FieldVortex* r) { return MemberAt<Vector3>(r, 0x60); }
inline const Curve* GetAxisCurve(const FieldVortex* r) { return MemberAt<Curve>(r, 0x70); }
// Constant 0 / Curve 1, the values of the magnitude types.
inline FieldMagnitudeTypeConst GetRotationSpeedType(const FieldVortex* r) {
  return static_cast<FieldMagnitudeTypeConst>(LoadU32(r, 0x78));
}
inline bool IsMagnitudeDividedByScale(const FieldVortex* r) { return LoadFlag(r, 0x7c); }
// Each frame's speed is added to the previous one instead of replacing it.
inline bool IsRotationSpeedAccumulated(const FieldVortex* r) { return LoadFlag(r, 0x7d); }
inline float GetRotationSpeed(const FieldVortex* r) { return LoadF32(r, 0x80); }
inline const Curve* GetRotationSpeedCurve(const FieldVortex* r) { return MemberAt<Curve>(r, 0x84); }
// Non-zero scales the speed by 1 / (attenuation * distance).
inline float GetAttenuation(const FieldVortex* r) { return LoadF32(r, 0x8c); }
inline FieldAreaTypeConst GetAreaType(const FieldVortex* r) {
  return static_cast<FieldAreaTypeConst>(LoadU32(r, 0x90));
}
inline float GetAreaRadius(const FieldVortex* r) { return LoadF32(r, 0x94); }
inline const Curve* GetAreaRadiusCurve(const FieldVortex* r) { return MemberAt<Curve>(r, 0x98); }
inline float GetRotationSpeedRange(const FieldVortex* r) { return LoadF32(r, 0xa0); }

}  // namespace lm3::res

#endif  // LUMORA_CORE_FIELD_VORTEX_RECORD_H
