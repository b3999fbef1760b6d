#include "core/xorshift_random.h"

namespace lm3 {
namespace {

constexpr std::uint32_t kSeedMultiplier = 0x19770322u;

std::uint32_t g_seedCounter = 0x19770322u;

// w as a fraction in [0, 1).
double DrawUnit(XorShiftRandom& generator) {
  AdvanceRandomIfActive(generator);
  return static_cast<double>(generator.w) / 4294967296.0;
}

}  // namespace

void InitRandomDefault(XorShiftRandom& generator) { generator = XorShiftRandom(); }

void SeedRandom(XorShiftRandom& generator, std::uint32_t value) {
  std::uint32_t s[4];
  s[0] = (value ^ (value >> 30)) * kSeedMultiplier;
  for (std::uint32_t i = 1; i < 4; ++i) {
    s[i] = (s[i - 1] ^ (s[i - 1] >> 30)) * kSeedMultiplier + i;
  }
  generator.x = s[0];
  generator.y = s[1];
  generator.z = s[2];
  generator.w = s[3];
}

XorShiftRandom InitRandomFromSeed(std::uint32_t value) {
  XorShiftRandom generator;
  generator.advance = 0;
  SeedRandom(generator, value);
  return generator;
}

void CopyRandomState(XorShiftRandom& target, const XorShiftRandom& source) {
  target.x = source.x;
  target.y = source.y;
  target.z = source.z;
  target.w = source.w;
}

void NextRandom(XorShiftRandom& generator) {
  const std::uint32_t t = generator.x ^ (generator.x << 11);
  generator.x = generator.y;
  generator.y = generator.z;
  generator.z = generator.w;
  generator.w = generator.w ^ (generator.w >> 19) ^ t ^ (t >> 8);
}

void AdvanceRandomIfActive(XorShiftRandom& generator) {
  if (generator.advance != 0) {
    NextRandom(generator);
  }
}

std::uint32_t NextRandomSeed() { return ++g_seedCounter; }

std::uint32_t RandomIntBelow(XorShiftRandom& generator, std::uint32_t n) {
  AdvanceRandomIfActive(generator);
  return n == 0 ? 0 : generator.w % n;
}

std::int32_t RandomIntInRange(XorShiftRandom& generator, std::int32_t a, std::int32_t b) {
  AdvanceRandomIfActive(generator);
  if (a == b) {
    return a;
  }
  // Width and sum in unsigned arithmetic: they wrap as 32-bit values.
  const std::uint32_t width = static_cast<std::uint32_t>(b) - static_cast<std::uint32_t>(a);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + generator.w % width);
}

std::int32_t RandomIntAround(XorShiftRandom& generator, std::int32_t centre, std::int32_t range) {
  const auto c = static_cast<std::uint32_t>(centre);
  const auto r = static_cast<std::uint32_t>(range);
  return RandomIntInRange(generator, static_cast<std::int32_t>(c - r),
                          static_cast<std::int32_t>(c + r));
}

float RandomFloatBelow(XorShiftRandom& generator, float s) {
  return static_cast<float>(DrawUnit(generator) * s);
}

float RandomFloatInRange(XorShiftRandom& generator, float a, float b) {
  const double unit = DrawUnit(generator);
  return static_cast<float>(unit * (static_cast<double>(b) - a) + a);
}

float RandomFloatAround(XorShiftRandom& generator, float centre, float range) {
  const float lo = centre - range;
  const float hi = centre + range;
  return RandomFloatInRange(generator, lo, hi);
}

float RandomFloatSymmetric(XorShiftRandom& generator, float range) {
  return RandomFloatInRange(generator, -range, range);
}

void RandomVector3Around(Vector3& out, XorShiftRandom& generator, const Vector3& centre,
                         const Vector3& range) {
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
    const float value = RandomFloatAround(generator, centre.x, range.x);
    out = Vector3(value, value, value);
    return;
  }
  RandomVector3Around(out, generator, centre, range);
}

float RandomSharedFactor(XorShiftRandom& generator) {
  return RandomFloatAround(generator, 0.0f, 1.0f);
}

float ApplySharedFactor(float centre, float range, float factor) {
  return static_cast<float>(static_cast<double>(range) * factor + centre);
}

}  // namespace lm3
