#ifndef LUMORA_SIM_STRIPE_EMITTER_H
#define LUMORA_SIM_STRIPE_EMITTER_H

#include "core/emitter_common_record.h"
#include "sim/emitter_base.h"
#include "sim/emitter_parent_influence.h"
#include "sim/generation_timing.h"
#include "sim/life_policies.h"
#include "sim/primitive_records.h"

namespace lm3::draw {
struct Stripe;
}  // namespace lm3::draw

namespace lm3::prim::stripe {
struct PrimitiveManipulator;
}  // namespace lm3::prim::stripe

namespace lm3::obj::emitter {

template <typename RecordType>
using StripeBase =
    Base<RecordType, draw::Stripe, prim::stripe::Primitive, prim::stripe::PrimitiveManipulator,
         policy::Life_Normal, policy::ChildGenerateTiming_Generate<policy::Life_Normal>>;

// The Stripe emitter: parent influence by the record's translate, rotate
// and scale types, which the record keeps 4 bytes earlier than the other
// kinds (the record accessors read them at its own offsets).
template <typename RecordType>
class Stripe : public RecordInfluencedEmitter<StripeBase<RecordType>> {};

// The generator records, then the primitive buffers; false when any needed
// buffer could not be had.
bool AllocateStripeEmitterBuffers(Stripe<res::Stripe>& emitter);

}  // namespace lm3::obj::emitter

#endif  // LUMORA_SIM_STRIPE_EMITTER_H
