#ifndef LUMORA_CORE_CURVE_H
#define LUMORA_CORE_CURVE_H

#include <cstdint>

#include "core/enumerations.h"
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
void InterpolateKeyComponent(float& out, float u, float left, float right,
                             const KeyInterpolation& leftInterpolation,
                             const KeyInterpolation& rightInterpolation);
void InterpolateFloatKey(float& out, float u, float left, float right, const FloatKey& leftKey,
                         const FloatKey& rightKey);
// x, y and z, each with its own interpolations; out.w is not written.
void InterpolateVectorKey(Vector4& out, float u, const Vector4& left, const Vector4& right,
                          const VectorKey& leftKey, const VectorKey& rightKey);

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
inline void EvaluateVectorCurveUniform(const res::Curve* curve, Vector4& out, float t,
                                       std::uint32_t salt, const Vector4& range) {
  EvaluateVectorCurveUniform(res::GetCurveKeys<VectorKey>(curve), res::GetCurveKeyCount(curve), out,
                             t, salt, range);
}

}  // namespace lm3

#endif  // LUMORA_CORE_CURVE_H
