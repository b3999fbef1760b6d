#include "sim/emitter_node_steps.h"

namespace lm3::obj::emitter {

// Until the emitter pipeline generates primitives, a Model emitter has no
// primitive to move or fill, and it never finishes on its own.
void UpdateModelEmitter(ModelEmitter& /*emitter*/, const UpdateInfo& /*update*/) {}

void DrawModelEmitter(ModelEmitter& /*emitter*/, void* /*drawState*/, DrawInfo& /*info*/) {}

}  // namespace lm3::obj::emitter
