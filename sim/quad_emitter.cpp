#include "sim/quad_emitter.h"

namespace lm3::obj::emitter {

// The emitter lives in its parent's child-object block, 112 bytes per
// emitter object.
static_assert(sizeof(Quad<res::Quad>) == 112, "Quad emitter object layout");

bool AllocateQuadEmitterBuffers(Quad<res::Quad>& emitter) {
  return AllocateGeneratorsAndBuffers(emitter);
}

}  // namespace lm3::obj::emitter
