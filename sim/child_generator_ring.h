#ifndef LUMORA_SIM_CHILD_GENERATOR_RING_H
#define LUMORA_SIM_CHILD_GENERATOR_RING_H

// Every instance of a node (and the effect state of the root) owns one
// generator on each direct child of the node. Each child keeps its
// generators in a ring of slot-capacity records: a new parent takes the slot
// at the ring position, and once the ring is full the newest parent takes
// over the oldest slot.

#include <cstdint>

#include "core/instance_state.h"
#include "sim/effect_instance.h"
#include "sim/emitter_base.h"
#include "sim/generation_timing.h"
#include "sim/generator_records.h"

namespace lm3 {

// Gives each walked child of node (root or ControlNull) one generator whose
// parent is the given state; fields and kinds without an object get none.
void AddChildGenerators(ControlNullObject& node, InstanceState* parent);

void AddControlNullGenerator(ControlNullObject& child, InstanceState* parent);
// The referenced effect's direct ControlNull and emitter children, as if
// they were children of the reference's parent node.
void AddObjectReferenceGenerators(ObjectReferenceObject& reference, InstanceState* parent);

// A generator record taken for the first time since the ring was emptied:
// its Constant-generation fraction and counters start at 0 (a record reused
// by a full ring keeps them until its set-up rewrites them).
inline void ConstructGeneratorRecord(ConstantGenerationState& constant) {
  constant.Fraction = 0.0f;
  constant.Emitted = 0;
  constant.Total = 0;
}
inline void ConstructGeneratorRecord(EmitterGenerator& generator) {
  ConstructGeneratorRecord(generator.Constant);
}
inline void ConstructGeneratorRecord(ControlNullGenerator& generator) {
  ConstructGeneratorRecord(generator.Constant);
}
// Only the range, which every use sets anyway.
inline void ConstructGeneratorRecord(MassParticleGenerator& /*generator*/) {}

// The slot a new generator takes, then the ring moves on: the position wraps
// at the capacity and the active count grows until the ring is full.
inline std::int32_t TakeGeneratorSlot(std::int32_t& ringPosition, std::int32_t& activeCount,
                                       std::int32_t capacity) {
  const std::int32_t slot = ringPosition;
  ringPosition = ringPosition + 1 >= capacity ? 0 : ringPosition + 1;
  if (activeCount < capacity) {
    ++activeCount;
  }
  return slot;
}

// The emitter generator of the slot at the ring position gets the slot's
// primitive range (cursor at its start, counts 0: primitives still alive in
// a reused range are overwritten by the new generator's), then init(record)
// and the parent.
template <typename Emitter, typename Init>
void AddGeneratorToEmitter(Emitter& emitter, InstanceState* parent, Init&& init) {
  if (emitter.Generators == nullptr || emitter.SlotCapacity <= 0) {
    return;
  }
  emitter.Finished = 0;
  auto& generator = emitter.Generators[emitter.GeneratorRingPosition];
  if (emitter.ActiveGeneratorCount != emitter.SlotCapacity) {
    ConstructGeneratorRecord(generator);
  }
  const std::int32_t slot = emitter.GeneratorRingPosition;
  generator.SliceBegin = slot * emitter.PerGeneratorCapacity;
  generator.Head = generator.SliceBegin;
  generator.SliceEnd = generator.SliceBegin + emitter.PerGeneratorCapacity;
  generator.FillCount = 0;
  generator.LiveCount = 0;
  init(generator);
  generator.Parent = parent;
  TakeGeneratorSlot(emitter.GeneratorRingPosition, emitter.ActiveGeneratorCount,
                    emitter.SlotCapacity);
  emitter.Finished = 0;
}

// Quad, Particle, SimpleParticle and Model.
template <typename Emitter>
void AddEmitterGenerator(Emitter& emitter, InstanceState* parent) {
  AddGeneratorToEmitter(emitter, parent, [&emitter](EmitterGenerator& generator) {
    InitEmitterGenerator(generator, emitter.NodeRecord, emitter.Random);
  });
}

template <typename Emitter>
void AddStripeGenerator(Emitter& emitter, InstanceState* parent) {
  AddGeneratorToEmitter(emitter, parent, [&emitter](EmitterGenerator& generator) {
    InitStripeGenerator(generator, emitter.NodeRecord, emitter.Random);
  });
}

// The element is emitted exactly once per generator.
template <typename Emitter>
void AddMassParticleGenerator(Emitter& emitter, InstanceState* parent) {
  AddGeneratorToEmitter(emitter, parent,
                        [](MassParticleGenerator& generator) { InitMassParticleGenerator(generator); });
}

}  // namespace lm3

#endif  // LUMORA_SIM_CHILD_GENERATOR_RING_H
