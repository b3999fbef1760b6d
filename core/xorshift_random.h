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

// The seeding and the step on the four state words alone, written once for
// any word type: the words of one generator, or those of several stepped
// side by side (simd_lanes.h). All arithmetic is modulo 2^32.
template <typename Word>
void SeedStateWords(Word& x, Word& y, Word& z, Word& w, const Word& value) {
  constexpr std::uint32_t kMultiplier = 0x19770322u;
  x = (value ^ (value >> 30)) * kMultiplier;
  y = (x ^ (x >> 30)) * kMultiplier + 1u;
  z = (y ^ (y >> 30)) * kMultiplier + 2u;
  w = (z ^ (z >> 30)) * kMultiplier + 3u;
}
template <typename Word>
void StepStateWords(Word& x, Word& y, Word& z, Word& w) {
  const Word t = x ^ (x << 11);
  x = y;
  y = z;
  z = w;
  w = w ^ (w >> 19) ^ t ^ (t >> 8);
}

// Replaces the four state words by those derived from value; the advance
// flag stays as it was.
inline void SeedRandom(XorShiftRandom& generator, std::uint32_t value) {
  SeedStateWords(generator.x, generator.y, generator.z, generator.w, value);
}

// A generator holding the state derived from value, with its advance flag
// clear: only a source for CopyRandomState.
XorShiftRandom InitRandomFromSeed(std::uint32_t value);

// The four state words; the target's advance flag stays.
void CopyRandomState(XorShiftRandom& target, const XorShiftRandom& source);

// One xorshift128 step, whatever the advance flag.
inline void NextRandom(XorShiftRandom& generator) {
  StepStateWords(generator.x, generator.y, generator.z, generator.w);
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

// The fraction every float draw reads: the drawn word w / 2^32 in double,
// in [0, 1).
inline double UnitOfWord(std::uint32_t w) { return static_cast<double>(w) / 4294967296.0; }
inline double DrawRandomUnit(XorShiftRandom& generator) {
  AdvanceRandomIfActive(generator);
  return UnitOfWord(generator.w);
}

// The arithmetic of the float draws for a drawn fraction, written once for
// one value (float, double) or several side by side (simd_lanes.h), so
// that whoever obtains the fraction computes the same bits.
inline double Widen(float v) { return v; }
inline float Narrow(double v) { return static_cast<float>(v); }

// unit * (b - a) + a in double from the float bounds, rounded once.
template <typename Double, typename Float>
Float FloatInRangeAt(const Double& unit, const Float& a, const Float& b) {
  const Double low = Widen(a);
  return Narrow(unit * (Widen(b) - low) + low);
}
// Both bounds rounded to float first.
template <typename Double, typename Float>
Float FloatAroundAt(const Double& unit, const Float& centre, const Float& range) {
  const Float lo = centre - range;
  const Float hi = centre + range;
  return FloatInRangeAt(unit, lo, hi);
}
// A shared factor, in [-1, 1).
template <typename Double>
auto SharedFactorAt(const Double& unit) {
  using Float = decltype(Narrow(unit));
  return FloatAroundAt(unit, Float(0.0f), Float(1.0f));
}
// range * factor + centre, in double and rounded once.
template <typename Float>
Float ApplySharedFactor(const Float& centre, const Float& range, const Float& factor) {
  return Narrow(Widen(range) * Widen(factor) + Widen(centre));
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

// A shared factor: one draw in [-1, 1) that scales every component's range
// (ApplySharedFactor).
float RandomSharedFactor(XorShiftRandom& generator);

}  // namespace lm3

#endif  // LUMORA_CORE_XORSHIFT_RANDOM_H
