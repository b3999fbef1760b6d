/*
 * Pins the exact results of the scalar helpers, including NaN, signed zero, infinities and the
 * integer limits. Where equality of floats would hide a difference, as between 0 and -0, the tests
 * compare bit patterns. The select helpers set the pattern for min, max and clamp: their results
 * for NaN follow from which operand is chosen when a comparison fails. The interpolation cases use
 * inputs whose results are exact in binary.
 */
#include "core/scalar_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/float_conversion.h"
#include "core/interpolation_bases.h"
#include "float_bits.h"

namespace lm3 {
namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

TEST(ScalarMathTest, DegreesToRadiansRoundsTheDoubleProduct) {
  struct Case {
    // Both are float bit patterns, so a result that is off in the last bit fails.
    std::uint32_t degrees, radians;
  };
  constexpr Case kCases[] = {
      {0x42b40000, 0x3fc90fdb},  // 90
      {0x43340000, 0x40490fdb},  // 180
      {0xc3b40000, 0xc0c90fdb},  // -360
      {0x3f800000, 0x3c8efa35},  // 1
      {0x42340000, 0x3f490fdb},  // 45
      {0x4640e400, 0x435775fd},  // 12345
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(FloatFromBits(c.degrees));
    EXPECT_EQ(BitsOf(DegreesToRadians(FloatFromBits(c.degrees))), c.radians);
  }
}

TEST(ScalarMathTest, SelectMinMaxAndClampFollowTheSignOfTheDifference) {
  EXPECT_EQ(FloatSelect(0.0f, 1.0f, 2.0f), 1.0f);
  // Negative zero counts as not below zero, so the first choice is taken.
  EXPECT_EQ(FloatSelect(-0.0f, 1.0f, 2.0f), 1.0f);
  EXPECT_EQ(FloatSelect(-1e-30f, 1.0f, 2.0f), 2.0f);
  // NaN is not at or above zero, so the second choice is taken.
  EXPECT_EQ(FloatSelect(kNaN, 1.0f, 2.0f), 2.0f);

  EXPECT_EQ(MaxFloat(3.0f, 2.0f), 3.0f);
  EXPECT_EQ(MinFloat(3.0f, 2.0f), 2.0f);
  // With a NaN on either side, both MaxFloat and MinFloat give a fixed operand: the second for
  // MaxFloat, the first for MinFloat. Swapping arguments therefore changes the result.
  EXPECT_EQ(MaxFloat(kNaN, 2.0f), 2.0f);
  EXPECT_TRUE(std::isnan(MaxFloat(2.0f, kNaN)));
  EXPECT_TRUE(std::isnan(MinFloat(kNaN, 2.0f)));
  EXPECT_EQ(MinFloat(2.0f, kNaN), 2.0f);

  // A NaN ends up at the lower bound, so it does not pass through the clamp.
  EXPECT_EQ(ClampFloat(kNaN, 0.0f, 1.0f), 0.0f);
  EXPECT_EQ(ClampFloat(-5.0f, 0.0f, 1.0f), 0.0f);
  EXPECT_EQ(ClampFloat(5.0f, 0.0f, 1.0f), 1.0f);
  EXPECT_EQ(ClampFloat(0.25f, 0.0f, 1.0f), 0.25f);
}

TEST(ScalarMathTest, AbsLeavesNaNAndNegativeZeroAlone) {
  EXPECT_EQ(AbsFloat(-2.5f), 2.5f);
  // -0 is not less than 0, so it is not negated and its sign bit stays.
  EXPECT_EQ(BitsOf(AbsFloat(-0.0f)), 0x80000000u);
  EXPECT_EQ(BitsOf(AbsFloat(FloatFromBits(0xffc00000))), 0xffc00000u);
  float a = 1.0f, b = 2.0f;
  SwapFloat(a, b);
  EXPECT_EQ(a, 2.0f);
  EXPECT_EQ(b, 1.0f);
}

TEST(ScalarMathTest, IntegerSelectMinMaxAndClamp) {
  EXPECT_EQ(IntSelect(-1, 10, 20), 20);
  EXPECT_EQ(IntSelect(0, 10, 20), 10);
  EXPECT_EQ(MaxInt(3, -4), 3);
  EXPECT_EQ(MinInt(3, -4), -4);
  // a - b would overflow here; the comparison is still right.
  EXPECT_EQ(MaxInt(INT32_MAX, -1), INT32_MAX);
  // Here the wrapped difference would be INT32_MAX, which is positive and would wrongly pick 1.
  EXPECT_EQ(MinInt(INT32_MIN, 1), INT32_MIN);
  EXPECT_EQ(ClampInt(7, 0, 5), 5);
  EXPECT_EQ(ClampInt(-7, 0, 5), 0);
  // The dividend is above INT32_MAX; as a signed value it would be -593279510 and leave -510.
  EXPECT_EQ(UnsignedRemainder(3701687786u, 1000u), 786u);
}

TEST(ScalarMathTest, FloatToIntTruncatesAndSaturates) {
  struct Case {
    float value;
    std::int32_t expected;
  };
  // Fractions are dropped toward zero, values out of range stop at the nearer limit, and NaN of
  // either sign gives 0. -2147483904 is the first float below -2^31.
  const Case kCases[] = {
      {2.9f, 2},
      {-2.9f, -2},
      {-0.5f, 0},
      {2147483520.0f, 2147483520},  // the largest float below 2^31
      {2147483648.0f, INT32_MAX},
      {-2147483648.0f, INT32_MIN},
      {-2147483904.0f, INT32_MIN},
      {1e30f, INT32_MAX},
      {-1e30f, INT32_MIN},
      {kInf, INT32_MAX},
      {-kInf, INT32_MIN},
      {kNaN, 0},
      {-kNaN, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FloatToInt(c.value), c.expected);
  }
  EXPECT_EQ(IntToFloat(-3), -3.0f);
  // 2^24 + 1 has no float of its own; the tie rounds to the even neighbour, 2^24.
  EXPECT_EQ(IntToFloat(16777217), 16777216.0f);
}

TEST(InterpolationBasesTest, EndpointsAndKnownMidpoints) {
  EXPECT_EQ(Lerp(0.0f, 2.0f, 6.0f), 2.0f);
  // 2 + 0.25 * (6 - 2) = 3.
  EXPECT_EQ(Lerp(0.25f, 2.0f, 6.0f), 3.0f);
  EXPECT_EQ(Lerp(1.0f, 2.0f, 6.0f), 6.0f);
  // From 0 to 1 with flat tangents Hermite is the smoothstep; a Bezier from 0
  // to 1 with controls 0 and 1 gives the same values.
  EXPECT_EQ(Hermite(0.25f, 0.0f, 1.0f, 0.0f, 0.0f), 0.15625f);
  // The smoothstep is 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625, and at 0.5 it is
  // 0.75 - 0.25 = 0.5.
  EXPECT_EQ(Hermite(0.5f, 0.0f, 1.0f, 0.0f, 0.0f), 0.5f);
  EXPECT_EQ(Bezier(0.25f, 0.0f, 0.0f, 1.0f, 1.0f), 0.15625f);
  EXPECT_EQ(Bezier(0.5f, 0.0f, 0.0f, 1.0f, 1.0f), 0.5f);
  // Tangents are not scaled: at t = 0.5 each adds 1/8 or subtracts 1/8.
  EXPECT_EQ(Hermite(0.5f, 0.0f, 0.0f, 8.0f, 0.0f), 1.0f);
  // The end tangent's weight is t^3 - t^2 = -1/8, so 8 gives -1.
  EXPECT_EQ(Hermite(0.5f, 0.0f, 0.0f, 0.0f, 8.0f), -1.0f);
  EXPECT_EQ(Hermite(0.0f, 3.0f, 5.0f, 7.0f, 9.0f), 3.0f);
  // At t = 1 only the last control point counts.
  EXPECT_EQ(Bezier(1.0f, 3.0f, -7.0f, 7.0f, 5.0f), 5.0f);
}

}  // namespace
}  // namespace lm3
