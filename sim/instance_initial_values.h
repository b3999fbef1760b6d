#ifndef LUMORA_SIM_INSTANCE_INITIAL_VALUES_H
#define LUMORA_SIM_INSTANCE_INITIAL_VALUES_H

// The starting state of a new root or ControlNull instance, from its node's
// ControlNull record and the node's own generator, by the same channel
// initialisers as primitives. The draws come in a fixed
// order (life, scale, rotate, shape, translate, alpha, colour), so a node
// with a fixed seed gives the same instances on every start.

#include <cstdint>

#include "core/control_null_record.h"
#include "core/matrix.h"
#include "core/xorshift_random.h"
#include "sim/instance_records.h"

namespace lm3 {

// The salt an instance's curves are varied by is its record's identity, as
// for primitives (GetPrimitiveSalt): the same at initialisation and in
// every update of the instance.
void InitializeRootInstance(const res::ControlNull* record, XorShiftRandom& random,
                            RootInstanceRecord& instance, std::uint32_t salt);
void InitializeControlNullInstance(const res::ControlNull* record, XorShiftRandom& random,
                                   ControlNullInstanceRecord& instance, std::uint32_t salt);

// After each collision step on an instance: LastWorldPosition =
// (TranslateValue + FieldDisplacement, w 1) x m, m the base matrix of its
// state; left as it is when that is the stored value.
void UpdateInstanceWorldPosition(InstanceChannels& instance, const Matrix44& m);

}  // namespace lm3

#endif  // LUMORA_SIM_INSTANCE_INITIAL_VALUES_H
