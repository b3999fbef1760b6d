#include "core/curve.h"

#include <algorithm>
#include <cstring>

#include "core/relocated_pointer.h"
#include "core/simd_lanes.h"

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

bool IsLinearKey(const VectorKey& key) {
  return key.x.kind == KeyframeTypeConst_Linear && key.y.kind == KeyframeTypeConst_Linear &&
         key.z.kind == KeyframeTypeConst_Linear;
}

// A segment that is linear in x, y and z is interpolated in the lanes of one
// register: the same Lerp, component by component.
void InterpolateKeys(Vector4& out, float u, const Vector4& left, const Vector4& right,
                     const VectorKey& leftKey, const VectorKey& rightKey) {
  if (IsLinearKey(leftKey)) {
    Lerp(FloatQuad(u), FloatQuad(left), FloatQuad(right)).StoreTo(out);
  } else {
    InterpolateVectorKey(out, u, left, right, leftKey, rightKey);
  }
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

// The randomised evaluation of a curve of at least one key, or of an empty
// one. variation.One(varied, key) writes the varied value of one key,
// variation.Both(left, right, leftKey, rightKey) those of a segment's two
// keys and variation.Empty(varied) that of an empty curve.
template <typename Key, typename Value, typename Variation>
void EvaluateVaried(const Key* keys, std::uint32_t count, Value& out, float t,
                    const Variation& variation) {
  if (count == 0) {
    variation.Empty(out);
    return;
  }
  if (IsAtOrBeforeFirstKey(keys, t)) {
    variation.One(out, &keys[0]);
    return;
  }
  if (IsAtOrAfterLastKey(keys, count, t)) {
    variation.One(out, &keys[count - 1]);
    return;
  }
  const Segment<Key> segment = FindSegment(keys, count, t);
  const float u = Reciprocal(segment.right->time - segment.left->time) * (t - segment.left->time);
  Value left, right;
  variation.Both(left, right, segment.left, segment.right);
  InterpolateKeys(out, u, left, right, *segment.left, *segment.right);
}

// The x, y and z of a vector value as the variations read and write them:
// floats for one key, pairs for a segment's two.
template <typename Float>
struct Components {
  Float x;
  Float y;
  Float z;
};

// Key values as the variations take them, for one key or two side by side.
float Varying(float value) { return value; }
Components<float> Varying(const Vector4& value) { return {value.x, value.y, value.z}; }
FloatPair Varying(float first, float second) { return FloatPair(first, second); }
Components<FloatPair> Varying(const Vector4& first, const Vector4& second) {
  const __m128 xy = _mm_unpacklo_ps(FloatQuad(first).lanes, FloatQuad(second).lanes);
  const __m128 zw = _mm_unpackhi_ps(FloatQuad(first).lanes, FloatQuad(second).lanes);
  return {FloatPair(xy), FloatPair(_mm_movehl_ps(xy, xy)), FloatPair(zw)};
}

// Varied values back as key values; a vector gets w = 1.
void Store(float& out, float varied) { out = varied; }
void Store(Vector4& out, const Components<float>& varied) {
  out = Vector4(varied.x, varied.y, varied.z, 1.0f);
}
void Store(float& first, float& second, const FloatPair& varied) {
  first = varied.First();
  second = varied.Second();
}
void Store(Vector4& first, Vector4& second, const Components<FloatPair>& varied) {
  const __m128 xy = _mm_unpacklo_ps(varied.x.lanes, varied.y.lanes);
  const __m128 zw = _mm_unpacklo_ps(varied.z.lanes, _mm_set1_ps(1.0f));
  FloatQuad(_mm_movelh_ps(xy, zw)).StoreTo(first);
  FloatQuad(_mm_movehl_ps(zw, xy)).StoreTo(second);
}

// Where a variation takes its fractions from. A generator handed in, one
// step per fraction.
class DrawnUnits {
 public:
  explicit DrawnUnits(XorShiftRandom& generator) : generator_(generator) {}
  double Next() { return DrawRandomUnit(generator_); }

 private:
  XorShiftRandom& generator_;
};

// The own generators of one key (std::uint32_t words) or of two
// (WordPair), seeded from their seeds and stepped once per fraction.
template <typename Word>
class KeyGenerators {
 public:
  explicit KeyGenerators(const Word& seed) { SeedStateWords(x_, y_, z_, w_, seed); }
  auto Next() {
    StepStateWords(x_, y_, z_, w_);
    return UnitOfWord(w_);
  }

 private:
  Word x_, y_, z_, w_;
};

// A curve that does not draw: every fraction gives the same value, so 0
// stands for them all.
struct UndrawnUnits {
  double Next() { return 0.0; }
};

// The three variations, for one key or two, from any source of fractions.
template <typename Units, typename Float>
Float VaryFloat(Units& units, const Float& value, float range) {
  return FloatAroundAt(units.Next(), value, Float(range));
}

template <typename Units, typename Float>
Components<Float> VaryPerComponent(Units& units, const Components<Float>& value,
                                   const Vector4& range) {
  const Float x = FloatAroundAt(units.Next(), value.x, Float(range.x));
  const Float y = FloatAroundAt(units.Next(), value.y, Float(range.y));
  const Float z = FloatAroundAt(units.Next(), value.z, Float(range.z));
  return {x, y, z};
}

template <typename Units, typename Float>
Components<Float> VaryShared(Units& units, const Components<Float>& value, const Vector4& range) {
  const Float factor = SharedFactorAt(units.Next());
  return {ApplySharedFactor(value.x, Float(range.x), factor),
          ApplySharedFactor(value.y, Float(range.y), factor),
          ApplySharedFactor(value.z, Float(range.z), factor)};
}

// vary(units, value) from the keys' own generators, seeded with the salt; a
// segment's two keys have theirs stepped side by side.
template <typename Value, typename Vary>
class DrawnVariation {
 public:
  DrawnVariation(std::uint32_t salt, const Value& emptyValue, const Vary& vary)
      : salt_(salt), emptyValue_(emptyValue), vary_(vary) {}

  template <typename Key>
  void One(Value& out, const Key* key) const {
    KeyGenerators<std::uint32_t> units(KeySeed(key, salt_));
    Store(out, vary_(units, Varying(key->value)));
  }
  template <typename Key>
  void Both(Value& left, Value& right, const Key* leftKey, const Key* rightKey) const {
    KeyGenerators<WordPair> units(WordPair(KeySeed(leftKey, salt_), KeySeed(rightKey, salt_)));
    Store(left, right, vary_(units, Varying(leftKey->value, rightKey->value)));
  }
  void Empty(Value& out) const {
    KeyGenerators<std::uint32_t> units(salt_);
    Store(out, vary_(units, Varying(emptyValue_)));
  }

 private:
  std::uint32_t salt_;
  const Value& emptyValue_;
  const Vary& vary_;
};

// The varied values kept by a curve that does not draw: that of each key,
// or of the empty curve at 0.
template <typename Value, typename Key>
class KeptVariation {
 public:
  KeptVariation(const Key* keys, const Value* kept) : keys_(keys), kept_(kept) {}

  void One(Value& out, const Key* key) const { out = kept_[key - keys_]; }
  void Both(Value& left, Value& right, const Key* leftKey, const Key* rightKey) const {
    One(left, leftKey);
    One(right, rightKey);
  }
  void Empty(Value& out) const { out = kept_[0]; }

 private:
  const Key* keys_;
  const Value* kept_;
};

// Evaluates from the kept values where the curve keeps them, from the
// keys' generators otherwise.
template <typename Curve, typename Value, typename Vary>
void EvaluateCurveVariation(const Curve& curve, Value& out, float t, std::uint32_t salt,
                            const Value& emptyValue, const Vary& vary) {
  if (curve.kept) {
    EvaluateVaried(curve.keys, curve.count, out, t, KeptVariation(curve.keys, curve.keptValues));
  } else {
    EvaluateVaried(curve.keys, curve.count, out, t,
                   DrawnVariation<Value, Vary>(salt, emptyValue, vary));
  }
}

// The kept values of a curve of at most kKeptVariedKeys keys whose
// variation draws nothing, varied without any generator.
template <typename Curve, typename Value, typename Vary>
void KeepCurveVariation(Curve& curve, const Value& emptyValue, const Vary& vary) {
  if (curve.count > kKeptVariedKeys) {
    return;
  }
  const auto keep = [&vary](Value& kept, const Value& value) {
    UndrawnUnits units;
    Store(kept, vary(units, Varying(value)));
  };
  if (curve.count == 0) {
    keep(curve.keptValues[0], emptyValue);
  }
  for (std::uint32_t i = 0; i < curve.count; ++i) {
    keep(curve.keptValues[i], curve.keys[i].value);
  }
  curve.kept = true;
}

bool IsZeroRange(const Vector4& range) {
  return range.x == 0.0f && range.y == 0.0f && range.z == 0.0f;
}

// The variations of the two curve families, as EvaluateCurveVariation and
// KeepCurveVariation take them.
auto FloatVariation(const VariedFloatCurve& curve) {
  return [&curve](auto& units, const auto& value) { return VaryFloat(units, value, curve.range); };
}
auto PerComponentVariation(const VariedVectorCurve& curve) {
  return [&curve](auto& units, const auto& value) {
    return VaryPerComponent(units, value, curve.range);
  };
}
auto SharedVariation(const VariedVectorCurve& curve) {
  return [&curve](auto& units, const auto& value) { return VaryShared(units, value, curve.range); };
}

const Vector4 kEmptyVectorValue(0.0f, 0.0f, 0.0f, 1.0f);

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
  Store(out, VaryPerComponent(units, Varying(value), range));
}

void RandomizeVectorKeyValueShared(Vector4& out, XorShiftRandom& generator, const Vector4& value,
                                   const Vector4& range) {
  DrawnUnits units(generator);
  Store(out, VaryShared(units, Varying(value), range));
}

VariedFloatCurve MakeVariedFloatCurve(const FloatKey* keys, std::uint32_t count, float range) {
  // Value-initialised: the kept values are copied with the curve, kept or not.
  VariedFloatCurve curve{};
  curve.keys = keys;
  curve.count = count;
  curve.range = range;
  return curve;
}

VariedVectorCurve MakeVariedVectorCurve(const VectorKey* keys, std::uint32_t count,
                                        const Vector4& range, bool shared) {
  VariedVectorCurve curve{};
  curve.keys = keys;
  curve.count = count;
  curve.range = range;
  curve.shared = shared;
  return curve;
}

// Both evaluators are flattened: the per-frame colour and transform steps
// call them for every primitive, and the variation and interpolation inside
// are a few instructions each once inlined.
[[gnu::flatten]] float EvaluateVariedCurve(const VariedFloatCurve& curve, float t,
                                           std::uint32_t salt) {
  float out;
  EvaluateCurveVariation(curve, out, t, salt, 0.0f, FloatVariation(curve));
  return out;
}

[[gnu::flatten]] void EvaluateVariedCurve(const VariedVectorCurve& curve, Vector4& out, float t,
                                          std::uint32_t salt) {
  if (curve.shared) {
    EvaluateCurveVariation(curve, out, t, salt, kEmptyVectorValue, SharedVariation(curve));
  } else {
    EvaluateCurveVariation(curve, out, t, salt, kEmptyVectorValue, PerComponentVariation(curve));
  }
}

void KeepVariedValues(VariedFloatCurve& curve) {
  if (curve.range == 0.0f) {
    KeepCurveVariation(curve, 0.0f, FloatVariation(curve));
  }
}

void KeepVariedValues(VariedVectorCurve& curve) {
  if (!curve.shared && IsZeroRange(curve.range)) {
    KeepCurveVariation(curve, kEmptyVectorValue, PerComponentVariation(curve));
  }
}

bool VaryAlike(const VariedVectorCurve& a, const VariedVectorCurve& b) {
  if (!a.kept || !b.kept || a.count != b.count) {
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
