#ifndef LUMORA_CORE_RUNTIME_STATISTICS_H
#define LUMORA_CORE_RUNTIME_STATISTICS_H

#include <cstdint>

namespace lm3 {

// Counters of one runtime context; all 0 after start-up and never reset.
// The renderer advances the draw counters, the allocation functions the
// allocated-bytes count (wrapping as 32-bit unsigned, like the header word).
struct AllocationStatistics {
  std::uint32_t VerticesDrawn = 0;
  // One per EmitterTypeConst: Quad, Particle, SimpleParticle, MassParticle,
  // Model, Stripe.
  std::uint32_t PrimitivesDrawn[6] = {};
  std::uint32_t TextureBinds = 0;
  std::uint32_t ProgramBinds = 0;
  std::uint32_t DrawCalls = 0;
  std::uint32_t AllocatedBytes = 0;
};

}  // namespace lm3

#endif  // LUMORA_CORE_RUNTIME_STATISTICS_H
