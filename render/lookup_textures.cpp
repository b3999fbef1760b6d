/*
 * Fills texture memory texel by texel, stepping rows and slices by the caller's pitches rather
 * than by the texels' own width. Noise bytes are stored directly, while gradient colours are
 * blended as floats and then packed through PackTexelColor. Nothing is kept between calls: the
 * noise generator is local and seeded anew each time.
 */
#include "render/lookup_textures.h"

#include <cstring>

#include "core/xorshift_random.h"

namespace lm3 {

namespace {

// channel x 255.0 truncated toward zero, keeping the low 8 bits; a product
// beyond the i32 range gives 0.
std::uint8_t ChannelByte(float channel) {
  const double scaled = static_cast<double>(channel) * 255.0;
  // Negating the range test also catches NaN, which fails both comparisons, so the cast below
  // never gets a value it cannot hold.
  if (!(scaled > -2147483649.0 && scaled < 2147483648.0)) return 0;
  // Channels wrap instead of clamping: 2.0 gives 510, stored as 254, and -1.0 gives -255, stored
  // as 1.
  return static_cast<std::uint8_t>(static_cast<std::uint32_t>(static_cast<std::int32_t>(scaled)));
}

}  // namespace

std::uint32_t PackTexelColor(std::uint32_t format, std::uint8_t* destination,
                             const Vector4& colour) {
  switch (format) {
    case kTexelFormatA8R8G8B8:
      destination[0] = ChannelByte(colour.z);
      destination[1] = ChannelByte(colour.y);
      destination[2] = ChannelByte(colour.x);
      destination[3] = ChannelByte(colour.w);
      return 4;
    case kTexelFormatA8:
      destination[0] = ChannelByte(colour.w);
      return 1;
    case kTexelFormatL8:
      destination[0] = ChannelByte(colour.x);
      return 1;
    default:
      return 0;
  }
}

void WriteNoiseTexels(std::uint8_t* bits, std::uint32_t rowPitch, std::uint32_t slicePitch,
                      std::uint32_t seed) {
  XorShiftRandom generator;
  InitRandomDefault(generator);
  CopyRandomState(generator, InitRandomFromSeed(seed));
  // Draws below the float just above 1.0 (bit pattern 0x3F800008), so that
  // the top draws reach 255.
  const std::uint32_t aboveOneBits = 0x3F800008u;
  float aboveOne;
  std::memcpy(&aboveOne, &aboveOneBits, sizeof aboveOne);
  for (std::uint32_t z = 0; z < kNoiseVolumeSide; ++z) {
    for (std::uint32_t y = 0; y < kNoiseVolumeSide; ++y) {
      std::uint8_t* row = bits + z * slicePitch + y * rowPitch;
      for (std::uint32_t x = 0; x < kNoiseVolumeSide; ++x) {
        const float value = RandomFloatBelow(generator, aboveOne);
        // Draws stay below about 1.00000095, so the product stays under 256 and the byte cannot
        // wrap to 0.
        row[x] = static_cast<std::uint8_t>(static_cast<double>(value) * 255.0);
      }
    }
  }
}

void WriteRadialGradientTexels(std::uint8_t* bits, std::uint32_t pitch, float innerRadius,
                               float outerRadius, const Vector4& inner, const Vector4& outer) {
  // The centre is 16, so column 0 lies 16 texels away but column 31 only 15.
  const float centre = static_cast<float>(kDefaultParticleTextureSide / 2);
  for (std::uint32_t y = 0; y < kDefaultParticleTextureSide; ++y) {
    std::uint8_t* row = bits + y * pitch;
    for (std::uint32_t x = 0; x < kDefaultParticleTextureSide; ++x) {
      const float dx = static_cast<float>(x) - centre;
      const float dy = static_cast<float>(y) - centre;
      const float d = Sqrt(dx * dx + dy * dy);
      Vector4 colour;
      if (innerRadius > d) {
        colour = inner;
      } else if (outerRadius < d) {
        colour = outer;
      } else {
        // Here d lies between the radii, and s is the inner colour's share: radii 4 and 12 with d
        // = 6 give s = 0.75, t = 0.25.
        const float s = ClampFloat((outerRadius - d) / (outerRadius - innerRadius), 0.0f, 1.0f);
        const float t = 1.0f - s;
        colour = Vector4(inner.x * s + outer.x * t, inner.y * s + outer.y * t,
                         inner.z * s + outer.z * t, inner.w * s + outer.w * t);
      }
      PackTexelColor(kTexelFormatA8R8G8B8, row + 4 * x, colour);
    }
  }
}

}  // namespace lm3
