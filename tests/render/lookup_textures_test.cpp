/*
 * Checks, byte by byte, what the texel writers put into plain memory: single packed colours, a
 * radial gradient and a volume of noise. Each buffer starts out filled with 0xAA, so a write to a
 * byte that should be left alone shows up in the comparison. The gradient and the noise get
 * pitches wider than their texels, which catches a writer that takes the rows to be tightly
 * packed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/xorshift_random.h"
#include "render/lookup_textures.h"

namespace lm3 {
namespace {

TEST(PackTexelColor, WritesTheFormatsBytesAndCountsThem) {
  struct Case {
    std::uint32_t format;
    Vector4 colour;
    // The expected return value; a format that isn't handled gives 0 and leaves the texel as it
    // was.
    std::uint32_t written;
    std::vector<std::uint8_t> bytes;  // the first four bytes after the call
  };
  const Case cases[] = {
      // Blue, green, red, alpha; 0.5 x 255 = 127.5 truncates to 127.
      {kTexelFormatA8R8G8B8, Vector4(0.25f, 0.5f, 1.0f, 0.0f), 4, {255, 127, 63, 0}},
      // No clamping: 2.0 gives 510, whose low byte is 0xFE; -0.5 gives -127.
      {kTexelFormatA8R8G8B8, Vector4(2.0f, -0.5f, 0.0f, 1.0f), 4, {0, 0x81, 0xFE, 255}},
      {kTexelFormatL8, Vector4(1.0f, 0.0f, 0.0f, 0.0f), 1, {255, 0xAA, 0xAA, 0xAA}},
      {kTexelFormatA8, Vector4(1.0f, 1.0f, 1.0f, 0.5f), 1, {127, 0xAA, 0xAA, 0xAA}},
      {22 /* X8R8G8B8 */, Vector4(1.0f, 1.0f, 1.0f, 1.0f), 0, {0xAA, 0xAA, 0xAA, 0xAA}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    std::vector<std::uint8_t> texel(4, 0xAA);
    EXPECT_EQ(PackTexelColor(c.format, texel.data(), c.colour), c.written);
    EXPECT_EQ(texel, c.bytes);
  }
}

// The sprite is centred on texel (16, 16), not on the middle of the texture.
TEST(RadialGradientTexels, OpaqueWhiteDiscFadingToTransparentBlack) {
  constexpr std::uint32_t kPitch = 4 * kDefaultParticleTextureSide + 8;
  std::vector<std::uint8_t> bits(kPitch * kDefaultParticleTextureSide, 0xAA);
  WriteRadialGradientTexels(bits.data(), kPitch, 8.0f, 16.0f, Vector4(1, 1, 1, 1),
                            Vector4(0, 0, 0, 0));
  // The words compared below have four equal bytes each, so the checks don't depend on the
  // machine's byte order.
  auto texel = [&](std::uint32_t x, std::uint32_t y) {
    std::uint32_t word;
    std::memcpy(&word, &bits[y * kPitch + 4 * x], 4);
    return word;
  };
  EXPECT_EQ(texel(16, 16), 0xFFFFFFFFu);
  EXPECT_EQ(texel(16, 8), 0xFFFFFFFFu);   // radius 8: the blend's inner end
  EXPECT_EQ(texel(16, 4), 0x7F7F7F7Fu);   // radius 12: half of each channel
  EXPECT_EQ(texel(16, 0), 0x00000000u);   // radius 16
  EXPECT_EQ(texel(31, 16), 0x1F1F1F1Fu);  // radius 15: 1/8 of each channel, 31
  // The corner is about 22.6 texels from the centre, past the outer radius, so the blend has to be
  // held at its end there.
  EXPECT_EQ(texel(0, 0), 0x00000000u);
  // The row padding is left alone.
  EXPECT_EQ(bits[kPitch - 1], 0xAA);
}

TEST(NoiseTexels, OneDrawPerTexelInZYXOrderAndTheSameForOneSeed) {
  constexpr std::uint32_t kRowPitch = kNoiseVolumeSide + 4;
  constexpr std::uint32_t kSlicePitch = kRowPitch * kNoiseVolumeSide + 16;
  const std::size_t bytes = kSlicePitch * kNoiseVolumeSide;
  std::vector<std::uint8_t> first(bytes, 0xAA), second(bytes, 0xAA), other(bytes, 0xAA);
  WriteNoiseTexels(first.data(), kRowPitch, kSlicePitch, 1234u);
  WriteNoiseTexels(second.data(), kRowPitch, kSlicePitch, 1234u);
  WriteNoiseTexels(other.data(), kRowPitch, kSlicePitch, 1235u);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);

  XorShiftRandom generator;
  InitRandomDefault(generator);
  CopyRandomState(generator, InitRandomFromSeed(1234u));
  // 1 + 2^-20. Even a draw equal to this bound gives 255.0002, which truncates to 255, so the
  // product still fits a byte.
  const float aboveOne = 1.0000009536743164f;
  std::vector<std::uint8_t> expected(bytes, 0xAA);
  // The generator's state moves on with each draw, so the nesting matters: with x and y swapped,
  // the same values would land on other texels.
  for (std::uint32_t z = 0; z < kNoiseVolumeSide; ++z)
    for (std::uint32_t y = 0; y < kNoiseVolumeSide; ++y)
      for (std::uint32_t x = 0; x < kNoiseVolumeSide; ++x)
        expected[z * kSlicePitch + y * kRowPitch + x] = static_cast<std::uint8_t>(
            static_cast<double>(RandomFloatBelow(generator, aboveOne)) * 255.0);
  EXPECT_EQ(first, expected);
}

}  // namespace
}  // namespace lm3
