#ifndef LUMORA_CORE_FIELD_WIND_RECORD_H
#define LUMORA_CORE_FIELD_WIND_RECORD_H

// The FieldWind record (NodeType 10): pushes what lies inside its area along
// a direction. The header's FieldActive flag off makes it do nothing.

#include <cstdint>

#include "core/enumerations.h"
#include "core/record_encodings.h"
#include "core/record_field.h"
#include "core/vector.h"

namespace lm3::res {

struct FieldWind;

// Nothing after MagnitudeRange (0xb8) is read.
constexpr std::uint32_t kFieldWindRecordLength = 0xbc;

inline FieldPositionTypeConst GetPositionType(const FieldWind* r) {
  return static_cast<FieldPositionTypeConst>(LoadU32(r, 0x40));
}
inline const Vector3* GetPosition(const FieldWind* r) { return MemberAt<Vector3>(r, 0x44); }
inline const Curve* GetPositionCurve(const FieldWind* r) { return MemberAt<Curve>(r, 0x54); }
inline FieldMagnitudeTypeConst GetMagnitudeType(const FieldWind* r) {
  return static_cast<FieldMagnitudeTypeConst>(LoadU32(r, 0x5c));
}
// The push is divided by the x component of the primitive's scale.
inline bool IsMagnitudeDividedByScale(const FieldWind* r) { return LoadFlag(r, 0x60); }
inline float GetMagnitude(const FieldWind* r) { return LoadF32(r, 0x64); }
inline const Curve* GetMagnitudeCurve(const FieldWind* r) { return MemberAt<Curve>(r, 0x68); }
// Infinit: everything is inside; Constant: the box of AreaSize; Curve: the
// box of AreaSizeCurve.
inline FieldAreaTypeConst GetAreaType(const FieldWind* r) {
  return static_cast<FieldAreaTypeConst>(LoadU32(r, 0x70));
}
inline const Vector3* GetAreaSize(const FieldWind* r) { return MemberAt<Vector3>(r, 0x74); }
inline const Curve* GetAreaSizeCurve(const FieldWind* r) { return MemberAt<Curve>(r, 0x84); }
inline FieldDirectionTypeConst GetDirectionType(const FieldWind* r) {
  return static_cast<FieldDirectionTypeConst>(LoadU32(r, 0x8c));
}
inline const Vector3* GetDirection(const FieldWind* r) { return MemberAt<Vector3>(r, 0x90); }
inline const Curve* GetDirectionCurve(const FieldWind* r) { return MemberAt<Curve>(r, 0xb0); }
// The magnitude starts at Magnitude (or the curve) plus a random value
// within this range.
inline float GetMagnitudeRange(const FieldWind* r) { return LoadF32(r, 0xb8); }

}  // namespace lm3::res

#endif  // LUMORA_CORE_FIELD_WIND_RECORD_H
