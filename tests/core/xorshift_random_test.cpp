#include "core/xorshift_random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "float_bits.h"

namespace lm3 {
namespace {

void ExpectState(const XorShiftRandom& g, std::uint32_t x, std::uint32_t y, std::uint32_t z,
                 std::uint32_t w) {
  EXPECT_EQ(g.x, x);
  EXPECT_EQ(g.y, y);
  EXPECT_EQ(g.z, z);
  EXPECT_EQ(g.w, w);
}

TEST(XorShiftRandomTest, DefaultStateAndFirstStep) {
  XorShiftRandom g;
  ExpectState(g, 123456789u, 362436069u, 521288629u, 88675123u);
  EXPECT_EQ(g.advance, 1);
  NextRandom(g);
  EXPECT_EQ(g.w, 3701687786u);
  XorShiftRandom fresh;
  EXPECT_EQ(RandomIntBelow(fresh, 1000u), 786u);
  EXPECT_EQ(RandomIntBelow(fresh, 1000u), 110u);
  EXPECT_EQ(RandomIntBelow(fresh, 1000u), 618u);
}

TEST(XorShiftRandomTest, SeedingDerivesAllFourWords) {
  XorShiftRandom g;
  g.advance = 0;
  SeedRandom(g, 0u);
  ExpectState(g, 0u, 1u, 427229988u, 3230914251u);
  EXPECT_EQ(g.advance, 0);
  SeedRandom(g, 1u);
  ExpectState(g, 427229986u, 2376454277u, 3745007344u, 71517513u);
  SeedRandom(g, 7u);
  ExpectState(g, 2990609902u, 2895818073u, 887101208u, 3123730739u);

  const XorShiftRandom source = InitRandomFromSeed(7u);
  ExpectState(source, 2990609902u, 2895818073u, 887101208u, 3123730739u);
  XorShiftRandom target;
  CopyRandomState(target, source);
  ExpectState(target, 2990609902u, 2895818073u, 887101208u, 3123730739u);
  EXPECT_EQ(target.advance, 1);
  InitRandomDefault(target);
  ExpectState(target, 123456789u, 362436069u, 521288629u, 88675123u);
}

// One draw of each kind from a generator seeded with 1, in this order: the
// order of draws is part of the behaviour, so a changed step count anywhere
// shifts every later value.
TEST(XorShiftRandomTest, DrawSequenceFromAFixedSeed) {
  XorShiftRandom g;
  SeedRandom(g, 1u);
  EXPECT_EQ(RandomIntBelow(g, 7u), 6u);
  EXPECT_EQ(RandomIntInRange(g, -5, 5), -5);
  EXPECT_EQ(BitsOf(RandomFloatBelow(g, 3.0f)), 0x3ea2a96du);
  EXPECT_EQ(BitsOf(RandomFloatInRange(g, -2.0f, 6.0f)), 0xbfea5290u);
  EXPECT_EQ(BitsOf(RandomFloatAround(g, 10.0f, 2.5f)), 0x41349775u);
  EXPECT_EQ(BitsOf(RandomFloatAround(g, 1.0f, -0.5f)), 0x3f4fcdfeu);
  EXPECT_EQ(BitsOf(RandomFloatSymmetric(g, 4.0f)), 0xbfd735d5u);
  Vector3 v;
  RandomVector3Around(v, g, Vector3(1.0f, 2.0f, -3.0f, 9.0f), Vector3(0.5f, 1.0f, 0.25f, 9.0f));
  EXPECT_EQ(BitsOf(v.x), 0x3f15d90cu);
  EXPECT_EQ(BitsOf(v.y), 0x4038cca5u);
  EXPECT_EQ(BitsOf(v.z), 0xc035cc8du);
  EXPECT_EQ(v.w, 1.0f);
  EXPECT_EQ(BitsOf(RandomSharedFactor(g)), 0xbf61ba6au);
  EXPECT_EQ(g.w, 253938463u);
}

TEST(XorShiftRandomTest, EmptyRangesStillConsumeOneStep) {
  XorShiftRandom reference;
  SeedRandom(reference, 3u);
  XorShiftRandom g = reference;
  EXPECT_EQ(RandomIntBelow(g, 0u), 0u);
  EXPECT_EQ(RandomIntInRange(g, 5, 5), 5);
  EXPECT_EQ(RandomIntAround(g, 9, 0), 9);
  EXPECT_EQ(RandomFloatAround(g, 2.5f, 0.0f), 2.5f);
  EXPECT_EQ(RandomFloatBelow(g, 0.0f), 0.0f);
  for (int i = 0; i < 5; ++i) {
    NextRandom(reference);
  }
  ExpectState(g, reference.x, reference.y, reference.z, reference.w);
}

TEST(XorShiftRandomTest, ClearedAdvanceFlagRereadsTheSameWord) {
  XorShiftRandom g;
  g.advance = 0;
  const std::uint32_t w = g.w;
  EXPECT_EQ(RandomIntBelow(g, 0xffffffffu), w);
  EXPECT_EQ(RandomIntBelow(g, 0xffffffffu), w);
  EXPECT_EQ(RandomFloatBelow(g, 1.0f), RandomFloatBelow(g, 1.0f));
  EXPECT_EQ(g.w, w);
}

TEST(XorShiftRandomTest, HalfOpenIntervalBounds) {
  // w = 0 gives the lower bound; the largest w stays below the upper bound
  // unless rounding to float reaches it.
  XorShiftRandom g;
  g.advance = 0;
  g.w = 0u;
  EXPECT_EQ(RandomFloatInRange(g, -1.0f, 1.0f), -1.0f);
  EXPECT_EQ(RandomIntInRange(g, -3, 4), -3);
  g.w = 0xffffffffu;
  EXPECT_EQ(BitsOf(RandomFloatInRange(g, 0.0f, 1.0f)), 0x3f800000u);  // rounded up to b
  EXPECT_EQ(BitsOf(RandomFloatInRange(g, 0.0f, 0.5f)), 0x3f000000u);
  EXPECT_EQ(RandomIntInRange(g, -3, 4), 0);  // 0xffffffff mod 7 = 3
  EXPECT_EQ(RandomIntBelow(g, 10u), 5u);
  // A negative range mirrors the interval: (centre + range, centre - range].
  g.w = 0u;
  EXPECT_EQ(RandomFloatAround(g, 1.0f, -0.5f), 1.5f);
}

TEST(XorShiftRandomTest, IntegerBoundsWrapAsThirtyTwoBitValues) {
  XorShiftRandom g;
  g.advance = 0;
  g.w = 1u;
  // centre + range wraps to INT32_MIN; the width is 2 as an unsigned value.
  EXPECT_EQ(RandomIntAround(g, INT32_MAX, 1), INT32_MAX);
  // b < a: the width is taken as unsigned, so the result lies above a.
  g.w = 10u;
  EXPECT_EQ(RandomIntInRange(g, 5, 2), 15);
  g.w = 0xfffffffeu;
  EXPECT_EQ(RandomIntInRange(g, INT32_MIN, INT32_MAX), INT32_MAX - 1);
}

TEST(XorShiftRandomTest, UniformVectorDrawsOnce) {
  XorShiftRandom g;
  SeedRandom(g, 1u);
  XorShiftRandom reference = g;
  Vector3 v;
  RandomVector3AroundUniform(v, 1, g, Vector3(10.0f, 0.0f, 0.0f), Vector3(2.5f, 100.0f, 100.0f));
  EXPECT_EQ(v.x, v.y);
  EXPECT_EQ(v.x, v.z);
  EXPECT_EQ(v.x, RandomFloatAround(reference, 10.0f, 2.5f));
  ExpectState(g, reference.x, reference.y, reference.z, reference.w);

  RandomVector3AroundUniform(v, 0, g, Vector3(1.0f, 2.0f, 3.0f), Vector3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(v.x, 1.0f);
  EXPECT_EQ(v.y, 2.0f);
  EXPECT_EQ(v.z, 3.0f);
  Vector3 symmetric;
  RandomVector3Symmetric(symmetric, g, Vector3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(symmetric.w, 1.0f);
  for (int i = 0; i < 6; ++i) {
    NextRandom(reference);
  }
  ExpectState(g, reference.x, reference.y, reference.z, reference.w);
}

TEST(XorShiftRandomTest, SharedFactorIsFormedInDouble) {
  // 3 * (1/3) + 0.1 rounds once in double; two float roundings would differ.
  const float factor = 1.0f / 3.0f;
  EXPECT_EQ(BitsOf(ApplySharedFactor(0.1f, 3.0f, factor)),
            BitsOf(static_cast<float>(3.0 * static_cast<double>(factor) + 0.1f)));
  EXPECT_EQ(ApplySharedFactor(5.0f, 2.0f, -1.0f), 3.0f);
}

// The counter is process-wide, so its first values are checked in a fresh
// process.
TEST(XorShiftRandomDeathTest, SeedCounterStartsAfterItsInitialValue) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const bool ok = NextRandomSeed() == 427229987u && NextRandomSeed() == 427229988u;
        std::exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  const std::uint32_t first = NextRandomSeed();
  EXPECT_EQ(NextRandomSeed(), first + 1u);
}

}  // namespace
}  // namespace lm3
