#include "core/curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/relocated_pointer.h"
#include "float_bits.h"

namespace lm3 {
namespace {

constexpr KeyInterpolation Interpolation(std::uint32_t kind, float a = 0.0f, float b = 0.0f) {
  return {static_cast<KeyframeTypeConst>(kind), a, b};
}

constexpr KeyInterpolation kLinear = Interpolation(KeyframeTypeConst_Linear);

FloatKey MakeFloatKey(float time, float value, KeyInterpolation interpolation = kLinear) {
  return {interpolation, value, time};
}

// Keys at 0, 1 and 3 with values 2, 4 and -2; the first segment's shape is
// the row's, the second is linear.
struct FloatCurveCase {
  const char* name;
  KeyInterpolation first;
  KeyInterpolation second;
  float time;
  std::uint32_t expected;
};

const FloatCurveCase kFloatCurveCases[] = {
    {"before the first key", kLinear, kLinear, -1.0f, 0x40000000},      // 2
    {"at the first key", kLinear, kLinear, 0.0f, 0x40000000},           // 2
    {"linear inside", kLinear, kLinear, 0.25f, 0x40200000},             // 2.5
    {"at an inner key", Interpolation(0), kLinear, 1.0f, 0x40800000},   // 4
    {"second segment", kLinear, kLinear, 2.0f, 0x3f800000},             // 1
    {"at the last key", kLinear, kLinear, 3.0f, 0xc0000000},            // -2
    {"after the last key", kLinear, kLinear, 5.0f, 0xc0000000},         // -2
    {"constant holds", Interpolation(0), kLinear, 0.999f, 0x40000000},  // 2
    {"spline", Interpolation(2, 1.0f, 7.0f), Interpolation(1, 9.0f, -1.0f), 0.5f,
     0x40500000},  // Hermite(0.5, 2, 4, 1, -1) = 3.25
    {"break spline", Interpolation(3, 1.0f, 7.0f), Interpolation(1, 9.0f, -1.0f), 0.25f,
     0x40200000},  // Hermite(0.25, 2, 4, 1, -1) = 2.5
    {"bezier", Interpolation(4, 9.0f, 5.0f), Interpolation(1, 3.0f, 9.0f), 0.25f,
     0x405c0000},  // Bezier(0.25, 2, 5, 3, 4) = 3.4375
    {"bezier at the key", Interpolation(4, 9.0f, 5.0f), Interpolation(1, 3.0f, 9.0f), 0.0f,
     0x40000000},
    {"unknown kind", Interpolation(7), kLinear, 0.5f, 0x00000000},
};

TEST(CurveTest, FloatCurveByInterpolationAndTime) {
  for (const FloatCurveCase& c : kFloatCurveCases) {
    SCOPED_TRACE(c.name);
    const FloatKey keys[] = {MakeFloatKey(0.0f, 2.0f, c.first), MakeFloatKey(1.0f, 4.0f, c.second),
                             MakeFloatKey(3.0f, -2.0f)};
    EXPECT_EQ(BitsOf(EvaluateFloatCurveAt(keys, 3, c.time)), c.expected);
  }
}

TEST(CurveTest, UnitSegmentsOfSplineAndBezierAgree) {
  const FloatKey spline[] = {MakeFloatKey(0.0f, 0.0f, Interpolation(2, 0.0f, 5.0f)),
                             MakeFloatKey(1.0f, 1.0f, Interpolation(2, 5.0f, 0.0f))};
  const FloatKey bezier[] = {MakeFloatKey(0.0f, 0.0f, Interpolation(4, 5.0f, 0.0f)),
                             MakeFloatKey(1.0f, 1.0f, Interpolation(4, 1.0f, 5.0f))};
  for (const FloatKey* keys : {spline, bezier}) {
    EXPECT_EQ(EvaluateFloatCurveAt(keys, 2, 0.25f), 0.15625f);
    EXPECT_EQ(EvaluateFloatCurveAt(keys, 2, 0.5f), 0.5f);
  }
}

TEST(CurveTest, TangentsAreNotScaledBySegmentLength) {
  // The same segment stretched over 4 frames gives the same values at the
  // same fraction.
  const FloatKey keys[] = {MakeFloatKey(0.0f, 2.0f, Interpolation(2, 1.0f, 0.0f)),
                           MakeFloatKey(4.0f, 4.0f, Interpolation(2, 0.0f, -1.0f))};
  EXPECT_EQ(BitsOf(EvaluateFloatCurveAt(keys, 2, 1.0f)), 0x40200000u);  // 2.5
}

TEST(CurveTest, DegenerateCurves) {
  EXPECT_EQ(EvaluateFloatCurveAt(nullptr, 0, 0.5f), 0.0f);
  const FloatKey one[] = {MakeFloatKey(0.5f, 7.0f)};
  for (const float t : {-1.0f, 0.5f, 2.0f}) {
    EXPECT_EQ(EvaluateFloatCurveAt(one, 1, t), 7.0f);
  }
  const FloatKey keys[] = {MakeFloatKey(0.0f, 2.0f), MakeFloatKey(1.0f, 4.0f)};
  // A NaN time reads the first key instead of running off the keys.
  EXPECT_EQ(EvaluateFloatCurveAt(keys, 2, std::numeric_limits<float>::quiet_NaN()), 2.0f);
  // Keys out of order (a hostile file) still stay inside the array: the
  // search for 4 ends on the last key, so the segment is the last two keys.
  const FloatKey unsorted[] = {MakeFloatKey(0.0f, 1.0f), MakeFloatKey(9.0f, 2.0f),
                               MakeFloatKey(1.0f, 3.0f), MakeFloatKey(5.0f, 4.0f)};
  EXPECT_EQ(EvaluateFloatCurveAt(unsorted, 4, 4.0f), 3.75f);
  // A NaN time on that segment's first key makes the value NaN, not a read
  // past the keys.
  const FloatKey withNaN[] = {MakeFloatKey(0.0f, 1.0f), MakeFloatKey(9.0f, 2.0f),
                              MakeFloatKey(std::numeric_limits<float>::quiet_NaN(), 3.0f),
                              MakeFloatKey(5.0f, 4.0f)};
  EXPECT_TRUE(std::isnan(EvaluateFloatCurveAt(withNaN, 4, 4.0f)));
}

TEST(CurveTest, SearchIsAnUpperBoundByTime) {
  const FloatKey keys[] = {MakeFloatKey(0.0f, 0.0f), MakeFloatKey(1.0f, 0.0f),
                           MakeFloatKey(1.0f, 0.0f), MakeFloatKey(2.0f, 0.0f)};
  EXPECT_EQ(FindFloatKeyAfter(keys, 4, -1.0f), keys);
  EXPECT_EQ(FindFloatKeyAfter(keys, 4, 0.0f), keys + 1);
  EXPECT_EQ(FindFloatKeyAfter(keys, 4, 1.0f), keys + 3);
  EXPECT_EQ(FindFloatKeyAfter(keys, 4, 2.0f), GetFloatKeysEnd(keys, 4));
  EXPECT_EQ(GetKeyValue(MakeFloatKey(0.0f, 6.0f)), 6.0f);
}

VectorKey MakeVectorKey(float time, const Vector4& value, KeyInterpolation x = kLinear,
                        KeyInterpolation y = kLinear, KeyInterpolation z = kLinear) {
  return {x, y, z, value, time};
}

TEST(CurveTest, VectorComponentsUseTheirOwnInterpolation) {
  const VectorKey keys[] = {MakeVectorKey(0.0f, Vector4(2.0f, 2.0f, 2.0f, 9.0f), kLinear,
                                          Interpolation(0), Interpolation(4, 0.0f, 5.0f)),
                            MakeVectorKey(1.0f, Vector4(4.0f, 4.0f, 4.0f, 8.0f), kLinear, kLinear,
                                          Interpolation(1, 3.0f, 0.0f))};
  Vector4 out;
  EvaluateVectorCurveAt(keys, 2, out, 0.25f);
  EXPECT_EQ(out.x, 2.5f);
  EXPECT_EQ(out.y, 2.0f);
  EXPECT_EQ(BitsOf(out.z), 0x405c0000u);  // Bezier(0.25, 2, 5, 3, 4)
  EXPECT_EQ(out.w, 1.0f);
  // Outside the keys the stored four components come back, w included.
  EvaluateVectorCurveAt(keys, 2, out, -1.0f);
  EXPECT_TRUE(EqualsVector4(out, Vector4(2.0f, 2.0f, 2.0f, 9.0f)));
  EvaluateVectorCurveAt(keys, 2, out, 1.0f);
  EXPECT_TRUE(EqualsVector4(out, Vector4(4.0f, 4.0f, 4.0f, 8.0f)));
  EvaluateVectorCurveAt(nullptr, 0, out, 0.5f);
  EXPECT_TRUE(EqualsVector4(out, Vector4(0.0f, 0.0f, 0.0f, 1.0f)));
}

// The identity of a key is its address, so the tests choose the salt that
// makes the first key's generator seed a fixed number: the second key's
// seed is then that number plus the key size, in every build and run.
template <typename Key>
std::uint32_t SaltForFirstSeed(const Key* keys, std::uint32_t firstSeed) {
  return firstSeed - res::AddressOf(keys);
}

TEST(CurveTest, RandomizedFloatKeysFromFixedSeeds) {
  const FloatKey keys[] = {MakeFloatKey(0.0f, 10.0f), MakeFloatKey(1.0f, 20.0f)};
  const std::uint32_t salt = SaltForFirstSeed(keys, 1000u);  // the second key: 1020
  struct Case {
    float time;
    std::uint32_t expected;
  };
  constexpr Case kCases[] = {
      {-1.0f, 0x411f3693},  // first key varied: 9.95...
      {0.0f, 0x411f3693},  {0.25f, 0x414ab0a0},
      {0.5f, 0x41762aae},  {1.0f, 0x41a68f64},  // last key varied: 20.8...
      {4.0f, 0x41a68f64},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.time);
    EXPECT_EQ(BitsOf(EvaluateFloatCurve(keys, 2, c.time, salt, 1.0f)), c.expected);
  }
  EXPECT_EQ(EvaluateFloatCurve(keys, 2, 0.5f, salt, 1.0f),
            EvaluateFloatCurve(keys, 2, 0.5f, salt, 1.0f));
  EXPECT_NE(EvaluateFloatCurve(keys, 2, 0.5f, salt, 1.0f),
            EvaluateFloatCurve(keys, 2, 0.5f, salt + 1u, 1.0f));
  // With no range the stored curve comes back.
  EXPECT_EQ(EvaluateFloatCurve(keys, 2, 0.25f, salt, 0.0f), 12.5f);
}

TEST(CurveTest, EmptyRandomizedCurvesDependOnlyOnTheSalt) {
  EXPECT_EQ(EvaluateFloatCurve(nullptr, 0, 0.5f, 77u, 0.0f), 0.0f);
  EXPECT_EQ(BitsOf(EvaluateFloatCurve(nullptr, 0, 0.5f, 77u, 2.0f)), 0x3f9ebbc0u);
  EXPECT_EQ(BitsOf(EvaluateFloatCurve(nullptr, 0, 9.0f, 77u, 2.0f)), 0x3f9ebbc0u);
  Vector4 out;
  EvaluateVectorCurve(nullptr, 0, out, 0.5f, 77u, Vector4(0.0f, 0.0f, 0.0f, 5.0f));
  EXPECT_TRUE(EqualsVector4(out, Vector4(0.0f, 0.0f, 0.0f, 1.0f)));
  EvaluateVectorCurve(nullptr, 0, out, 0.5f, 77u, Vector4(2.0f, 2.0f, 2.0f, 2.0f));
  EXPECT_EQ(BitsOf(out.x), 0x3f9ebbc0u);
  EXPECT_EQ(out.w, 1.0f);
}

TEST(CurveTest, RandomizedVectorKeysPerComponentAndShared) {
  const VectorKey keys[] = {MakeVectorKey(0.0f, Vector4(1.0f, 2.0f, 3.0f, 9.0f)),
                            MakeVectorKey(2.0f, Vector4(5.0f, 6.0f, 7.0f, 9.0f))};
  const std::uint32_t salt = SaltForFirstSeed(keys, 2000u);  // the second key: 2056
  const Vector4 range(0.5f, 1.0f, 2.0f, 100.0f);
  struct Case {
    const char* name;
    bool shared;
    float time;
    std::uint32_t x, y, z;
  };
  constexpr Case kCases[] = {
      {"per component, first key", false, 0.0f, 0x3fb09f51, 0x400d0961, 0x407361f9},
      {"per component, last key", false, 2.0f, 0x409d3fdf, 0x40c8b1a2, 0x40b13289},
      {"per component, middle", false, 1.0f, 0x404967b4, 0x40879b2a, 0x409571c3},
      {"shared, first key", true, -3.0f, 0x3fb09f51, 0x40309f51, 0x40909f51},
      {"shared, last key", true, 3.0f, 0x409d3fdf, 0x40ba7fbf, 0x40d4ff7d},
      {"shared, middle", true, 1.0f, 0x404967b4, 0x408967b4, 0x40b2cf67},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Vector4 out(0.0f, 0.0f, 0.0f, 0.0f);
    if (c.shared) {
      EvaluateVectorCurveUniform(keys, 2, out, c.time, salt, range);
    } else {
      EvaluateVectorCurve(keys, 2, out, c.time, salt, range);
      Vector4 colour(0.0f, 0.0f, 0.0f, 0.0f);
      EvaluateValueWithCurve(keys, 2, colour, c.time, salt, range);
      EXPECT_TRUE(EqualsVector4(colour, out));
    }
    EXPECT_EQ(BitsOf(out.x), c.x);
    EXPECT_EQ(BitsOf(out.y), c.y);
    EXPECT_EQ(BitsOf(out.z), c.z);
    EXPECT_EQ(out.w, 1.0f);
  }
}

TEST(CurveTest, KeyVariationsDrawInComponentOrder) {
  XorShiftRandom generator;
  SeedRandom(generator, 2000u);
  Vector4 varied;
  RandomizeVectorKeyValue(varied, generator, Vector4(1.0f, 2.0f, 3.0f, 9.0f),
                          Vector4(0.5f, 1.0f, 2.0f, 0.0f));
  XorShiftRandom reference;
  SeedRandom(reference, 2000u);
  EXPECT_EQ(varied.x, RandomFloatAround(reference, 1.0f, 0.5f));
  EXPECT_EQ(varied.y, RandomFloatAround(reference, 2.0f, 1.0f));
  EXPECT_EQ(varied.z, RandomFloatAround(reference, 3.0f, 2.0f));
  EXPECT_EQ(varied.w, 1.0f);
  EXPECT_EQ(generator.w, reference.w);
}

// A curve whose variation cannot draw anything keeps its varied keys once and
// must then give, bit for bit, what the keys' own generators give for every
// salt: with a zero range of either sign, for key values where the
// arithmetic of a draw has edges (signed zeros, infinities, NaN, subnormals),
// before, inside and after the keys, and for the empty curve.
TEST(CurveTest, KeptVariationsMatchTheKeysOwnGenerators) {
  const float kInf = std::numeric_limits<float>::infinity();
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  const float kSubnormal = std::numeric_limits<float>::denorm_min();
  const float values[] = {-0.0f, 0.0f, 0.75f, -kInf, kInf, kNaN, kSubnormal, -2.5f};
  const float times[] = {-1.0f, 0.0f, 0.3f, 1.0f, 1.5f, 2.0f, 2.7f, 3.0f, 9.0f};
  std::vector<FloatKey> floatKeys;
  std::vector<VectorKey> vectorKeys;
  for (std::size_t i = 0; i < 4; ++i) {
    const float time = static_cast<float>(i);
    floatKeys.push_back(MakeFloatKey(time, values[2 * i], Interpolation(1 + i % 4, 0.5f, -0.5f)));
    vectorKeys.push_back(MakeVectorKey(
        time, Vector4(values[2 * i], values[2 * i + 1], values[(2 * i + 3) % 8], 7.0f), kLinear,
        Interpolation(i % 5, 1.0f, 2.0f), Interpolation(4, 0.25f, 0.75f)));
  }
  for (const float range : {0.0f, -0.0f}) {
    for (const std::uint32_t count : {0u, 1u, 2u, 4u}) {
      VariedFloatCurve floats = MakeVariedFloatCurve(floatKeys.data(), count, range);
      VariedVectorCurve vectors = MakeVariedVectorCurve(vectorKeys.data(), count,
                                                        Vector4(range, range, -range, 3.0f), false);
      const VariedFloatCurve drawnFloats = floats;
      const VariedVectorCurve drawnVectors = vectors;
      KeepVariedValues(floats);
      KeepVariedValues(vectors);
      ASSERT_TRUE(floats.kept && vectors.kept);
      for (const float t : times) {
        for (const std::uint32_t salt : {0u, 1u, 0x80000000u, 0xFFFFFFF0u, 123457u}) {
          SCOPED_TRACE(testing::Message() << "range " << range << ", " << count << " keys, t " << t
                                          << ", salt " << salt);
          EXPECT_EQ(BitsOf(EvaluateVariedCurve(floats, t, salt)),
                    BitsOf(EvaluateVariedCurve(drawnFloats, t, salt)));
          Vector4 kept, drawn;
          EvaluateVariedCurve(vectors, kept, t, salt);
          EvaluateVariedCurve(drawnVectors, drawn, t, salt);
          EXPECT_EQ(BitsOf(kept.x), BitsOf(drawn.x));
          EXPECT_EQ(BitsOf(kept.y), BitsOf(drawn.y));
          EXPECT_EQ(BitsOf(kept.z), BitsOf(drawn.z));
          EXPECT_EQ(BitsOf(kept.w), BitsOf(drawn.w));
        }
      }
    }
  }
}

TEST(CurveTest, OnlyShortZeroRangeCurvesWithoutASharedFactorAreKept) {
  std::vector<VectorKey> keys;
  for (std::uint32_t i = 0; i <= kKeptVariedKeys; ++i) {
    keys.push_back(MakeVectorKey(static_cast<float>(i), Vector4(1.0f, 2.0f, 3.0f, 1.0f)));
  }
  const Vector4 zero(0.0f, 0.0f, 0.0f, 5.0f);
  struct Case {
    const char* name;
    std::uint32_t count;
    Vector4 range;
    bool shared;
    bool kept;
  };
  const Case kCases[] = {
      {"zero range", kKeptVariedKeys, zero, false, true},
      {"the range's w is not read", 2, Vector4(0.0f, -0.0f, 0.0f, 5.0f), false, true},
      {"too many keys", kKeptVariedKeys + 1, zero, false, false},
      {"a varied component", 2, Vector4(0.0f, 0.0f, 0.1f, 0.0f), false, false},
      {"a NaN range", 2, Vector4(0.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f), false,
       false},
      {"a shared factor", 2, zero, true, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    VariedVectorCurve curve = MakeVariedVectorCurve(keys.data(), c.count, c.range, c.shared);
    KeepVariedValues(curve);
    EXPECT_EQ(curve.kept, c.kept);
  }
  VariedFloatCurve floats = MakeVariedFloatCurve(nullptr, 0, 0.5f);
  KeepVariedValues(floats);
  EXPECT_FALSE(floats.kept);
}

// Why a shared factor is never kept: with a zero range the product with the
// factor is a zero whose sign is the factor's, and on a key value of -0.0
// that sign survives, so the value still depends on the draw.
TEST(CurveTest, ASharedFactorLeavesItsSignOnANegativeZeroKeyEvenWithAZeroRange) {
  const VectorKey keys[] = {MakeVectorKey(0.0f, Vector4(-0.0f, -0.0f, -0.0f, 1.0f))};
  bool positive = false;
  bool negative = false;
  for (std::uint32_t salt = 0; salt < 64; ++salt) {
    Vector4 out;
    EvaluateVectorCurveUniform(keys, 1, out, 0.0f, salt, Vector4(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(out.x, 0.0f);
    (std::signbit(out.x) ? negative : positive) = true;
  }
  EXPECT_TRUE(positive && negative);
}

TEST(CurveTest, CurvesVaryAlikeOnlyWhenKeptWithTheSameKeyBytes) {
  const Vector4 zero(0.0f, 0.0f, 0.0f, 0.0f);
  const VectorKey keys[] = {MakeVectorKey(0.0f, Vector4(0.0f, 1.0f, 0.5f, 1.0f)),
                            MakeVectorKey(1.0f, Vector4(1.0f, 0.0f, 0.5f, 1.0f))};
  // The same keys at another address, and copies that differ in one key.
  const VectorKey same[] = {keys[0], keys[1]};
  VectorKey signedZero[] = {keys[0], keys[1]};
  signedZero[0].value.x = -0.0f;
  VectorKey shaped[] = {keys[0], keys[1]};
  shaped[0].y = Interpolation(KeyframeTypeConst_Spline, 0.5f, 0.5f);
  const auto kept = [](const VectorKey* k, std::uint32_t count, const Vector4& range) {
    VariedVectorCurve curve = MakeVariedVectorCurve(k, count, range, false);
    KeepVariedValues(curve);
    return curve;
  };
  const VariedVectorCurve base = kept(keys, 2, zero);
  EXPECT_TRUE(VaryAlike(base, kept(same, 2, Vector4(-0.0f, 0.0f, 0.0f, 9.0f))));
  EXPECT_TRUE(VaryAlike(kept(nullptr, 0, zero), kept(nullptr, 0, zero)));
  EXPECT_FALSE(VaryAlike(base, kept(signedZero, 2, zero)));
  EXPECT_FALSE(VaryAlike(base, kept(shaped, 2, zero)));
  EXPECT_FALSE(VaryAlike(base, kept(same, 1, zero)));
  // Varied curves differ with their key addresses, whatever their bytes.
  const Vector4 varied(0.1f, 0.0f, 0.0f, 0.0f);
  EXPECT_FALSE(VaryAlike(kept(keys, 2, varied), kept(keys, 2, varied)));
}

}  // namespace
}  // namespace lm3
