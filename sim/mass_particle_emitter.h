#ifndef LUMORA_SIM_MASS_PARTICLE_EMITTER_H
#define LUMORA_SIM_MASS_PARTICLE_EMITTER_H

#include "core/mass_particle_record.h"
#include "sim/emitter_base.h"
#include "sim/generation_timing.h"
#include "sim/life_policies.h"
#include "sim/primitive_records.h"

namespace lm3::draw {
struct MassParticle;
}  // namespace lm3::draw

namespace lm3::prim::massparticle {
struct PrimitiveManipulator;
}  // namespace lm3::prim::massparticle

namespace lm3::obj::emitter {

template <typename RecordType>
using MassParticleBase = Base<RecordType, draw::MassParticle, prim::massparticle::Primitive,
                              prim::massparticle::PrimitiveManipulator,
                              policy::Life_Infinity_Countable, policy::ChildGenerateTiming_Once>;

// The MassParticle emitter: its elements always follow their parent's
// current matrices, so it keeps no parent-matrix records. It still reports
// generation-time influence when its record's matrix type asks for it.
template <typename RecordType>
class MassParticle : public MassParticleBase<RecordType> {
 public:
  bool IsParentInfluenceAlways(const RecordType* /*record*/) const override { return true; }
  bool IsParentInfluenceAtGenerate(const RecordType* record) const override {
    return res::GetMatrixParentInfluenceType(record) ==
           MatrixParentNodeInfluenceTypeConst_OnGenerateTime;
  }
};

// The generator records, then the element buffers; false when any needed
// buffer could not be had.
bool AllocateMassParticleEmitterBuffers(MassParticle<res::MassParticle>& emitter);

}  // namespace lm3::obj::emitter

#endif  // LUMORA_SIM_MASS_PARTICLE_EMITTER_H
