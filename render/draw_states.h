#ifndef LUMORA_RENDER_DRAW_STATES_H
#define LUMORA_RENDER_DRAW_STATES_H

// The per-emitter draw-state objects of a draw-table set, one per entry and
// kind (MassParticle's is render/mass_particle_gpu_state.h). The set creates
// them once per instance; the fills and the draws of every vertex buffer
// share them.

#include <cstdint>

#include "core/resource_handles.h"

namespace lm3 {

// Quad and Particle emitters.
struct QuadDrawState {
  // The textures of layers 0 and 1 at the last draw.
  texture::HandleBase* LayerTextures[2] = {nullptr, nullptr};
  std::int32_t VertexStride = 0;
};

struct SimpleParticleDrawState {
  // The texture at the last draw.
  texture::HandleBase* Texture = nullptr;
};

struct ModelDrawState {
  // Bytes of one model instance record.
  std::int32_t InstanceStride = 0;
};

struct StripeDrawState {
  texture::HandleBase* LayerTextures[2] = {nullptr, nullptr};
  // The vertex kept to join the next strip to the last.
  std::uint8_t* KeptVertex = nullptr;
  std::int32_t VertexStride = 0;
};

static_assert(sizeof(QuadDrawState) == 3 * 4 && sizeof(SimpleParticleDrawState) == 4 &&
                  sizeof(ModelDrawState) == 4 && sizeof(StripeDrawState) == 4 * 4,
              "draw-state layouts");

}  // namespace lm3

#endif  // LUMORA_RENDER_DRAW_STATES_H
