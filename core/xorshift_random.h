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
void SeedRandom(XorShiftRandom& generator, std::uint32_t value);

// A generator holding the state derived from value, with its advance flag
// clear: only a source for CopyRandomState.
XorShiftRandom InitRandomFromSeed(std::uint32_t value);

// The four state words; the target's advance flag stays.
void CopyRandomState(XorShiftRandom& target, const XorShiftRandom& source);

// One xorshift128 step, whatever the advance flag.
void NextRandom(XorShiftRandom& generator);
void AdvanceRandomIfActive(XorShiftRandom& generator);

// The process-wide seed counter, incremented before it is returned: the
// first result is 427229987. Never reset.
std::uint32_t NextRandomSeed();

// Every draw below consumes exactly one step (when advancing), even when its
// range is empty.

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
// range * factor + centre, in double and rounded once.
float ApplySharedFactor(float centre, float range, float factor);

}  // namespace lm3

#endif  // LUMORA_CORE_XORSHIFT_RANDOM_H
