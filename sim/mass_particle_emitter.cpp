#include "sim/mass_particle_emitter.h"

namespace lm3::obj::emitter {

// The emitter lives in its parent's child-object block, 112 bytes per
// emitter object.
static_assert(sizeof(MassParticle<res::MassParticle>) == 112, "MassParticle emitter object layout");

bool AllocateMassParticleEmitterBuffers(MassParticle<res::MassParticle>& emitter) {
  return AllocateGeneratorsAndBuffers(emitter);
}

}  // namespace lm3::obj::emitter
