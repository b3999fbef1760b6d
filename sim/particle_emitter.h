#ifndef LUMORA_SIM_PARTICLE_EMITTER_H
#define LUMORA_SIM_PARTICLE_EMITTER_H

#include "core/emitter_common_record.h"
#include "sim/emitter_base.h"
#include "sim/emitter_parent_influence.h"
#include "sim/generation_timing.h"
#include "sim/life_policies.h"
#include "sim/primitive_records.h"

namespace lm3::draw {
struct Particle;
}  // namespace lm3::draw

namespace lm3::prim::particle {
struct PrimitiveManipulator;
}  // namespace lm3::prim::particle

namespace lm3::obj::emitter {

template <typename RecordType>
using ParticleBase = Base<RecordType, draw::Particle, prim::particle::Primitive,
                          prim::particle::PrimitiveManipulator, policy::Life_Normal,
                          policy::ChildGenerateTiming_Generate<policy::Life_Normal>>;

// The Particle emitter: parent influence by the record's translate, rotate
// and scale types.
template <typename RecordType>
class Particle : public RecordInfluencedEmitter<ParticleBase<RecordType>> {};

// The generator records, then the primitive buffers; false when any needed
// buffer could not be had.
bool AllocateParticleEmitterBuffers(Particle<res::Particle>& emitter);

}  // namespace lm3::obj::emitter

#endif  // LUMORA_SIM_PARTICLE_EMITTER_H
