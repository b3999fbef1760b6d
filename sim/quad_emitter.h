#ifndef LUMORA_SIM_QUAD_EMITTER_H
#define LUMORA_SIM_QUAD_EMITTER_H

#include "core/emitter_common_record.h"
#include "sim/emitter_base.h"
#include "sim/emitter_parent_influence.h"
#include "sim/generation_timing.h"
#include "sim/life_policies.h"
#include "sim/primitive_records.h"

namespace lm3::draw {
struct Quad;
}  // namespace lm3::draw

namespace lm3::prim::quad {
struct PrimitiveManipulator;
}  // namespace lm3::prim::quad

namespace lm3::obj::emitter {

template <typename RecordType>
using QuadBase =
    Base<RecordType, draw::Quad, prim::quad::Primitive, prim::quad::PrimitiveManipulator,
         policy::Life_Normal, policy::ChildGenerateTiming_Generate<policy::Life_Normal>>;

// The Quad emitter: parent influence by the record's translate, rotate
// and scale types.
template <typename RecordType>
class Quad : public RecordInfluencedEmitter<QuadBase<RecordType>> {};

// The generator records, then the primitive buffers; false when any needed
// buffer could not be had.
bool AllocateQuadEmitterBuffers(Quad<res::Quad>& emitter);

}  // namespace lm3::obj::emitter

#endif  // LUMORA_SIM_QUAD_EMITTER_H
