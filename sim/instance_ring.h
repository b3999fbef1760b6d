#ifndef LUMORA_SIM_INSTANCE_RING_H
#define LUMORA_SIM_INSTANCE_RING_H

// The instance ring of a root or ControlNull node object and the steps both
// kinds run on it each frame: generation through the node's generators
// with one fractional counter for the whole node, the visit of the ring
// oldest first, and the field preparation and application on the listed
// instances. The root keeps effect states and root instance records in its
// ring, a ControlNull node instance states and ControlNull instance records;
// SlotAt(slot) hands either kind's slot over as an InstanceSlot.

#include <cstdint>

#include "core/float_conversion.h"
#include "core/instance_state.h"
#include "core/update_info.h"
#include "sim/effect_instance.h"
#include "sim/field_children.h"
#include "sim/field_owner.h"
#include "sim/instance_initial_values.h"
#include "sim/instance_records.h"

namespace lm3 {

// One instance slot: its record's channels, its state, and the time its
// curves are read at.
struct InstanceSlot {
  InstanceChannels& Channels;
  InstanceState& State;
  float Time;
};

// For each generator: its count (countOf(slot)) scaled by the generation
// rate plus the node's counter, in single precision; the whole part makes
// new instances for the generator's parent, the fraction stays for the next
// generator and frame. A batch is cut to the capacity and split at the ring
// end: create(first, end, parent) for every part, then initialize(first,
// end) for every part. The ring then moves on and the live count grows to
// at most the capacity.
template <typename CountOf, typename Create, typename Initialize>
void GenerateNodeInstances(ControlNullObject& node, const UpdateInfo& update, CountOf&& countOf,
                           Create&& create, Initialize&& initialize) {
  const std::int32_t capacity = node.InstanceCapacity;
  for (std::int32_t slot = 0; slot < node.ActiveGeneratorCount; ++slot) {
    const float wanted = static_cast<float>(countOf(slot)) * update.GetGenerationRate() +
                         node.FractionalCounter;
    std::int32_t n = FloatToInt(wanted);
    node.FractionalCounter = wanted - static_cast<float>(n);
    if (n <= 0 || capacity <= 0) {
      continue;
    }
    n = n < capacity ? n : capacity;
    InstanceState* parent = node.ParentPointers[slot];
    const std::int32_t at = node.InstanceRingPosition;
    const std::int32_t over = at + n - capacity;
    if (over > 0) {
      create(at, capacity, parent);
      create(0, over, parent);
      initialize(at, capacity);
      initialize(0, over);
    } else {
      create(at, at + n, parent);
      initialize(at, at + n);
    }
    node.InstanceRingPosition = at + n >= capacity ? at + n - capacity : at + n;
    node.LiveCount = node.LiveCount < capacity - n ? node.LiveCount + n : capacity;
  }
}

// The live list rebuilt: listed(slot) for every created slot, oldest first
// once the ring is full; each slot it accepts is appended.
template <typename Listed>
void ListNodeInstances(ControlNullObject& node, Listed&& listed) {
  node.LiveListLength = 0;
  const auto visit = [&](std::int32_t first, std::int32_t end) {
    for (std::int32_t slot = first; slot < end; ++slot) {
      if (listed(slot)) {
        node.LiveIndices[node.LiveListLength++] = static_cast<std::uint32_t>(slot);
      }
    }
  };
  if (node.LiveCount == node.InstanceCapacity) {
    visit(node.InstanceRingPosition, node.InstanceCapacity);
    visit(0, node.InstanceRingPosition);
  } else {
    visit(0, node.LiveCount);
  }
}

template <typename Visit>
void ForEachListedInstance(const ControlNullObject& node, Visit&& visit) {
  for (std::int32_t i = 0; i < node.LiveListLength; ++i) {
    visit(static_cast<std::int32_t>(node.LiveIndices[i]));
  }
}

inline std::uint8_t* InstanceFieldBlock(ControlNullObject& node, std::int32_t slot) {
  return node.FieldStates + static_cast<std::uint32_t>(slot) * node.FieldBlockSize;
}

inline const res::NodeHeader* NodeRecordOf(const ControlNullObject& node) {
  return reinterpret_cast<const res::NodeHeader*>(node.Record);
}

// The new slots' field-state blocks from the node's own generator, slot by
// slot.
inline void InitializeNodeInstanceFields(ControlNullObject& node, std::int32_t first,
                                         std::int32_t end) {
  if (node.FieldBlockSize == 0) {
    return;
  }
  std::uint8_t* block = InstanceFieldBlock(node, first);
  for (std::int32_t slot = first; slot < end; ++slot) {
    block = InitializeInstanceFieldStates(block, NodeRecordOf(node), node.Random);
  }
}

template <typename SlotAt>
void PrepareNodeInstanceFields(ControlNullObject& node, const UpdateInfo& update,
                               SlotAt&& slotAt) {
  if (node.FieldBlockSize == 0) {
    return;
  }
  ForEachListedInstance(node, [&](std::int32_t slot) {
    PrepareFieldStates(InstanceFieldBlock(node, slot), NodeRecordOf(node), update,
                       slotAt(slot).Time);
  });
}

// Each listed instance's field displacement summed anew, its point matrix
// the base matrix of its state, its last world position kept after each
// collision step; then its world matrix moves by the displacement (the
// world scale stays).
template <typename SlotAt>
void ApplyNodeInstanceFields(ControlNullObject& node, const UpdateInfo& update, SlotAt&& slotAt) {
  if (node.FieldBlockSize == 0) {
    return;
  }
  ForEachListedInstance(node, [&](std::int32_t slot) {
    const InstanceSlot instance = slotAt(slot);
    const Matrix44& pointMatrix = instance.State.BaseMatrix;
    ApplyFieldStates(
        InstanceFieldBlock(node, slot), NodeRecordOf(node), instance.Channels.FieldDisplacement,
        pointMatrix, update, *node.State, MakeFieldOwner(instance.Channels, instance.Time),
        [](CollisionFieldState&) {},
        [&](CollisionFieldState&) { UpdateInstanceWorldPosition(instance.Channels, pointMatrix); });
    TranslateInstanceWorldMatrix(instance.State, instance.Channels.FieldDisplacement);
  });
}

}  // namespace lm3

#endif  // LUMORA_SIM_INSTANCE_RING_H
