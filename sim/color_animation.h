#ifndef LUMORA_SIM_COLOR_ANIMATION_H
#define LUMORA_SIM_COLOR_ANIMATION_H

// The alpha and colours of a primitive: drawn at initialisation by the
// record's alpha and colour types, and kept in line with them in every
// update. A constant alpha is stored as drawn and clamped only where it is
// copied into a colour; a curve alpha and curve colours are re-read at the
// primitive's life progress with its salt. The per-frame step draws nothing
// from any generator.

#include <cstdint>

#include "core/alpha_curve.h"
#include "core/curve.h"
#include "core/emitter_blocks.h"
#include "core/emitter_common_record.h"
#include "core/enumerations.h"
#include "core/model_record.h"
#include "core/particle_record.h"
#include "core/quad_record.h"
#include "core/scalar_math.h"
#include "core/simd_lanes.h"
#include "core/simple_particle_record.h"
#include "core/stripe_record.h"
#include "core/vector.h"
#include "core/xorshift_random.h"

namespace lm3 {

// Which of alpha and colour follow a curve. A type value other than Curve
// is Constant, so a stray value never selects the other part's behaviour.
struct ColorChannels {
  bool AlphaCurve;
  bool ColorCurve;
};

template <typename Record>
ColorChannels GetColorChannels(const Record* record) {
  ColorChannels channels;
  channels.AlphaCurve = res::GetAlphaType(record) == BlendAlphaTypeConst_Curve;
  channels.ColorCurve = res::GetColorType(record) == ColorTypeConst_Curve;
  return channels;
}

// The starting alpha: Constant draws around Alpha and is not clamped; Curve
// draws around the curve's value at 0 (no key variation) and is clamped to
// [0, 1].
template <typename Record>
float InitPrimitiveAlpha(const Record* record, const ColorChannels& channels,
                         XorShiftRandom& generator) {
  if (!channels.AlphaCurve) {
    return RandomFloatAround(generator, res::GetAlpha(record), res::GetAlphaRange(record));
  }
  const float start = EvaluateFloatCurveAt(res::GetAlphaCurve(record), 0.0f);
  return ClampFloat(RandomFloatAround(generator, start, res::GetAlphaRange(record)), 0.0f, 1.0f);
}

// A constant colour: r, g, b drawn one after the other (or from one shared
// factor), w the alpha, all four clamped to [0, 1].
void InitRandomColor(Vector4& out, XorShiftRandom& generator, const res::ColorBlock* color,
                     float alpha);

// Colour w = alpha clamped to [0, 1]; r, g, b untouched.
void SetColorAlphaClamped(Vector4& color, float alpha);

// A colour of ColorType Curve at initialisation: only its alpha is set; the
// colour step of the same update writes r, g and b.
inline void SetColorAlpha(Vector4& color, float alpha) { color.w = alpha; }

// A colour block's curve with its range, varied per component or by one
// shared factor per key as the block says, read once for many evaluations.
inline VariedVectorCurve ReadColorCurve(const res::ColorBlock* color) {
  return MakeVariedVectorCurve(res::GetColorCurve(color), *res::GetColorRange(color),
                               res::IsColorRandomShared(color));
}

// The colour curve at t with the salt's key variation: r, g, b clamped to
// [0, 1], w the alpha clamped (the curve's own fourth component is not
// used).
inline void EvaluateColorCurveClamped(Vector4& out, const VariedVectorCurve& curve, float t,
                                      std::uint32_t salt, float alpha) {
  Vector4 value;
  EvaluateVariedCurve(curve, value, t, salt);
  ClampFloat(FloatQuad(value.x, value.y, value.z, alpha), FloatQuad(0.0f), FloatQuad(1.0f))
      .StoreTo(out);
}
inline void EvaluateColorCurveClamped(Vector4& out, const res::ColorBlock* color, float t,
                                      std::uint32_t salt, float alpha) {
  EvaluateColorCurveClamped(out, ReadColorCurve(color), t, salt, alpha);
}

// One colour at initialisation, by the colour type.
inline void InitPrimitiveColor(Vector4& out, const ColorChannels& channels,
                               XorShiftRandom& generator, const res::ColorBlock* color,
                               float alpha) {
  if (channels.ColorCurve) {
    SetColorAlpha(out, alpha);
  } else {
    InitRandomColor(out, generator, color, alpha);
  }
}

// Alpha = the alpha curve at t with the salt, clamped to [0, 1].
template <typename Record>
void UpdateAlphaCurve(const Record* record, float& alpha, float t, std::uint32_t salt) {
  EvaluateAlphaCurve(record, alpha, t, salt);
}

// One colour in the per-frame step, after the alpha; curve is the colour's
// curve as read for the range (or its block).
template <typename Curve>
void UpdateOneColor(Vector4& color, const ColorChannels& channels, const Curve& curve, float t,
                    std::uint32_t salt, float alpha) {
  if (channels.ColorCurve) {
    EvaluateColorCurveClamped(color, curve, t, salt, alpha);
  } else {
    SetColorAlphaClamped(color, alpha);
  }
}

// The colour step of the kinds with one Color (Particle, Model,
// SimpleParticle).
template <typename Primitive, typename Record>
void UpdateSingleColorPrimitive(Primitive& primitive, const Record* record,
                                const ColorChannels& channels, float t, std::uint32_t salt) {
  if (channels.AlphaCurve) {
    UpdateAlphaCurve(record, primitive.Alpha, t, salt);
  }
  UpdateOneColor(primitive.Color, channels, res::GetColorBlock(record), t, salt, primitive.Alpha);
}

}  // namespace lm3

#endif  // LUMORA_SIM_COLOR_ANIMATION_H
