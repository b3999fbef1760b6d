/*
 * Turns one particle into one point vertex: position and size are stored first, then the packed
 * colour. The particle's ParentMatrix and ParentScale are dereferenced, so both must be set.
 */
#include "render/simple_particle_vertex.h"

#include "render/vertex_layout.h"
#include "render/world_positions.h"

namespace lm3 {

template <bool Premultiplied>
void WriteSimpleParticleVertex(std::uint8_t* vertex,
                               const prim::simpleparticle::Primitive& particle) {
  Vector3 world;
  ComputeSimpleParticleWorldPosition(world, particle, *particle.ParentMatrix);
  const float head[4] = {world.x, world.y, world.z, particle.ScaleValue * particle.ParentScale->x};
  StoreFloats(vertex, head, 4);
  const Vector4& color = particle.Color;
  std::uint32_t packed;
  if constexpr (Premultiplied) {
    // Colour (1, 0.5, 0, 0.5) gives a = 127.5 and channels 127.5, 63.75 and 0, stored as 127, 63,
    // 0 and alpha 127.
    const float a = color.w * 255.0f;
    packed = PackScaledColor(FloatQuad(color.x * a, color.y * a, color.z * a, a));
  } else {
    packed = PackColor(FloatQuad(color));
  }
  StoreColorWord(vertex + kPointColorOffset, packed);
}

// The template's body is visible only here, so other sources link against these two
// instantiations.
template void WriteSimpleParticleVertex<false>(std::uint8_t* vertex,
                                               const prim::simpleparticle::Primitive& particle);
template void WriteSimpleParticleVertex<true>(std::uint8_t* vertex,
                                              const prim::simpleparticle::Primitive& particle);

}  // namespace lm3
