#ifndef LUMORA_SIM_SIMPLE_PARTICLE_EMITTER_H
#define LUMORA_SIM_SIMPLE_PARTICLE_EMITTER_H

#include "core/emitter_common_record.h"
#include "sim/emitter_base.h"
#include "sim/emitter_parent_influence.h"
#include "sim/generation_timing.h"
#include "sim/life_policies.h"
#include "sim/primitive_records.h"

namespace lm3::draw {
struct SimpleParticle;
}  // namespace lm3::draw

namespace lm3::prim::simpleparticle {
struct PrimitiveManipulator;
}  // namespace lm3::prim::simpleparticle

namespace lm3::obj::emitter {

template <typename RecordType>
using SimpleParticleBase = Base<RecordType, draw::SimpleParticle, prim::simpleparticle::Primitive,
                                prim::simpleparticle::PrimitiveManipulator, policy::Life_Normal,
                                policy::ChildGenerateTiming_Generate<policy::Life_Normal>>;

// The SimpleParticle emitter: parent influence by the record's translate, rotate
// and scale types.
template <typename RecordType>
class SimpleParticle : public RecordInfluencedEmitter<SimpleParticleBase<RecordType>> {};

// The generator records, then the primitive buffers; false when any needed
// buffer could not be had.
bool AllocateSimpleParticleEmitterBuffers(SimpleParticle<res::SimpleParticle>& emitter);

}  // namespace lm3::obj::emitter

#endif  // LUMORA_SIM_SIMPLE_PARTICLE_EMITTER_H
