#ifndef LUMORA_SIM_EMITTER_FIELD_STEPS_H
#define LUMORA_SIM_EMITTER_FIELD_STEPS_H

// Where the emitter pipeline hands its primitives to the field children of
// the emitter: field states are built for each generated range, prepared
// for every live primitive after the update, and applied once the parent
// matrices of the update are known. An emitter without field children
// (field-state size 0) has nothing to do in any of them.
//
// The field kinds themselves are not there yet: until they are, the
// primitives of an emitter with field children move as if it had none.

#include <cstdint>

#include "core/update_info.h"

namespace lm3::obj::emitter {

template <typename Emitter>
void BuildEmitterFieldStates(Emitter& /*emitter*/, std::int32_t /*first*/, std::int32_t /*end*/) {}

template <typename Emitter>
void PrepareEmitterFields(Emitter& /*emitter*/, const UpdateInfo& /*update*/) {}

template <typename Emitter>
void ApplyEmitterFields(Emitter& /*emitter*/, const UpdateInfo& /*update*/) {}

}  // namespace lm3::obj::emitter

#endif  // LUMORA_SIM_EMITTER_FIELD_STEPS_H
