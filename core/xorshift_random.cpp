/*
 * Draws integers, floats and vectors from the newest state word of a generator. Integers take that
 * word modulo a width; floats scale its fraction of 2^32 in double through the header's templates.
 * While advance is set, the number and order of draws decide what every later draw returns, so
 * both must stay fixed in each function.
 */
#include "core/xorshift_random.h"

namespace lm3 {
namespace {

std::uint32_t g_seedCounter = 0x19770322u;

}  // namespace

void InitRandomDefault(XorShiftRandom& generator) { generator = XorShiftRandom(); }

XorShiftRandom InitRandomFromSeed(std::uint32_t value) {
  XorShiftRandom generator;
  generator.advance = 0;
  SeedRandom(generator, value);
  return generator;
}

// Copied word by word, because assigning the whole struct would also overwrite the target's
// advance flag.
void CopyRandomState(XorShiftRandom& target, const XorShiftRandom& source) {
  target.x = source.x;
  target.y = source.y;
  target.z = source.z;
  target.w = source.w;
}

std::uint32_t NextRandomSeed() { return ++g_seedCounter; }

std::uint32_t RandomIntBelow(XorShiftRandom& generator, std::uint32_t n) {
  // Steps before n is tested, so an empty range moves the sequence on like any other.
  AdvanceRandomIfActive(generator);
  return n == 0 ? 0 : generator.w % n;
}

std::int32_t RandomIntInRange(XorShiftRandom& generator, std::int32_t a, std::int32_t b) {
  AdvanceRandomIfActive(generator);
  // Also keeps a zero width away from the modulo below.
  if (a == b) {
    return a;
  }
  // Width and sum in unsigned arithmetic: they wrap as 32-bit values.
  const std::uint32_t width = static_cast<std::uint32_t>(b) - static_cast<std::uint32_t>(a);
  // For a = -3 and b = 2 the width is 5; a drawn word of 12 leaves 2, giving -1.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + generator.w % width);
}

std::int32_t RandomIntAround(XorShiftRandom& generator, std::int32_t centre, std::int32_t range) {
  const auto c = static_cast<std::uint32_t>(centre);
  const auto r = static_cast<std::uint32_t>(range);
  // Centre 10 with range 3 gives 7 to 12: the upper bound 13 is excluded.
  return RandomIntInRange(generator, static_cast<std::int32_t>(c - r),
                          static_cast<std::int32_t>(c + r));
}

float RandomFloatBelow(XorShiftRandom& generator, float s) {
  return static_cast<float>(DrawRandomUnit(generator) * s);
}

float RandomFloatInRange(XorShiftRandom& generator, float a, float b) {
  return FloatInRangeAt(DrawRandomUnit(generator), a, b);
}

float RandomFloatAround(XorShiftRandom& generator, float centre, float range) {
  return FloatAroundAt(DrawRandomUnit(generator), centre, range);
}

float RandomFloatSymmetric(XorShiftRandom& generator, float range) {
  return RandomFloatInRange(generator, -range, range);
}

void RandomVector3Around(Vector3& out, XorShiftRandom& generator, const Vector3& centre,
                         const Vector3& range) {
  // Named locals fix the order x, y, z, which constructor arguments would leave unspecified, and
  // out is written only after centre and range are read.
  const float x = RandomFloatAround(generator, centre.x, range.x);
  const float y = RandomFloatAround(generator, centre.y, range.y);
  const float z = RandomFloatAround(generator, centre.z, range.z);
  out = Vector3(x, y, z);
}

void RandomVector3Symmetric(Vector3& out, XorShiftRandom& generator, const Vector3& range) {
  const float x = RandomFloatSymmetric(generator, range.x);
  const float y = RandomFloatSymmetric(generator, range.y);
  const float z = RandomFloatSymmetric(generator, range.z);
  out = Vector3(x, y, z);
}

void RandomVector3AroundUniform(Vector3& out, std::uint8_t uniform, XorShiftRandom& generator,
                                const Vector3& centre, const Vector3& range) {
  if (uniform != 0) {
    // Takes one step where the other branch takes three; the y and z of centre and range are
    // ignored.
    const float value = RandomFloatAround(generator, centre.x, range.x);
    out = Vector3(value, value, value);
    return;
  }
  RandomVector3Around(out, generator, centre, range);
}

float RandomSharedFactor(XorShiftRandom& generator) {
  // A fraction of 0.75 gives 0.75 * 2 - 1 = 0.5.
  return SharedFactorAt(DrawRandomUnit(generator));
}

}  // namespace lm3
