#include "sim/simple_particle_emitter.h"

namespace lm3::obj::emitter {

// The emitter lives in its parent's child-object block, 112 bytes per
// emitter object.
static_assert(sizeof(SimpleParticle<res::SimpleParticle>) == 112,
              "SimpleParticle emitter object layout");

bool AllocateSimpleParticleEmitterBuffers(SimpleParticle<res::SimpleParticle>& emitter) {
  return AllocateGeneratorsAndBuffers(emitter);
}

}  // namespace lm3::obj::emitter
