#include "sim/emitter_node_steps.h"

namespace lm3::obj::emitter {

// Until the emitter pipeline generates primitives, a Stripe emitter has no
// primitive to move or fill, and it never finishes on its own.
void UpdateStripeEmitter(StripeEmitter& /*emitter*/, const UpdateInfo& /*update*/) {}

void DrawStripeEmitter(StripeEmitter& /*emitter*/, void* /*drawState*/, DrawInfo& /*info*/) {}

}  // namespace lm3::obj::emitter
