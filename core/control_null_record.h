#ifndef LUMORA_CORE_CONTROL_NULL_RECORD_H
#define LUMORA_CORE_CONTROL_NULL_RECORD_H

// The ControlNull record (NodeType 0, also the root record): an invisible
// transform node that generates child instances and moves, turns, scales and
// colours them. Its shared blocks (generation, shape, translate, rotate,
// scale, colour, alpha) are read through emitter_common_record.h, for
// example GetGenerateCount(controlNull); the fields of its own part are
// below. It has no alpha parent-influence type (the rate alone decides) and
// no user data.

#include <cstdint>

#include "core/emitter_common_record.h"
#include "core/enumerations.h"
#include "core/record_field.h"

namespace lm3::res {

// The runtime reads nothing after AlphaCurve (0x284); the root record too
// must be at least this long.
constexpr std::uint32_t kControlNullRecordLength = 0x28c;

inline std::uint32_t GetStartDelay(const ControlNull* r) { return LoadU32(r, 0x38); }
inline std::uint32_t GetStartDelayRange(const ControlNull* r) { return LoadU32(r, 0x3c); }
inline std::uint32_t GetLife(const ControlNull* r) { return LoadU32(r, 0x40); }
inline std::uint32_t GetLifeRange(const ControlNull* r) { return LoadU32(r, 0x44); }
// Life: the node ends when its life is over; AllChildExpired: when
// generation is over and no child is alive.
inline ExpirationTypeConst GetExpirationType(const ControlNull* r) {
  return static_cast<ExpirationTypeConst>(LoadU32(r, 0x48));
}
inline TranslateParentNodeInfluenceTypeConst GetTranslateParentInfluenceType(const ControlNull* r) {
  return static_cast<TranslateParentNodeInfluenceTypeConst>(LoadU32(r, 0x4c));
}
inline RotateParentNodeInfluenceTypeConst GetRotateParentInfluenceType(const ControlNull* r) {
  return static_cast<RotateParentNodeInfluenceTypeConst>(LoadU32(r, 0x50));
}
inline ScaleParentNodeInfluenceTypeConst GetScaleParentInfluenceType(const ControlNull* r) {
  return static_cast<ScaleParentNodeInfluenceTypeConst>(LoadU32(r, 0x54));
}
// Weight k of the parent's alpha: alpha = own * (1 - k) + parent * k.
inline float GetAlphaParentInfluenceRate(const ControlNull* r) { return LoadF32(r, 0x58); }
// Weight w of the parent's colour: RGB = own * (1 - w) + parent * w.
inline float GetColorParentInfluenceRate(const ControlNull* r) { return LoadF32(r, 0x5c); }
inline ColorTypeConst GetColorType(const ControlNull* r) {
  return static_cast<ColorTypeConst>(LoadU32(r, 0x248));
}

}  // namespace lm3::res

#endif  // LUMORA_CORE_CONTROL_NULL_RECORD_H
