/*
 * Pins the single-precision math functions to exact results. Operands and expected values are
 * mostly written as bit patterns, turned into floats by FloatFromBits and compared through BitsOf,
 * so a difference in the last place or in the sign of a zero fails. Tables cover chosen points, a
 * sweep compares sine and cosine with the double-precision library, and infinities, NaN and domain
 * edges have tests of their own. The tests share no mutable state and can run in any order.
 */
#include "core/elementary_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "float_bits.h"

namespace lm3 {
namespace {

// The expected bits are the true values rounded to float.
struct TrigCase {
  std::uint32_t angle, sine, cosine, tangent;
};

// The rows near multiples of pi test the angle reduction hardest. The float nearest pi/2 lies
// slightly above it, so its cosine is a tiny negative number (about -4.4e-8) and its tangent a
// huge negative one (about -2.3e7), while the sine rounds to 1. A reduction with too few digits of
// pi would get these wrong first.
constexpr TrigCase kTrigCases[] = {
    {0x3f000000, 0x3ef57744, 0x3f60a940, 0x3f0bda7b},  // 0.5
    {0x3f800000, 0x3f576aa4, 0x3f0a5140, 0x3fc75923},  // 1
    {0xbf800000, 0xbf576aa4, 0x3f0a5140, 0xbfc75923},  // -1
    {0x3fc90fdb, 0x3f800000, 0xb33bbd2e, 0xcbae8a4a},  // float nearest pi/2
    {0x40490fdb, 0xb3bbbd2e, 0xbf800000, 0x33bbbd2e},  // float nearest pi
    {0xc0200000, 0xbf193578, 0xbf4d17bf, 0x3f3f3cda},  // -2.5
    {0x41200000, 0xbf0b44f8, 0xbf56cd64, 0x3f25fafa},  // 10
    {0x42c80000, 0xbf01a12e, 0x3f5cc0ee, 0xbf1653a7},  // 100
    {0x447a0000, 0x3f53ae61, 0x3f0ff813, 0x3fbc3395},  // 1000
    {0x4640e6b6, 0xbf344b08, 0x3f35be20, 0xbf7df549},  // 12345.678
    {0x49742400, 0xbeb33259, 0x3f6fcefd, 0xbebf4bb4},  // 1e6
    {0xc0e80000, 0xbf52b56e, 0x3f11637b, 0xbfb981fe},  // -7.25
    {0x3a83126f, 0x3a83126e, 0x3f7ffff8, 0x3a831272},  // 0.001
    {0x3f490fdb, 0x3f3504f3, 0x3f3504f3, 0x3f800000},  // float nearest pi/4
    {0x4016cbe4, 0x3f3504f3, 0xbf3504f3, 0xbf800000},  // float nearest 3 pi/4
};

TEST(ElementaryFunctionsTest, TrigonometryGivesTheRoundedTrueValues) {
  for (const TrigCase& c : kTrigCases) {
    const float angle = FloatFromBits(c.angle);
    SCOPED_TRACE(angle);
    EXPECT_EQ(BitsOf(Sin(angle)), c.sine);
    EXPECT_EQ(BitsOf(Cos(angle)), c.cosine);
    EXPECT_EQ(BitsOf(Tan(angle)), c.tangent);
    float sine = 0.0f, cosine = 0.0f;
    SinCos(angle, sine, cosine);
    EXPECT_EQ(BitsOf(sine), c.sine);
    EXPECT_EQ(BitsOf(cosine), c.cosine);
  }
}

TEST(ElementaryFunctionsTest, TrigonometryStaysWithinAnUlpOverASweep) {
  // The step is added up in float, so the roughly 2900 angles fall on uneven values instead of
  // round ones.
  for (float angle = -20.0f; angle <= 20.0f; angle += 0.0137f) {
    const double exactSine = std::sin(static_cast<double>(angle));
    const double exactCosine = std::cos(static_cast<double>(angle));
    // The bound is the gap between the rounded exact value and the next float above it: 2^-23 at
    // 1, 2^-24 at 0.5. Stepping towards 2 is always upwards, since a sine never exceeds 1 in size.
    // The difference itself is taken in double and so is not rounded to float.
    EXPECT_LE(std::fabs(Sin(angle) - exactSine),
              std::nextafter(std::fabs(static_cast<float>(exactSine)), 2.0f) -
                  std::fabs(static_cast<float>(exactSine)))
        << angle;
    EXPECT_LE(std::fabs(Cos(angle) - exactCosine),
              std::nextafter(std::fabs(static_cast<float>(exactCosine)), 2.0f) -
                  std::fabs(static_cast<float>(exactCosine)))
        << angle;
  }
}

// Callers may swap the pair of calls for the combined one without changing a bit. Comparing bits
// also covers infinity, where the results are NaN and would not compare equal as floats.
TEST(ElementaryFunctionsTest, SinCosEqualsSinAndCos) {
  for (const float angle : {-0.0f, 0.0f, 1e-30f, -3.0f, 7.5f, 123456.0f, 3e7f, -1e30f,
                            std::numeric_limits<float>::infinity()}) {
    float sine = 0.0f, cosine = 0.0f;
    SinCos(angle, sine, cosine);
    EXPECT_EQ(BitsOf(sine), BitsOf(Sin(angle))) << angle;
    EXPECT_EQ(BitsOf(cosine), BitsOf(Cos(angle))) << angle;
  }
}

TEST(ElementaryFunctionsTest, TrigonometryOfSpecialAngles) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // As floats, -0 equals +0, so only the bits can show that the sign is kept.
  EXPECT_EQ(BitsOf(Sin(-0.0f)), 0x80000000u);
  EXPECT_EQ(Cos(0.0f), 1.0f);
  EXPECT_EQ(BitsOf(Tan(-0.0f)), 0x80000000u);
  for (const float angle : {inf, -inf, nan}) {
    EXPECT_TRUE(std::isnan(Sin(angle)));
    EXPECT_TRUE(std::isnan(Cos(angle)));
    EXPECT_TRUE(std::isnan(Tan(angle)));
  }
}

// Angles this large carry no phase in single precision; what matters is a
// bounded result that is the same in every build.
TEST(ElementaryFunctionsTest, HugeAnglesGiveBoundedFixedResults) {
  struct HugeCase {
    std::uint32_t angle, sine, cosine;
  };
  // Neighbouring floats are 2 apart at 3e7 and 1024 apart at 1e10, the latter being many full
  // turns. These rows fix what the functions return and do not claim to be the rounded true
  // values.
  constexpr HugeCase kCases[] = {
      {0x4be4e1c0, 0x3f76d13e, 0xbe87e65d},  // 3e7
      {0x501502f9, 0xbef99a58, 0x3f5f84c8},  // 1e10
      {0xf149f2ca, 0x3f404559, 0xbf29053b},  // -1e30
  };
  for (const HugeCase& c : kCases) {
    const float angle = FloatFromBits(c.angle);
    SCOPED_TRACE(angle);
    EXPECT_EQ(BitsOf(Sin(angle)), c.sine);
    EXPECT_EQ(BitsOf(Cos(angle)), c.cosine);
    // Holds whatever bits the table pins, so new expected values cannot let a result beyond 1
    // through.
    EXPECT_LE(std::fabs(Sin(angle)), 1.0f);
    EXPECT_LE(std::fabs(Cos(angle)), 1.0f);
  }
}

TEST(ElementaryFunctionsTest, PowGivesTheRoundedTrueValues) {
  struct PowCase {
    std::uint32_t x, y, result;
  };
  // The exponent 0x3eaaaaab is slightly more than 1/3, so the true power of 0.125 is just under
  // 0.5, but by less than half a float step, and rounds to exactly 0.5. The row for -2 shows that
  // a negative base is accepted when the exponent is a whole number.
  constexpr PowCase kCases[] = {
      {0x3f000000, 0x3eaaaaab, 0x3f4b2ff5},  // 0.5 ^ 0.33333334 (the cube root of shapes)
      {0x3e000000, 0x3eaaaaab, 0x3f000000},  // 0.125 ^ 0.33333334
      {0x3f666666, 0x3eaaaaab, 0x3f772a50},  // 0.9 ^ 0.33333334
      {0x3f7fbe77, 0x3eaaaaab, 0x3f7fea26},  // 0.999 ^ 0.33333334
      {0x40000000, 0x41200000, 0x44800000},  // 2 ^ 10
      {0x41200000, 0xc0000000, 0x3c23d70a},  // 10 ^ -2
      {0x3fd9999a, 0x40200000, 0x4071288a},  // 1.7 ^ 2.5
      {0x40400000, 0x40400000, 0x41d80000},  // 3 ^ 3
      {0xc0000000, 0x40400000, 0xc1000000},  // -2 ^ 3
      {0x3a83126f, 0x3f000000, 0x3d0186e3},  // 0.001 ^ 0.5
      {0x42f6e979, 0x3fc00000, 0x44ab7754},  // 123.456 ^ 1.5
  };
  for (const PowCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << FloatFromBits(c.x) << " ^ " << FloatFromBits(c.y));
    EXPECT_EQ(BitsOf(Pow(FloatFromBits(c.x), FloatFromBits(c.y))), c.result);
  }
}

TEST(ElementaryFunctionsTest, PowOfSpecialOperands) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // An exponent of 0 and a base of 1 give 1 even when the other operand is NaN. Otherwise NaN
  // carries through, as the third check shows.
  EXPECT_EQ(Pow(nan, 0.0f), 1.0f);
  EXPECT_EQ(Pow(1.0f, nan), 1.0f);
  EXPECT_TRUE(std::isnan(Pow(nan, 2.0f)));
  // The exponent is not a whole number, so the result is NaN and not the real cube root -2. A
  // caller that wants the root of a negative number has to handle the sign itself.
  EXPECT_TRUE(std::isnan(Pow(-8.0f, 0.33333334f)));
  EXPECT_EQ(Pow(-2.0f, 2.0f), 4.0f);
  EXPECT_EQ(Pow(0.0f, 0.33333334f), 0.0f);
  EXPECT_EQ(Pow(0.0f, -1.0f), inf);
  // 10^50 is beyond the float maximum of about 3.4e38 and becomes infinity. 10^-50 is below the
  // smallest denormal and becomes 0.
  EXPECT_EQ(Pow(10.0f, 50.0f), inf);
  EXPECT_EQ(Pow(10.0f, -50.0f), 0.0f);
  EXPECT_EQ(Pow(0.5f, inf), 0.0f);
  EXPECT_EQ(Pow(2.0f, inf), inf);
  EXPECT_EQ(Pow(inf, -1.0f), 0.0f);
}

TEST(ElementaryFunctionsTest, AcosGivesTheRoundedTrueValues) {
  struct AcosCase {
    std::uint32_t x, result;
  };
  // The results for 0.5 and -0.5 are pi/3 and 2 pi/3, so their bits differ only in the exponent.
  // For 1 the result is +0 exactly, not merely something small.
  constexpr AcosCase kCases[] = {
      {0x3f800000, 0x00000000},  // 1
      {0xbf800000, 0x40490fdb},  // -1
      {0x00000000, 0x3fc90fdb},  // 0
      {0x3f000000, 0x3f860a92},  // 0.5
      {0xbf000000, 0x40060a92},  // -0.5
      {0x3f3504f3, 0x3f490fdb},  // 0.70710677
      {0xbf666666, 0x402c323b},  // -0.9
      {0x3f7d70a4, 0x3e10efb5},  // 0.99
      {0x3e800000, 0x3fa8b807},  // 0.25
      {0xbe99999a, 0x3ff01006},  // -0.3
      {0x3f7fffef, 0x3aba9729},  // 0.999999
  };
  for (const AcosCase& c : kCases) {
    SCOPED_TRACE(FloatFromBits(c.x));
    EXPECT_EQ(BitsOf(AcosF(FloatFromBits(c.x))), c.result);
  }
  // 1.0000001f is the next float above 1, so the argument is not clamped. A caller whose dot
  // product rounds just past 1 gets NaN and has to clamp it first.
  EXPECT_TRUE(std::isnan(AcosF(1.0000001f)));
  EXPECT_TRUE(std::isnan(AcosF(std::numeric_limits<float>::quiet_NaN())));
}

TEST(ElementaryFunctionsTest, ReciprocalSquareRoot) {
  EXPECT_EQ(RSqrt(4.0f), 0.5f);
  // Division by zero gives infinity here, with no substitute value, so callers have to expect it.
  EXPECT_EQ(Reciprocal(0.0f), std::numeric_limits<float>::infinity());
  EXPECT_EQ(Sqrt(2.0f), FloatFromBits(0x3fb504f3));
}

}  // namespace
}  // namespace lm3
