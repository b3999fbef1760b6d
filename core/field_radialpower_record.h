#ifndef LUMORA_CORE_FIELD_RADIALPOWER_RECORD_H
#define LUMORA_CORE_FIELD_RADIALPOWER_RECORD_H

// The FieldRadialpower record (NodeType 12): drives what lies inside its
// radius from or towards a point. The header's FieldActive flag off makes it
// do nothing.

#include <cstdint>

#include "core/enumerations.h"
#include "core/record_encodings.h"
#include "core/record_field.h"
#include "core/vector.h"

namespace lm3::res {

struct FieldRadialpower;

// Nothing after InfluenceType (0x80) is read.
constexpr std::uint32_t kFieldRadialpowerRecordLength = 0x84;

inline FieldMagnitudeTypeConst GetMagnitudeType(const FieldRadialpower* r) {
  return static_cast<FieldMagnitudeTypeConst>(LoadU32(r, 0x40));
}
inline float GetMagnitude(const FieldRadialpower* r) { return LoadF32(r, 0x44); }
inline const Curve* GetMagnitudeCurve(const FieldRadialpower* r) {
  return MemberAt<Curve>(r, 0x48);
}
// Non-zero scales the magnitude by 1 / (attenuation * distance).
inline float GetAttenuation(const FieldRadialpower* r) { return LoadF32(r, 0x50); }
inline FieldAreaTypeConst GetAreaType(const FieldRadialpower* r) {
  return static_cast<FieldAreaTypeConst>(LoadU32(r, 0x54));
}
inline float GetAreaRadius(const FieldRadialpower* r) { return LoadF32(r, 0x58); }
inline const Curve* GetAreaRadiusCurve(const FieldRadialpower* r) {
  return MemberAt<Curve>(r, 0x5c);
}
inline FieldPositionTypeConst GetPositionType(const FieldRadialpower* r) {
  return static_cast<FieldPositionTypeConst>(LoadU32(r, 0x64));
}
inline const Vector3* GetPosition(const FieldRadialpower* r) { return MemberAt<Vector3>(r, 0x68); }
inline const Curve* GetPositionCurve(const FieldRadialpower* r) { return MemberAt<Curve>(r, 0x78); }
// Whether the field acts on the position or on the speed.
inline FieldInfluenceTypeConst GetInfluenceType(const FieldRadialpower* r) {
  return static_cast<FieldInfluenceTypeConst>(LoadU32(r, 0x80));
}

}  // namespace lm3::res

#endif  // LUMORA_CORE_FIELD_RADIALPOWER_RECORD_H
