#ifndef LUMORA_CORE_CURVE_H
#define LUMORA_CORE_CURVE_H

#include <cstdint>

#include "core/enumerations.h"
#include "core/interpolation_bases.h"
#include "core/record_encodings.h"
#include "core/vector.h"
#include "core/xorshift_random.h"

namespace lm3 {

// The keys of the effect file's keyframe curves, read in place. Keys are
// contiguous and sorted by ascending time; a segment between two keys is
// shaped by the interpolation of its left key.

// Spline and BreakSpline: a is the tangent used when the key starts a
// segment, b the one used when it ends one. Bezier: a is the control value
// used when the key ends a segment, b the one used when it starts one.
struct KeyInterpolation {
  KeyframeTypeConst kind;
  float a;
  float b;
};

struct FloatKey {
  KeyInterpolation interpolation;
  float value;
  float time;
};

// Each of x, y, z has its own interpolation; w takes no part in it.
struct VectorKey {
  KeyInterpolation x;
  KeyInterpolation y;
  KeyInterpolation z;
  Vector4 value;
  float time;
};

static_assert(sizeof(KeyInterpolation) == 12, "effect-file key layout");
static_assert(sizeof(FloatKey) == 20, "effect-file key layout");
static_assert(sizeof(VectorKey) == 56, "effect-file key layout");

inline float GetKeyValue(const FloatKey& key) { return key.value; }
inline const Vector4& GetKeyValue(const VectorKey& key) { return key.value; }

inline const FloatKey* GetFloatKeysEnd(const FloatKey* keys, std::uint32_t count) {
  return keys + count;
}
inline const VectorKey* GetVectorKeysEnd(const VectorKey* keys, std::uint32_t count) {
  return keys + count;
}

// The first key whose time is greater than t, or the end of the keys.
const FloatKey* FindFloatKeyAfter(const FloatKey* keys, std::uint32_t count, float t);
const VectorKey* FindVectorKeyAfter(const VectorKey* keys, std::uint32_t count, float t);

// One component at position u of a segment from left to right, by the left
// key's kind: Constant holds left until u reaches 1, Linear, Spline and
// BreakSpline (Hermite with left.a and right.b), Bezier (controls left.b and
// right.a); any other kind gives 0.
inline void InterpolateKeyComponent(float& out, float u, float left, float right,
                                    const KeyInterpolation& leftInterpolation,
                                    const KeyInterpolation& rightInterpolation) {
  switch (leftInterpolation.kind) {
    case KeyframeTypeConst_Constant:
      out = u - 1.0f >= 0.0f ? right : left;
      return;
    case KeyframeTypeConst_Linear:
      out = Lerp(u, left, right);
      return;
    case KeyframeTypeConst_Spline:
    case KeyframeTypeConst_BreakSpline:
      out = Hermite(u, left, right, leftInterpolation.a, rightInterpolation.b);
      return;
    case KeyframeTypeConst_Bezier:
      out = Bezier(u, left, leftInterpolation.b, rightInterpolation.a, right);
      return;
  }
  out = 0.0f;
}
inline void InterpolateFloatKey(float& out, float u, float left, float right,
                                const FloatKey& leftKey, const FloatKey& rightKey) {
  InterpolateKeyComponent(out, u, left, right, leftKey.interpolation, rightKey.interpolation);
}
// x, y and z, each with its own interpolations; out.w is not written.
inline void InterpolateVectorKey(Vector4& out, float u, const Vector4& left, const Vector4& right,
                                 const VectorKey& leftKey, const VectorKey& rightKey) {
  InterpolateKeyComponent(out.x, u, left.x, right.x, leftKey.x, rightKey.x);
  InterpolateKeyComponent(out.y, u, left.y, right.y, leftKey.y, rightKey.y);
  InterpolateKeyComponent(out.z, u, left.z, right.z, leftKey.z, rightKey.z);
}

// The curve as stored. Before the first key its value, after the last key
// the last value (a vector key's four stored components), in between the
// interpolation with w = 1. An empty curve gives 0, or (0, 0, 0, 1).
float EvaluateFloatCurveAt(const FloatKey* keys, std::uint32_t count, float t);
void EvaluateVectorCurveAt(const VectorKey* keys, std::uint32_t count, Vector4& out, float t);

// Randomised evaluation: every key's value is varied by an offset drawn from
// a generator of its own, seeded with the key's identity plus the salt. The
// salt identifies the evaluating primitive or instance, so its offsets stay
// the same for its whole life; no node generator is touched.
XorShiftRandom MakeKeyRandom(const void* key, std::uint32_t salt);

// The variations of one key's value.
float RandomizeFloatKeyValue(XorShiftRandom& generator, float value, float range);
// x, y, z drawn in that order; w = 1.
void RandomizeVectorKeyValue(Vector4& out, XorShiftRandom& generator, const Vector4& value,
                             const Vector4& range);
// One shared factor for x, y and z; w = 1.
void RandomizeVectorKeyValueShared(Vector4& out, XorShiftRandom& generator, const Vector4& value,
                                   const Vector4& range);

// A randomised curve read once for the evaluations of many instances: its
// keys and the range of their variation.
//
// With a zero range the variation draws nothing that matters: a drawn
// fraction only ever multiplies the zero-wide (or NaN) span between the
// bounds, so every fraction gives the same value and the varied keys are the
// same for every salt. A curve of at most kKeptVariedKeys keys can then keep
// those values once (KeepVariedValues) for all the evaluations that follow,
// which seed no generator. The shared form is never kept: its factor's sign
// survives the product with a zero range and shows on a key value of -0.0.
constexpr std::uint32_t kKeptVariedKeys = 8;

struct VariedFloatCurve {
  const FloatKey* keys;
  std::uint32_t count;
  float range;
  bool kept;
  // With kept: each key's varied value, or that of an empty curve at 0.
  float keptValues[kKeptVariedKeys];
};

// Per-component variation, or one shared factor per key for x, y and z.
struct VariedVectorCurve {
  const VectorKey* keys;
  std::uint32_t count;
  Vector4 range;
  bool shared;
  bool kept;
  Vector4 keptValues[kKeptVariedKeys];
};

VariedFloatCurve MakeVariedFloatCurve(const FloatKey* keys, std::uint32_t count, float range);
VariedVectorCurve MakeVariedVectorCurve(const VectorKey* keys, std::uint32_t count,
                                        const Vector4& range, bool shared);

// Keeps the varied key values where the variation allows; any other curve
// stays as it is.
void KeepVariedValues(VariedFloatCurve& curve);
void KeepVariedValues(VariedVectorCurve& curve);

float EvaluateVariedCurve(const VariedFloatCurve& curve, float t, std::uint32_t salt);
// The result has w = 1.
void EvaluateVariedCurve(const VariedVectorCurve& curve, Vector4& out, float t, std::uint32_t salt);

// Whether two curves give the same value at every time for every salt: both
// keep their varied values and their keys are the same bytes.
bool VaryAlike(const VariedVectorCurve& a, const VariedVectorCurve& b);

float EvaluateFloatCurve(const FloatKey* keys, std::uint32_t count, float t, std::uint32_t salt,
                         float range);
// Per-component variation; the result has w = 1.
void EvaluateVectorCurve(const VectorKey* keys, std::uint32_t count, Vector4& out, float t,
                         std::uint32_t salt, const Vector4& range);
// The colour callers' name for the same evaluation.
inline void EvaluateValueWithCurve(const VectorKey* keys, std::uint32_t count, Vector4& out,
                                   float t, std::uint32_t salt, const Vector4& range) {
  EvaluateVectorCurve(keys, count, out, t, salt, range);
}
// One shared factor per key for all components; the result has w = 1.
void EvaluateVectorCurveUniform(const VectorKey* keys, std::uint32_t count, Vector4& out, float t,
                                std::uint32_t salt, const Vector4& range);

// The same evaluations of a curve member of a relocated record: its key
// count and keys (float keys or vector keys, as the field says).
inline float EvaluateFloatCurveAt(const res::Curve* curve, float t) {
  return EvaluateFloatCurveAt(res::GetCurveKeys<FloatKey>(curve), res::GetCurveKeyCount(curve), t);
}
inline void EvaluateVectorCurveAt(const res::Curve* curve, Vector4& out, float t) {
  EvaluateVectorCurveAt(res::GetCurveKeys<VectorKey>(curve), res::GetCurveKeyCount(curve), out, t);
}
inline float EvaluateFloatCurve(const res::Curve* curve, float t, std::uint32_t salt, float range) {
  return EvaluateFloatCurve(res::GetCurveKeys<FloatKey>(curve), res::GetCurveKeyCount(curve), t,
                            salt, range);
}
inline void EvaluateVectorCurve(const res::Curve* curve, Vector4& out, float t, std::uint32_t salt,
                                const Vector4& range) {
  EvaluateVectorCurve(res::GetCurveKeys<VectorKey>(curve), res::GetCurveKeyCount(curve), out, t,
                      salt, range);
}
inline void EvaluateValueWithCurve(const res::Curve* curve, Vector4& out, float t,
                                   std::uint32_t salt, const Vector4& range) {
  EvaluateVectorCurve(curve, out, t, salt, range);
}
inline VariedFloatCurve MakeVariedFloatCurve(const res::Curve* curve, float range) {
  return MakeVariedFloatCurve(res::GetCurveKeys<FloatKey>(curve), res::GetCurveKeyCount(curve),
                              range);
}
inline VariedVectorCurve MakeVariedVectorCurve(const res::Curve* curve, const Vector4& range,
                                               bool shared) {
  return MakeVariedVectorCurve(res::GetCurveKeys<VectorKey>(curve), res::GetCurveKeyCount(curve),
                               range, shared);
}
inline void EvaluateVectorCurveUniform(const res::Curve* curve, Vector4& out, float t,
                                       std::uint32_t salt, const Vector4& range) {
  EvaluateVectorCurveUniform(res::GetCurveKeys<VectorKey>(curve), res::GetCurveKeyCount(curve), out,
                             t, salt, range);
}

}  // namespace lm3

#endif  // LUMORA_CORE_CURVE_H
