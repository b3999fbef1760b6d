#ifndef LUMORA_CORE_FIELD_DECELERATION_RECORD_H
#define LUMORA_CORE_FIELD_DECELERATION_RECORD_H

// The FieldDeceleration record (NodeType 13): slows the primitives and
// instances of its parent. The header's Enabled flag off makes it do nothing.

#include <cstdint>

#include "core/enumerations.h"
#include "core/record_encodings.h"
#include "core/record_field.h"

namespace lm3::res {

struct FieldDeceleration;

// Nothing after DecelerationCurve (0x44) is read.
constexpr std::uint32_t kFieldDecelerationRecordLength = 0x4c;

// Constant 0 / Curve 1, the values of the magnitude types.
inline FieldMagnitudeTypeConst GetDecelerationType(const FieldDeceleration* r) {
  return static_cast<FieldMagnitudeTypeConst>(LoadU32(r, 0x3c));
}
inline float GetDeceleration(const FieldDeceleration* r) { return LoadF32(r, 0x40); }
inline const Curve* GetDecelerationCurve(const FieldDeceleration* r) {
  return MemberAt<Curve>(r, 0x44);
}

}  // namespace lm3::res

#endif  // LUMORA_CORE_FIELD_DECELERATION_RECORD_H
