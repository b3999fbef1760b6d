#ifndef LUMORA_RENDER_SIMPLE_PARTICLE_VERTEX_H
#define LUMORA_RENDER_SIMPLE_PARTICLE_VERTEX_H

// The point vertex of a SimpleParticle, drawn as one point sprite:
//   0  world position x, y, z (f32)
//   12 point size (f32): the scale times the parent scale's x
//   16 colour as the bytes B, G, R, A
// The colour ignores the parent's colour and the blend type. Mode1 effects
// premultiply it by alpha: with a = alpha x 255, the bytes are R x a,
// G x a, B x a and a, truncated as FloatToColorByte truncates; Mode0
// effects convert each channel with FloatToColorByte.

#include <cstdint>

#include "sim/primitive_records.h"

namespace lm3 {

constexpr std::int32_t kPointSizeOffset = 12;
constexpr std::int32_t kPointColorOffset = 16;

template <bool Premultiplied>
void WriteSimpleParticleVertex(std::uint8_t* vertex,
                               const prim::simpleparticle::Primitive& particle);

}  // namespace lm3

#endif  // LUMORA_RENDER_SIMPLE_PARTICLE_VERTEX_H
