#ifndef LUMORA_SIM_TRANSFORM_CHANNELS_H
#define LUMORA_SIM_TRANSFORM_CHANNELS_H

// What the initialisation and the per-frame animation of a primitive's
// translate, rotate and scale channels share: reading a channel's type,
// evaluating a channel curve, and the curve salt of a primitive.

#include <cstdint>

#include "core/curve.h"
#include "core/emitter_common_record.h"
#include "core/vector.h"

namespace lm3 {

// The four behaviours every channel type field selects.
enum class ChannelType : std::uint32_t {
  Constant = 0,
  NewtonDynamics = 1,
  CurveValue = 2,
  CurveSpeed = 3,
};

// A stored type value beyond the four is taken as Constant, so that a stray
// value leaves its own channel alone and never selects another channel's
// behaviour.
inline ChannelType ToChannelType(std::uint32_t stored) {
  return stored <= 3u ? static_cast<ChannelType>(stored) : ChannelType::Constant;
}

// The curve's value at t with the random key variation of the salt and the
// range; its result, w 1, replaces all four components.
inline Vector3 EvaluateChannelCurve(const res::Curve* curve, const Vector3* range, float t,
                                    std::uint32_t salt) {
  Vector4 value;
  EvaluateValueWithCurve(curve, value, t, salt, Vector4(range->x, range->y, range->z, range->w));
  return Vector3(value.x, value.y, value.z, value.w);
}

// The curve salt of a primitive: its record's address, fixed while the slot
// is in use and the same for initialisation and every update.
template <typename Primitive>
inline std::uint32_t GetPrimitiveSalt(const Primitive& primitive) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&primitive));
}

// Whether the scale channel copies x to y and z. The Stripe record has no
// such flag.
template <typename Record>
inline bool IsScaleUniformHonoured(const Record* record) {
  return res::IsScaleUniform(record);
}
inline bool IsScaleUniformHonoured(const res::Stripe*) { return false; }

// Negative and NaN components of a scale become 0, w 1.
inline void ClampScale(Vector3& scale) { ClampVector3NonNegative(scale); }

// A uniform scale value: x made non-negative and copied to y and z; w as it
// was.
inline void MakeUniformScale(Vector3& scale) {
  scale.x = MaxFloat(scale.x, 0.0f);
  scale.y = scale.x;
  scale.z = scale.x;
}

// A scale value read from a curve: uniform when the record asks for it,
// otherwise clamped axis by axis.
inline void SettleCurveScale(Vector3& scale, bool uniform) {
  if (uniform) {
    MakeUniformScale(scale);
  } else {
    ClampScale(scale);
  }
}

}  // namespace lm3

#endif  // LUMORA_SIM_TRANSFORM_CHANNELS_H
