#include "core/curve.h"

#include <algorithm>
#include <cstring>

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
  // Two keys bracket every such time, whatever the search would say.
  if (count == 2) {
    return {keys, keys + 1};
  }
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

// The seed of a key's own generator: its identity, the address in the
// loaded file (fixed while the file is loaded and different for every key),
// plus the salt; the sum wraps modulo 2^32.
std::uint32_t KeySeed(const void* key, std::uint32_t salt) { return res::AddressOf(key) + salt; }

// varyAt(varied, seed, value) writes the varied value of one key from the
// generator seeded with seed. An empty curve varies the given empty value
// with a generator seeded by the salt alone.
template <typename Key, typename Value, typename VaryAt>
void EvaluateVaried(const Key* keys, std::uint32_t count, Value& out, float t, std::uint32_t salt,
                    const Value& emptyValue, VaryAt varyAt) {
  if (count == 0) {
    varyAt(out, salt, emptyValue);
    return;
  }
  if (IsAtOrBeforeFirstKey(keys, t)) {
    varyAt(out, KeySeed(&keys[0], salt), keys[0].value);
    return;
  }
  if (IsAtOrAfterLastKey(keys, count, t)) {
    varyAt(out, KeySeed(&keys[count - 1], salt), keys[count - 1].value);
    return;
  }
  const Segment<Key> segment = FindSegment(keys, count, t);
  const float u = Reciprocal(segment.right->time - segment.left->time) * (t - segment.left->time);
  Value left, right;
  varyAt(left, KeySeed(segment.left, salt), segment.left->value);
  varyAt(right, KeySeed(segment.right, salt), segment.right->value);
  InterpolateKeys(out, u, left, right, *segment.left, *segment.right);
}

// Where a key's variation takes its fractions from: a generator, one step
// per fraction.
class DrawnUnits {
 public:
  explicit DrawnUnits(XorShiftRandom& generator) : generator_(generator) {}
  double Next() { return DrawRandomUnit(generator_); }

 private:
  XorShiftRandom& generator_;
};

// A curve that does not draw: every fraction gives the same value, so 0
// stands for them all.
struct UndrawnUnits {
  double Next() { return 0.0; }
};

// The three variations, for either source of fractions.
template <typename Units>
float VaryFloat(Units& units, float value, float range) {
  return FloatAroundAt(units.Next(), value, range);
}

template <typename Units>
Vector4 VaryPerComponent(Units& units, const Vector4& value, const Vector4& range) {
  const float x = FloatAroundAt(units.Next(), value.x, range.x);
  const float y = FloatAroundAt(units.Next(), value.y, range.y);
  const float z = FloatAroundAt(units.Next(), value.z, range.z);
  return Vector4(x, y, z, 1.0f);
}

template <typename Units>
Vector4 VaryShared(Units& units, const Vector4& value, const Vector4& range) {
  const float factor = SharedFactorAt(units.Next());
  return Vector4(ApplySharedFactor(value.x, range.x, factor),
                 ApplySharedFactor(value.y, range.y, factor),
                 ApplySharedFactor(value.z, range.z, factor), 1.0f);
}

// vary(units, value) as a varyAt of EvaluateVaried: from the key's own
// generator when the curve draws, without any generator when it does not.
template <typename Curve, typename Value, typename Vary>
void EvaluateCurveVariation(const Curve& curve, Value& out, float t, std::uint32_t salt,
                            const Value& emptyValue, Vary vary) {
  if (curve.drawn) {
    EvaluateVaried(curve.keys, curve.count, out, t, salt, emptyValue,
                   [&vary](Value& varied, std::uint32_t seed, const Value& value) {
                     XorShiftRandom generator;
                     SeedRandom(generator, seed);
                     DrawnUnits units(generator);
                     varied = vary(units, value);
                   });
  } else {
    EvaluateVaried(curve.keys, curve.count, out, t, salt, emptyValue,
                   [&vary](Value& varied, std::uint32_t /*seed*/, const Value& value) {
                     UndrawnUnits units;
                     varied = vary(units, value);
                   });
  }
}

bool IsZeroRange(const Vector4& range) {
  return range.x == 0.0f && range.y == 0.0f && range.z == 0.0f;
}

// The longest curves VaryAlike compares.
constexpr std::uint32_t kComparedKeys = 16;

}  // namespace

const FloatKey* FindFloatKeyAfter(const FloatKey* keys, std::uint32_t count, float t) {
  return FindKeyAfter(keys, count, t);
}

const VectorKey* FindVectorKeyAfter(const VectorKey* keys, std::uint32_t count, float t) {
  return FindKeyAfter(keys, count, t);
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

XorShiftRandom MakeKeyRandom(const void* key, std::uint32_t salt) {
  XorShiftRandom generator;
  SeedRandom(generator, KeySeed(key, salt));
  return generator;
}

float RandomizeFloatKeyValue(XorShiftRandom& generator, float value, float range) {
  DrawnUnits units(generator);
  return VaryFloat(units, value, range);
}

void RandomizeVectorKeyValue(Vector4& out, XorShiftRandom& generator, const Vector4& value,
                             const Vector4& range) {
  DrawnUnits units(generator);
  out = VaryPerComponent(units, value, range);
}

void RandomizeVectorKeyValueShared(Vector4& out, XorShiftRandom& generator, const Vector4& value,
                                   const Vector4& range) {
  DrawnUnits units(generator);
  out = VaryShared(units, value, range);
}

VariedFloatCurve MakeVariedFloatCurve(const FloatKey* keys, std::uint32_t count, float range) {
  return {keys, count, range, range != 0.0f};
}

VariedVectorCurve MakeVariedVectorCurve(const VectorKey* keys, std::uint32_t count,
                                        const Vector4& range, bool shared) {
  return {keys, count, range, shared, shared || !IsZeroRange(range)};
}

float EvaluateVariedCurve(const VariedFloatCurve& curve, float t, std::uint32_t salt) {
  float out;
  EvaluateCurveVariation(curve, out, t, salt, 0.0f, [&curve](auto& units, float value) {
    return VaryFloat(units, value, curve.range);
  });
  return out;
}

void EvaluateVariedCurve(const VariedVectorCurve& curve, Vector4& out, float t,
                         std::uint32_t salt) {
  const Vector4 empty(0.0f, 0.0f, 0.0f, 1.0f);
  if (curve.shared) {
    EvaluateCurveVariation(curve, out, t, salt, empty, [&curve](auto& units, const Vector4& value) {
      return VaryShared(units, value, curve.range);
    });
  } else {
    EvaluateCurveVariation(curve, out, t, salt, empty, [&curve](auto& units, const Vector4& value) {
      return VaryPerComponent(units, value, curve.range);
    });
  }
}

bool VaryAlike(const VariedVectorCurve& a, const VariedVectorCurve& b) {
  if (a.drawn || b.drawn || a.count != b.count || a.count > kComparedKeys) {
    return false;
  }
  return a.count == 0 || std::memcmp(a.keys, b.keys, a.count * sizeof(VectorKey)) == 0;
}

float EvaluateFloatCurve(const FloatKey* keys, std::uint32_t count, float t, std::uint32_t salt,
                         float range) {
  return EvaluateVariedCurve(MakeVariedFloatCurve(keys, count, range), t, salt);
}

void EvaluateVectorCurve(const VectorKey* keys, std::uint32_t count, Vector4& out, float t,
                         std::uint32_t salt, const Vector4& range) {
  EvaluateVariedCurve(MakeVariedVectorCurve(keys, count, range, false), out, t, salt);
}

void EvaluateVectorCurveUniform(const VectorKey* keys, std::uint32_t count, Vector4& out, float t,
                                std::uint32_t salt, const Vector4& range) {
  EvaluateVariedCurve(MakeVariedVectorCurve(keys, count, range, true), out, t, salt);
}

}  // namespace lm3
