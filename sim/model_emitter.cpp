#include "sim/model_emitter.h"

namespace lm3::obj::emitter {

// The emitter lives in its parent's child-object block, 112 bytes per
// emitter object.
static_assert(sizeof(Model<res::Model>) == 112, "Model emitter object layout");

bool AllocateModelEmitterBuffers(Model<res::Model>& emitter) {
  return AllocateGeneratorsAndBuffers(emitter);
}

}  // namespace lm3::obj::emitter
