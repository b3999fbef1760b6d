#include "sim/particle_emitter.h"

namespace lm3::obj::emitter {

// The emitter lives in its parent's child-object block, 112 bytes per
// emitter object.
static_assert(sizeof(Particle<res::Particle>) == 112, "Particle emitter object layout");

bool AllocateParticleEmitterBuffers(Particle<res::Particle>& emitter) {
  return AllocateGeneratorsAndBuffers(emitter);
}

}  // namespace lm3::obj::emitter
