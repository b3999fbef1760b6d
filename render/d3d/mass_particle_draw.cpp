// The MassParticle draw of each frame. The simulation on the graphics card
// is not built yet: a MassParticle emitter draws nothing.

#include "render/draw_device_steps.h"

namespace lm3 {

void DrawMassParticles(DrawInfo& /*info*/, const res::MassParticle* /*record*/,
                       MassParticleGpuState& /*state*/, const NodeDrawParams& /*params*/) {}

}  // namespace lm3
