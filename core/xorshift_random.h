#ifndef LUMORA_CORE_XORSHIFT_RANDOM_H
#define LUMORA_CORE_XORSHIFT_RANDOM_H

#include <cstdint>

#include "core/vector.h"

namespace lm3 {

// The xorshift128 generator every root, ControlNull node and emitter owns.
// w is the newest word and the one every draw reads. While advance is set,
// every draw first steps the state; while it is clear, draws reread w.
struct XorShiftRandom {
  std::uint32_t x = 123456789u;
  std::uint32_t y = 362436069u;
  std::uint32_t z = 521288629u;
  std::uint32_t w = 88675123u;
  std::uint8_t advance = 1;
};

// The default state and an advance flag of 1.
void InitRandomDefault(XorShiftRandom& generator);

// Replaces the four state words by those derived from value; the advance
// flag stays as it was.
inline void SeedRandom(XorShiftRandom& generator, std::uint32_t value) {
  constexpr std::uint32_t kMultiplier = 0x19770322u;
  const std::uint32_t s0 = (value ^ (value >> 30)) * kMultiplier;
  const std::uint32_t s1 = (s0 ^ (s0 >> 30)) * kMultiplier + 1u;
  const std::uint32_t s2 = (s1 ^ (s1 >> 30)) * kMultiplier + 2u;
  const std::uint32_t s3 = (s2 ^ (s2 >> 30)) * kMultiplier + 3u;
  generator.x = s0;
  generator.y = s1;
  generator.z = s2;
  generator.w = s3;
}

// A generator holding the state derived from value, with its advance flag
// clear: only a source for CopyRandomState.
XorShiftRandom InitRandomFromSeed(std::uint32_t value);

// The four state words; the target's advance flag stays.
void CopyRandomState(XorShiftRandom& target, const XorShiftRandom& source);

// One xorshift128 step, whatever the advance flag.
inline void NextRandom(XorShiftRandom& generator) {
  const std::uint32_t t = generator.x ^ (generator.x << 11);
  generator.x = generator.y;
  generator.y = generator.z;
  generator.z = generator.w;
  generator.w = generator.w ^ (generator.w >> 19) ^ t ^ (t >> 8);
}
inline void AdvanceRandomIfActive(XorShiftRandom& generator) {
  if (generator.advance != 0) {
    NextRandom(generator);
  }
}

// The process-wide seed counter, incremented before it is returned: the
// first result is 427229987. Never reset.
std::uint32_t NextRandomSeed();

// Every draw below consumes exactly one step (when advancing), even when its
// range is empty.

// The fraction every float draw reads: w / 2^32 in double, in [0, 1).
inline double DrawRandomUnit(XorShiftRandom& generator) {
  AdvanceRandomIfActive(generator);
  return static_cast<double>(generator.w) / 4294967296.0;
}

// The arithmetic of the float draws for a drawn fraction, so that whoever
// obtains the fraction otherwise computes the same bits.
// unit * (b - a) + a in double from the float bounds, rounded once.
inline float FloatInRangeAt(double unit, float a, float b) {
  return static_cast<float>(unit * (static_cast<double>(b) - a) + a);
}
// Both bounds rounded to float first.
inline float FloatAroundAt(double unit, float centre, float range) {
  const float lo = centre - range;
  const float hi = centre + range;
  return FloatInRangeAt(unit, lo, hi);
}

// In [0, n); 0 when n is 0.
std::uint32_t RandomIntBelow(XorShiftRandom& generator, std::uint32_t n);
// In [a, b), the width taken as unsigned 32 bits and the sum wrapping; a when
// a == b.
std::int32_t RandomIntInRange(XorShiftRandom& generator, std::int32_t a, std::int32_t b);
// RandomIntInRange(centre - range, centre + range), both wrapping.
std::int32_t RandomIntAround(XorShiftRandom& generator, std::int32_t centre, std::int32_t range);

// In [0, s).
float RandomFloatBelow(XorShiftRandom& generator, float s);
// In [a, b): computed in double from the float bounds and rounded once, so b
// is reached only through that rounding.
float RandomFloatInRange(XorShiftRandom& generator, float a, float b);
// In [centre - range, centre + range), both bounds rounded to float first.
// A negative range gives values in (centre + range, centre - range].
float RandomFloatAround(XorShiftRandom& generator, float centre, float range);
// In [-range, range).
float RandomFloatSymmetric(XorShiftRandom& generator, float range);

// x, y, z drawn in that order, w = 1.
void RandomVector3Around(Vector3& out, XorShiftRandom& generator, const Vector3& centre,
                         const Vector3& range);
void RandomVector3Symmetric(Vector3& out, XorShiftRandom& generator, const Vector3& range);
// With uniform set, one draw from centre.x and range.x for all three
// components; otherwise RandomVector3Around.
void RandomVector3AroundUniform(Vector3& out, std::uint8_t uniform, XorShiftRandom& generator,
                                const Vector3& centre, const Vector3& range);

// A shared factor: one draw in [-1, 1) that scales every component's range.
float RandomSharedFactor(XorShiftRandom& generator);
inline float SharedFactorAt(double unit) { return FloatAroundAt(unit, 0.0f, 1.0f); }
// range * factor + centre, in double and rounded once.
inline float ApplySharedFactor(float centre, float range, float factor) {
  return static_cast<float>(static_cast<double>(range) * factor + centre);
}

}  // namespace lm3

#endif  // LUMORA_CORE_XORSHIFT_RANDOM_H
