#include "sim/emitter_node_steps.h"

namespace lm3::obj::emitter {

// Until the emitter pipeline generates primitives, a SimpleParticle emitter has no
// primitive to move or fill, and it never finishes on its own.
void UpdateSimpleParticleEmitter(SimpleParticleEmitter& /*emitter*/, const UpdateInfo& /*update*/) {}

void DrawSimpleParticleEmitter(SimpleParticleEmitter& /*emitter*/, void* /*drawState*/, DrawInfo& /*info*/) {}

}  // namespace lm3::obj::emitter
