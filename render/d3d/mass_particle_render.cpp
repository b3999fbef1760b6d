// The point-sprite draw of a MassParticle emitter's particles: the last step
// of the emitter's draw, after its simulation step.

#include "render/d3d/mass_particle_simulation.h"

namespace lm3 {

// The particles are not drawn yet: the draw programs' pass comes with the
// MassParticle drawing.
void RenderMassParticles(MassParticleGpuState& /*state*/, DrawInfo& /*info*/,
                         const NodeDrawParams& /*params*/, const res::MassParticle* /*resource*/,
                         std::int32_t /*pairIndex*/) {}

}  // namespace lm3
