#ifndef LUMORA_SIM_MODEL_EMITTER_H
#define LUMORA_SIM_MODEL_EMITTER_H

#include "core/emitter_common_record.h"
#include "sim/emitter_base.h"
#include "sim/emitter_parent_influence.h"
#include "sim/generation_timing.h"
#include "sim/life_policies.h"
#include "sim/primitive_records.h"

namespace lm3::draw {
struct Model;
}  // namespace lm3::draw

namespace lm3::prim::model {
struct PrimitiveManipulator;
}  // namespace lm3::prim::model

namespace lm3::obj::emitter {

template <typename RecordType>
using ModelBase =
    Base<RecordType, draw::Model, prim::model::Primitive, prim::model::PrimitiveManipulator,
         policy::Life_Normal, policy::ChildGenerateTiming_Generate<policy::Life_Normal>>;

// The Model emitter: parent influence by the record's translate, rotate
// and scale types.
template <typename RecordType>
class Model : public RecordInfluencedEmitter<ModelBase<RecordType>> {};

// The generator records, then the primitive buffers; false when any needed
// buffer could not be had.
bool AllocateModelEmitterBuffers(Model<res::Model>& emitter);

}  // namespace lm3::obj::emitter

#endif  // LUMORA_SIM_MODEL_EMITTER_H
