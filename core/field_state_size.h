#ifndef LUMORA_CORE_FIELD_STATE_SIZE_H
#define LUMORA_CORE_FIELD_STATE_SIZE_H

#include <cstdint>

#include "core/enumerations.h"
#include "core/node_header.h"

namespace lm3 {

// Bytes of one field's state record beside each primitive or instance it
// acts on: Gravity 24, Wind 88, Vortex 76, Radialpower 56, Deceleration 20,
// Collision 120, Goal 32; 0 for every kind that is not a field.
std::uint32_t GetFieldStateSize(NodeTypeConst nodeType);

// Bytes of one field-state block of a node: the state sizes of its field
// children among the first 64 children (later children are never run).
std::uint32_t ComputeFieldBlockSize(const res::NodeHeader* record);

// The most children any walk over a node's children takes.
constexpr std::uint32_t kMaxWalkedChildren = 64;

}  // namespace lm3

#endif  // LUMORA_CORE_FIELD_STATE_SIZE_H
