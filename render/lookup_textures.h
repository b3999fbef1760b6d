#ifndef LUMORA_RENDER_LOOKUP_TEXTURES_H
#define LUMORA_RENDER_LOOKUP_TEXTURES_H

// The texels of the two lookup textures the renderer builds on the CPU at
// start, written into locked texture memory: the 32 x 32 x 32 noise volume
// the GPU-particle programs sample, and the soft round sprite a MassParticle
// emitter without a texture of its own is drawn with.

#include <cstdint>

#include "core/vector.h"

namespace lm3 {

constexpr std::uint32_t kNoiseVolumeSide = 32;
constexpr std::uint32_t kDefaultParticleTextureSide = 32;

// The texel formats PackTexelColor writes, by their Direct3D 9 codes.
constexpr std::uint32_t kTexelFormatA8R8G8B8 = 21;
constexpr std::uint32_t kTexelFormatA8 = 28;
constexpr std::uint32_t kTexelFormatL8 = 50;

// One texel of `colour` (red, green, blue, alpha in x, y, z, w) at
// `destination`: A8R8G8B8 as the bytes blue, green, red, alpha; A8 as alpha
// alone; L8 as red alone; each channel x 255.0 truncated toward zero, its
// low 8 bits kept. Returns the bytes written: 4, 1, or 0 for any other
// format.
std::uint32_t PackTexelColor(std::uint32_t format, std::uint8_t* destination,
                             const Vector4& colour);

// The L8 noise volume: one draw in [0, 1] of one generator seeded with
// `seed` per texel, taken z, y, x with x fastest; the same seed gives the
// same volume.
void WriteNoiseTexels(std::uint8_t* bits, std::uint32_t rowPitch, std::uint32_t slicePitch,
                      std::uint32_t seed);

// The A8R8G8B8 sprite: `inner` within `innerRadius` texels of texel (16, 16),
// `outer` beyond `outerRadius`, blended linearly between.
void WriteRadialGradientTexels(std::uint8_t* bits, std::uint32_t pitch, float innerRadius,
                               float outerRadius, const Vector4& inner, const Vector4& outer);

}  // namespace lm3

#endif  // LUMORA_RENDER_LOOKUP_TEXTURES_H
