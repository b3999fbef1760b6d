#ifndef LUMORA_RENDER_RUN_VERTEX_BYTES_H
#define LUMORA_RENDER_RUN_VERTEX_BYTES_H

// What n primitives of each kind take in their emitter's sub-buffer, and
// how a fill steps its write pointer over n vertices: the sizes a draw
// entry asks its sub-buffer for, run by run. They agree with the sizes the
// draw tables reserve (render/draw_table.h), so the runs of a frame fill
// the sub-buffer exactly; a Stripe run takes two more vertices through its
// joins (render/stripe_run_hooks.h). Counts beyond 32 bits give INT32_MAX,
// which no sub-buffer grants.

#include <cstdint>

#include "render/draw_states.h"
#include "render/mass_particle_gpu_state.h"
#include "render/vertex_layout.h"

namespace lm3 {

inline std::int32_t SaturatedVertexBytes(std::int64_t count, std::int64_t bytesEach) {
  const std::int64_t bytes = count * bytesEach;
  if (bytes < 0) {
    return 0;
  }
  return bytes > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(bytes);
}

// Quad and Particle: six vertices per primitive.
inline std::int32_t QuadVertexBytes(const QuadDrawState& drawState, std::int32_t n) {
  return SaturatedVertexBytes(n, std::int64_t{kQuadVertexCount} * drawState.VertexStride);
}
inline std::uint8_t* AdvanceQuadVertices(std::uint8_t* vertex, const QuadDrawState& drawState,
                                         std::int32_t vertices) {
  return vertex + static_cast<std::intptr_t>(vertices) * drawState.VertexStride;
}

// SimpleParticle: one point vertex each.
inline std::int32_t SimpleParticleVertexBytes(const SimpleParticleDrawState& /*drawState*/,
                                              std::int32_t n) {
  return SaturatedVertexBytes(n, kSimpleParticleVertexBytes);
}
inline std::uint8_t* AdvanceSimpleParticleVertices(std::uint8_t* vertex, std::int32_t vertices) {
  return vertex + static_cast<std::intptr_t>(vertices) * kSimpleParticleVertexBytes;
}

// MassParticle: an 8-byte slot per element, which places it in a
// depth-sorted draw; nothing is written there.
inline std::int32_t MassParticleVertexBytes(const MassParticleGpuState& /*drawState*/,
                                            std::int32_t n) {
  return SaturatedVertexBytes(n, kMassParticleVertexBytes);
}

// Model: one instance record each, of the stride its draw state keeps.
inline std::int32_t ModelVertexBytes(const ModelDrawState& drawState, std::int32_t n) {
  return SaturatedVertexBytes(n, drawState.InstanceStride);
}

// Stripe: two vertices per primitive; a whole entry counts each run's two
// join vertices as one more, which may pass 32 bits.
inline std::int32_t StripeVertexBytes(const StripeDrawState& drawState, std::int64_t n) {
  return SaturatedVertexBytes(n, std::int64_t{2} * drawState.VertexStride);
}
inline std::uint8_t* AdvanceStripeVertices(std::uint8_t* vertex, const StripeDrawState& drawState,
                                           std::int32_t vertices) {
  return vertex + static_cast<std::intptr_t>(vertices) * drawState.VertexStride;
}

}  // namespace lm3

#endif  // LUMORA_RENDER_RUN_VERTEX_BYTES_H
