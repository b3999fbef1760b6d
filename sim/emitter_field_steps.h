#ifndef LUMORA_SIM_EMITTER_FIELD_STEPS_H
#define LUMORA_SIM_EMITTER_FIELD_STEPS_H

// Where the emitter pipeline hands its primitives to the field children of
// the emitter: field states are built for each generated range, prepared
// for every live primitive after the update, and applied once the parent
// matrices of the update are known. An emitter without field children
// (field-state size 0) has nothing to do in any of them.

#include <cstdint>

#include "core/node_header.h"
#include "core/update_info.h"
#include "sim/field_children.h"

namespace lm3::obj::emitter {

template <typename Emitter>
const res::NodeHeader* EmitterNode(const Emitter& emitter) {
  return reinterpret_cast<const res::NodeHeader*>(emitter.NodeRecord);
}

// The field-state block of a primitive slot.
template <typename Emitter>
std::uint8_t* FieldStateBlock(Emitter& emitter, std::int32_t slot) {
  return emitter.FieldStates + static_cast<std::uint32_t>(slot) * emitter.FieldBlockSize;
}

// The blocks of the new primitives [first, end), drawn from the emitter's
// own generator (not the copy the primitives were initialised from).
template <typename Emitter>
void BuildEmitterFieldStates(Emitter& emitter, std::int32_t first, std::int32_t end) {
  if (emitter.FieldBlockSize == 0) {
    return;
  }
  BuildPrimitiveFieldStates(emitter.Primitives + first, emitter.Primitives + end,
                            FieldStateBlock(emitter, first), EmitterNode(emitter), emitter.Random);
}

// Each live primitive's records brought up to its life progress, in
// live-list order.
template <typename Emitter>
void PrepareEmitterFields(Emitter& emitter, const UpdateInfo& update) {
  if (emitter.FieldBlockSize == 0) {
    return;
  }
  for (std::int32_t i = 0; i < emitter.LiveTotal; ++i) {
    const std::int32_t slot = emitter.LiveIndices[i];
    PrepareFieldStates(FieldStateBlock(emitter, slot), EmitterNode(emitter), update,
                       GetPrimitiveFieldTime(emitter.Primitives[slot]));
  }
}

// Each live primitive's field offset summed anew from the emitter's fields.
template <typename Emitter>
void ApplyEmitterFields(Emitter& emitter, const UpdateInfo& update) {
  if (emitter.FieldBlockSize == 0) {
    return;
  }
  for (std::int32_t i = 0; i < emitter.LiveTotal; ++i) {
    const std::int32_t slot = emitter.LiveIndices[i];
    ApplyFieldsToPrimitive(emitter.Primitives[slot], FieldStateBlock(emitter, slot),
                           EmitterNode(emitter), update, *emitter.State);
  }
}

}  // namespace lm3::obj::emitter

#endif  // LUMORA_SIM_EMITTER_FIELD_STEPS_H
