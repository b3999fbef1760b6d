#ifndef LUMORA_CORE_ALPHA_CURVE_H
#define LUMORA_CORE_ALPHA_CURVE_H

#include <cstdint>

#include "core/curve.h"
#include "core/emitter_blocks.h"
#include "core/emitter_common_record.h"
#include "core/scalar_math.h"

namespace lm3 {

// The alpha curve of an alpha group with its random offset within
// AlphaRange, read once for many evaluations.
inline VariedFloatCurve ReadAlphaCurve(const res::AlphaGroup* group) {
  return MakeVariedFloatCurve(res::GetAlphaCurve(group), res::GetAlphaRange(group));
}

// Its value at t with the salt, clamped to [0, 1].
inline float EvaluateAlphaCurve(const VariedFloatCurve& curve, float t, std::uint32_t salt) {
  return ClampFloat(EvaluateVariedCurve(curve, t, salt), 0.0f, 1.0f);
}

inline void EvaluateAlphaCurve(const res::AlphaGroup* group, float& out, float t,
                               std::uint32_t salt) {
  out = EvaluateAlphaCurve(ReadAlphaCurve(group), t, salt);
}

// The same for a record with an alpha group (a ControlNull record, for one).
template <typename Record>
inline auto EvaluateAlphaCurve(const Record* record, float& out, float t, std::uint32_t salt)
    -> decltype(EvaluateAlphaCurve(res::GetAlphaGroup(record), out, t, salt)) {
  EvaluateAlphaCurve(res::GetAlphaGroup(record), out, t, salt);
}

}  // namespace lm3

#endif  // LUMORA_CORE_ALPHA_CURVE_H
