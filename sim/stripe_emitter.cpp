#include "sim/stripe_emitter.h"

namespace lm3::obj::emitter {

// The emitter lives in its parent's child-object block, 112 bytes per
// emitter object.
static_assert(sizeof(Stripe<res::Stripe>) == 112, "Stripe emitter object layout");

bool AllocateStripeEmitterBuffers(Stripe<res::Stripe>& emitter) {
  return AllocateGeneratorsAndBuffers(emitter);
}

}  // namespace lm3::obj::emitter
