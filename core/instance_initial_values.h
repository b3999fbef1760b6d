#ifndef LUMORA_CORE_INSTANCE_INITIAL_VALUES_H
#define LUMORA_CORE_INSTANCE_INITIAL_VALUES_H

// The starting state of a new root or ControlNull instance, from its node's
// ControlNull record and the node's own generator. The draws come in a fixed
// order (life, scale, rotate, shape, translate, alpha, colour), so a node
// with a fixed seed gives the same instances on every start.

#include <cstdint>

#include "core/control_null_record.h"
#include "core/instance_records.h"
#include "core/matrix.h"
#include "core/xorshift_random.h"

namespace lm3 {

// The identity of an instance record that its curves are varied by: its
// slot in the node's instance ring, fixed while the instance lives.
inline std::uint32_t InstanceRecordSalt(std::int32_t slot) {
  return static_cast<std::uint32_t>(slot);
}

void InitializeRootInstance(const res::ControlNull* record, XorShiftRandom& random,
                            RootInstanceRecord& instance, std::uint32_t salt);
void InitializeControlNullInstance(const res::ControlNull* record, XorShiftRandom& random,
                                   ControlNullInstanceRecord& instance, std::uint32_t salt);

// LastWorldPosition = (TranslateValue + FieldDisplacement, w 1) x m; left
// as it is when that is the stored value.
void UpdateRootInstanceWorldPosition(RootInstanceRecord& instance, const Matrix44& m);

}  // namespace lm3

#endif  // LUMORA_CORE_INSTANCE_INITIAL_VALUES_H
