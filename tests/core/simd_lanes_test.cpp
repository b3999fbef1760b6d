#include "core/simd_lanes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

#include "core/interpolation_bases.h"
#include "core/scalar_math.h"
#include "core/xorshift_random.h"
#include "float_bits.h"

namespace lm3 {
namespace {

std::uint32_t Lane(const WordPair& words, int lane) {
  alignas(16) std::uint32_t lanes[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes), words.lanes);
  return lanes[2 * lane];
}

double Lane(const DoublePair& doubles, int lane) {
  alignas(16) double lanes[2];
  _mm_store_pd(lanes, doubles.lanes);
  return lanes[lane];
}

std::uint64_t BitsOfDouble(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Two generators stepped side by side hold, lane by lane, the words and
// draw the fractions of two scalar generators: seeds with the top bit set or
// clear, at the ends of the word range.
TEST(SimdLanesTest, PairedGeneratorsMatchTwoScalarGenerators) {
  const std::uint32_t seeds[][2] = {
      {0u, 1u}, {0x7FFFFFFFu, 0x80000000u}, {0xFFFFFFFFu, 427229987u}, {12345u, 0xDEADBEEFu}};
  for (const auto& seed : seeds) {
    SCOPED_TRACE(testing::Message() << seed[0] << ", " << seed[1]);
    XorShiftRandom scalar[2];
    SeedRandom(scalar[0], seed[0]);
    SeedRandom(scalar[1], seed[1]);
    WordPair x, y, z, w;
    SeedStateWords(x, y, z, w, WordPair(seed[0], seed[1]));
    for (int step = 0; step < 6; ++step) {
      for (int lane = 0; lane < 2; ++lane) {
        EXPECT_EQ(Lane(x, lane), scalar[lane].x);
        EXPECT_EQ(Lane(w, lane), scalar[lane].w);
      }
      StepStateWords(x, y, z, w);
      const DoublePair units = UnitOfWord(w);
      for (int lane = 0; lane < 2; ++lane) {
        EXPECT_EQ(BitsOfDouble(Lane(units, lane)), BitsOfDouble(DrawRandomUnit(scalar[lane])));
      }
    }
  }
}

// A value the compiler cannot see through: its folding of constants (-0 - x
// into -x, say) may turn a NaN's sign where the processor's subtraction does
// not, and effect files hold no constants.
float AtRunTime(float value) {
  volatile float stored = value;
  return stored;
}

// The draw arithmetic and the clamps and interpolation of four lanes give
// the scalar bits for values at the edges of float arithmetic.
TEST(SimdLanesTest, LaneArithmeticMatchesTheScalarForms) {
  const float kInf = std::numeric_limits<float>::infinity();
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  const float kSubnormal = std::numeric_limits<float>::denorm_min();
  const float values[] = {-0.0f, 0.0f, 1.0f, 0.5f, -kInf, kInf, kNaN, kSubnormal, 3.0e38f, -1.5f};
  const double units[] = {0.0, 0.25, 0.999999999, 0.5};
  for (const float storedA : values) {
    for (const float storedB : values) {
      const float a = AtRunTime(storedA);
      const float b = AtRunTime(storedB);
      SCOPED_TRACE(testing::Message() << a << ", " << b);
      for (const double unit : units) {
        const FloatPair pair = FloatAroundAt(DoublePair(unit), FloatPair(a, b), FloatPair(b, a));
        EXPECT_EQ(BitsOf(pair.First()), BitsOf(FloatAroundAt(unit, a, b)));
        EXPECT_EQ(BitsOf(pair.Second()), BitsOf(FloatAroundAt(unit, b, a)));
        const FloatPair factor = SharedFactorAt(DoublePair(unit));
        EXPECT_EQ(BitsOf(ApplySharedFactor(FloatPair(a), FloatPair(b), factor).First()),
                  BitsOf(ApplySharedFactor(a, b, SharedFactorAt(unit))));
      }
      Vector4 clamped, lerped;
      ClampFloat(FloatQuad(a, b, -a, -b), FloatQuad(0.0f), FloatQuad(1.0f)).StoreTo(clamped);
      EXPECT_EQ(BitsOf(clamped.x), BitsOf(ClampFloat(a, 0.0f, 1.0f)));
      EXPECT_EQ(BitsOf(clamped.y), BitsOf(ClampFloat(b, 0.0f, 1.0f)));
      EXPECT_EQ(BitsOf(clamped.z), BitsOf(ClampFloat(-a, 0.0f, 1.0f)));
      EXPECT_EQ(BitsOf(clamped.w), BitsOf(ClampFloat(-b, 0.0f, 1.0f)));
      const float u = AtRunTime(0.3f);
      const float one = AtRunTime(1.0f);
      const float negativeZero = AtRunTime(-0.0f);
      Lerp(FloatQuad(u), FloatQuad(a, b, one, a), FloatQuad(b, a, a, negativeZero)).StoreTo(lerped);
      EXPECT_EQ(BitsOf(lerped.x), BitsOf(Lerp(u, a, b)));
      EXPECT_EQ(BitsOf(lerped.y), BitsOf(Lerp(u, b, a)));
      EXPECT_EQ(BitsOf(lerped.z), BitsOf(Lerp(u, one, a)));
      EXPECT_EQ(BitsOf(lerped.w), BitsOf(Lerp(u, a, negativeZero)));
    }
  }
}

}  // namespace
}  // namespace lm3
