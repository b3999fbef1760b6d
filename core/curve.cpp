#include "core/curve.h"

#include <algorithm>

#include "core/interpolation_bases.h"
#include "core/relocated_pointer.h"

namespace lm3 {
namespace {

template <typename Key>
const Key* FindKeyAfter(const Key* keys, std::uint32_t count, float t) {
  return std::upper_bound(keys, keys + count, t,
                          [](float time, const Key& key) { return time < key.time; });
}

template <typename Key>
struct Segment {
  const Key* left;
  const Key* right;
};

// The bracketing keys of a time strictly inside a curve of two or more keys.
// For sorted keys the search already lands on the second to the last key;
// the clamp keeps a file with unsorted or NaN key times from moving the
// segment off its keys.
template <typename Key>
Segment<Key> FindSegment(const Key* keys, std::uint32_t count, float t) {
  const Key* right = std::clamp(FindKeyAfter(keys, count, t), keys + 1, keys + count - 1);
  return {right - 1, right};
}

// "At or before the first key" also takes a NaN time, which would otherwise
// fall through every comparison and read past the keys.
template <typename Key>
bool IsAtOrBeforeFirstKey(const Key* keys, float t) {
  return !(t > keys[0].time);
}

template <typename Key>
bool IsAtOrAfterLastKey(const Key* keys, std::uint32_t count, float t) {
  return t >= keys[count - 1].time;
}

void InterpolateKeys(float& out, float u, float left, float right, const FloatKey& leftKey,
                     const FloatKey& rightKey) {
  InterpolateFloatKey(out, u, left, right, leftKey, rightKey);
}

void InterpolateKeys(Vector4& out, float u, const Vector4& left, const Vector4& right,
                     const VectorKey& leftKey, const VectorKey& rightKey) {
  InterpolateVectorKey(out, u, left, right, leftKey, rightKey);
  out.w = 1.0f;
}

// The stored curve; empty curves are handled by the callers.
template <typename Key, typename Value>
void EvaluatePlain(const Key* keys, std::uint32_t count, Value& out, float t) {
  if (IsAtOrBeforeFirstKey(keys, t)) {
    out = keys[0].value;
    return;
  }
  if (IsAtOrAfterLastKey(keys, count, t)) {
    out = keys[count - 1].value;
    return;
  }
  const Segment<Key> segment = FindSegment(keys, count, t);
  const float u = (t - segment.left->time) / (segment.right->time - segment.left->time);
  InterpolateKeys(out, u, segment.left->value, segment.right->value, *segment.left, *segment.right);
}

// vary(out, generator, value) writes the varied value of one key. An empty
// curve varies the given empty value with a generator seeded by the salt
// alone.
template <typename Key, typename Value, typename Vary>
void EvaluateRandomized(const Key* keys, std::uint32_t count, Value& out, float t,
                        std::uint32_t salt, const Value& emptyValue, Vary vary) {
  const auto varyKey = [salt, &vary](Value& varied, const Key& key) {
    XorShiftRandom generator = MakeKeyRandom(&key, salt);
    vary(varied, generator, key.value);
  };
  if (count == 0) {
    XorShiftRandom generator;
    SeedRandom(generator, salt);
    vary(out, generator, emptyValue);
    return;
  }
  if (IsAtOrBeforeFirstKey(keys, t)) {
    varyKey(out, keys[0]);
    return;
  }
  if (IsAtOrAfterLastKey(keys, count, t)) {
    varyKey(out, keys[count - 1]);
    return;
  }
  const Segment<Key> segment = FindSegment(keys, count, t);
  const float u = Reciprocal(segment.right->time - segment.left->time) * (t - segment.left->time);
  Value left, right;
  varyKey(left, *segment.left);
  varyKey(right, *segment.right);
  InterpolateKeys(out, u, left, right, *segment.left, *segment.right);
}

}  // namespace

const FloatKey* FindFloatKeyAfter(const FloatKey* keys, std::uint32_t count, float t) {
  return FindKeyAfter(keys, count, t);
}

const VectorKey* FindVectorKeyAfter(const VectorKey* keys, std::uint32_t count, float t) {
  return FindKeyAfter(keys, count, t);
}

void InterpolateKeyComponent(float& out, float u, float left, float right,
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

void InterpolateFloatKey(float& out, float u, float left, float right, const FloatKey& leftKey,
                         const FloatKey& rightKey) {
  InterpolateKeyComponent(out, u, left, right, leftKey.interpolation, rightKey.interpolation);
}

void InterpolateVectorKey(Vector4& out, float u, const Vector4& left, const Vector4& right,
                          const VectorKey& leftKey, const VectorKey& rightKey) {
  InterpolateKeyComponent(out.x, u, left.x, right.x, leftKey.x, rightKey.x);
  InterpolateKeyComponent(out.y, u, left.y, right.y, leftKey.y, rightKey.y);
  InterpolateKeyComponent(out.z, u, left.z, right.z, leftKey.z, rightKey.z);
}

float EvaluateFloatCurveAt(const FloatKey* keys, std::uint32_t count, float t) {
  float out = 0.0f;
  if (count != 0) {
    EvaluatePlain(keys, count, out, t);
  }
  return out;
}

void EvaluateVectorCurveAt(const VectorKey* keys, std::uint32_t count, Vector4& out, float t) {
  if (count == 0) {
    out = Vector4(0.0f, 0.0f, 0.0f, 1.0f);
    return;
  }
  EvaluatePlain(keys, count, out, t);
}

// A key's identity is its address in the loaded file: fixed while the file
// is loaded and different for every key. The sum wraps modulo 2^32.
XorShiftRandom MakeKeyRandom(const void* key, std::uint32_t salt) {
  XorShiftRandom generator;
  SeedRandom(generator, res::AddressOf(key) + salt);
  return generator;
}

float RandomizeFloatKeyValue(XorShiftRandom& generator, float value, float range) {
  return RandomFloatAround(generator, value, range);
}

void RandomizeVectorKeyValue(Vector4& out, XorShiftRandom& generator, const Vector4& value,
                             const Vector4& range) {
  Vector3 varied;
  RandomVector3Around(varied, generator, Vector3(value.x, value.y, value.z),
                      Vector3(range.x, range.y, range.z));
  out = Vector4(varied.x, varied.y, varied.z, 1.0f);
}

void RandomizeVectorKeyValueShared(Vector4& out, XorShiftRandom& generator, const Vector4& value,
                                   const Vector4& range) {
  const float factor = RandomSharedFactor(generator);
  out = Vector4(ApplySharedFactor(value.x, range.x, factor),
                ApplySharedFactor(value.y, range.y, factor),
                ApplySharedFactor(value.z, range.z, factor), 1.0f);
}

float EvaluateFloatCurve(const FloatKey* keys, std::uint32_t count, float t, std::uint32_t salt,
                         float range) {
  float out;
  EvaluateRandomized(keys, count, out, t, salt, 0.0f,
                     [range](float& varied, XorShiftRandom& generator, float value) {
                       varied = RandomizeFloatKeyValue(generator, value, range);
                     });
  return out;
}

void EvaluateVectorCurve(const VectorKey* keys, std::uint32_t count, Vector4& out, float t,
                         std::uint32_t salt, const Vector4& range) {
  EvaluateRandomized(keys, count, out, t, salt, Vector4(0.0f, 0.0f, 0.0f, 1.0f),
                     [&range](Vector4& varied, XorShiftRandom& generator, const Vector4& value) {
                       RandomizeVectorKeyValue(varied, generator, value, range);
                     });
}

void EvaluateVectorCurveUniform(const VectorKey* keys, std::uint32_t count, Vector4& out, float t,
                                std::uint32_t salt, const Vector4& range) {
  EvaluateRandomized(keys, count, out, t, salt, Vector4(0.0f, 0.0f, 0.0f, 1.0f),
                     [&range](Vector4& varied, XorShiftRandom& generator, const Vector4& value) {
                       RandomizeVectorKeyValueShared(varied, generator, value, range);
                     });
}

}  // namespace lm3
