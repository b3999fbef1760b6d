#ifndef LUMORA_SIM_EMITTER_BASE_H
#define LUMORA_SIM_EMITTER_BASE_H

// The run-time object of one emitter node of an instance: its generator
// ring, its fixed pool of primitive records and the buffers that go with
// them, its random generator and its depth list. The six emitter kinds are
// one class template over the record, draw class, primitive record,
// primitive manipulator, life policy and generation-timing policy; each kind
// derives one class that answers the parent-influence questions. Every
// buffer is sized once, when the instance is built, and never grows.

#include <cstdint>

#include "core/capacity_estimation.h"
#include "core/depth_sort_list.h"
#include "core/effect_state.h"
#include "core/field_state_size.h"
#include "core/instance_state.h"
#include "core/node_header.h"
#include "core/runtime_buffer.h"
#include "core/xorshift_random.h"
#include "sim/parent_matrix_record.h"

namespace lm3::obj::emitter {

template <typename RecordType, typename DrawType, typename PrimitiveType, typename ManipulatorType,
          typename LifePolicy, typename TimingPolicy>
class Base {
 public:
  using Record = RecordType;
  using Draw = DrawType;
  using Primitive = PrimitiveType;
  using Manipulator = ManipulatorType;
  using Life = LifePolicy;
  using Timing = TimingPolicy;
  using Generator = typename TimingPolicy::Generator;

  // Everything empty: no record, no buffers, default random state.
  Base() = default;
  Base(const Base&) = delete;
  Base& operator=(const Base&) = delete;

  // Frees every buffer and the depth entries. The depth entries are freed
  // whenever they were allocated, without asking the effect state whether
  // the effect sorts by depth: the state may already be gone.
  virtual ~Base();

  // Whether primitives follow the parent's current matrices (no
  // parent-matrix records), or the parent's matrices of generation time (one
  // record per primitive). Neither: two records per primitive.
  virtual bool IsParentInfluenceAlways(const Record* /*record*/) const { return false; }
  virtual bool IsParentInfluenceAtGenerate(const Record* /*record*/) const { return false; }
  // Reduces a snapshot to what the record's influence types inherit.
  virtual void ApplyParentInfluence(ParentMatrixRecord& /*parent*/,
                                    const Record* /*record*/) const {}

  // Set by node initialisation.
  EffectState* State = nullptr;
  // Set by the sizing.
  const Record* NodeRecord = nullptr;
  // The emitter's entry in the node table; set by node initialisation.
  std::int32_t NodeIndex = 0;
  // Bytes of one primitive's field-state block.
  std::uint32_t FieldBlockSize = 0;
  std::uint8_t Finished = 0;
  // Generator slots: the instance capacity of the parent node.
  std::int32_t SlotCapacity = 0;
  std::int32_t GeneratorRingPosition = 0;
  std::int32_t ActiveGeneratorCount = 0;
  // Length of each generator's slice of the primitive pool.
  std::int32_t PerGeneratorCapacity = 0;
  Generator* Generators = nullptr;
  // SlotCapacity x PerGeneratorCapacity.
  std::int32_t PrimitiveCapacity = 0;
  std::int32_t LiveTotal = 0;
  Primitive* Primitives = nullptr;
  ParentMatrixRecord* ParentMatrices = nullptr;
  // Per primitive slot: the parent instance of its primitive.
  InstanceState** ParentSlots = nullptr;
  std::int32_t* LiveIndices = nullptr;
  // PrimitiveCapacity blocks of FieldBlockSize bytes.
  std::uint8_t* FieldStates = nullptr;
  float FractionalCarry = 0.0f;
  // The emitter's own depth entries when the effect is depth-sorted.
  EmitterDepthList DepthList = {0, 0, nullptr};
  XorShiftRandom Random;
  // The seed the generator was last seeded from.
  std::uint32_t KeptSeed = 0;
};

// Parent-matrix records per primitive slot: none when primitives follow the
// parent's current matrices, one snapshot when they keep the matrices of
// generation time, otherwise a snapshot and a per-frame record.
template <typename Emitter>
std::int32_t ParentMatrixRecordsPerPrimitive(const Emitter& emitter,
                                             const typename Emitter::Record* record) {
  if (emitter.IsParentInfluenceAlways(record)) {
    return 0;
  }
  return emitter.IsParentInfluenceAtGenerate(record) ? 1 : 2;
}

// What the sizing of every kind sets: the record, the field-state block
// (the sum of the state sizes of the record's field children), one
// generator slot per parent instance, perGenerator primitives in each
// generator's slice and their product.
template <typename Emitter>
void SetEmitterCapacities(Emitter& emitter, const typename Emitter::Record* record,
                          std::int32_t parentCapacity, std::int32_t perGenerator) {
  emitter.NodeRecord = record;
  emitter.FieldBlockSize =
      lm3::ComputeFieldBlockSize(reinterpret_cast<const res::NodeHeader*>(record));
  emitter.SlotCapacity = parentCapacity;
  emitter.PerGeneratorCapacity = perGenerator;
  emitter.PrimitiveCapacity = MultiplyCapacity(emitter.SlotCapacity, emitter.PerGeneratorCapacity);
}

// Quad, Particle, SimpleParticle, Model and Stripe: per generator the count
// estimate of the record scaled by the capacity scale. Returns the duration
// estimate. A capacity that comes out zero, negative or beyond the 32-bit
// range is 0, which makes the buffer allocation fail.
template <typename Emitter>
std::int32_t SizeEmitterObject(Emitter& emitter, const typename Emitter::Record* record,
                               std::int32_t parentCapacity, float scale) {
  SetEmitterCapacities(emitter, record, parentCapacity,
                       ScaleCapacity(PrimitivesPerGenerator(record), scale));
  return GenerationDuration(record);
}

template <typename Emitter>
std::int32_t SizeStripeObject(Emitter& emitter, const typename Emitter::Record* record,
                              std::int32_t parentCapacity, float scale) {
  return SizeEmitterObject(emitter, record, parentCapacity, scale);
}

// One element per generator, times the integer part of the scale (a scale
// below 1.0 leaves no element, and the construction fails). The duration is
// -1, which the sizing walk's maximum ignores.
template <typename Emitter>
std::int32_t SizeMassParticleObject(Emitter& emitter, const typename Emitter::Record* record,
                                    std::int32_t parentCapacity, float scale) {
  SetEmitterCapacities(emitter, record, parentCapacity, ScaleCapacity(1, scale));
  return -1;
}

// Every buffer the emitter's capacities size, in allocation order:
// visit(buffer, count, elementSize) for the generator records (one per slot)
// and the per-primitive buffers (the primitives, the parent matrices where
// the emitter keeps them, the parent slot list, the live index list and the
// field-state blocks where the emitter has field children). The allocation
// and the memory estimate both walk this one list.
template <typename Emitter, typename Visit>
void ForEachEmitterBuffer(Emitter& emitter, Visit&& visit) {
  const std::int64_t n = emitter.PrimitiveCapacity;
  visit(emitter.Generators, emitter.SlotCapacity, sizeof(typename Emitter::Generator));
  visit(emitter.Primitives, n, sizeof(typename Emitter::Primitive));
  const std::int32_t parentRecords = ParentMatrixRecordsPerPrimitive(emitter, emitter.NodeRecord);
  if (parentRecords != 0) {
    visit(emitter.ParentMatrices, parentRecords * n, sizeof(ParentMatrixRecord));
  }
  visit(emitter.ParentSlots, n, sizeof(InstanceState*));
  visit(emitter.LiveIndices, n, sizeof(std::int32_t));
  if (emitter.FieldBlockSize != 0) {
    visit(emitter.FieldStates, n, emitter.FieldBlockSize);
  }
}

// The buffers of ForEachEmitterBuffer, zero-filled; the first that cannot be
// had (a slot or primitive capacity of 0 included) ends the allocation with
// false. What was allocated stays with the object either way.
template <typename Emitter>
bool AllocateGeneratorsAndBuffers(Emitter& emitter) {
  RuntimeArrayAllocation allocation;
  ForEachEmitterBuffer(emitter, allocation);
  return allocation.Ok;
}

template <typename Emitter>
void FreeEmitterBuffers(Emitter& emitter) {
  FreeRuntimeArrayAndClear(emitter.Primitives);
  FreeRuntimeArrayAndClear(emitter.ParentMatrices);
  FreeRuntimeArrayAndClear(emitter.ParentSlots);
  FreeRuntimeArrayAndClear(emitter.LiveIndices);
  FreeRuntimeArrayAndClear(emitter.FieldStates);
}

template <typename R, typename D, typename P, typename M, typename L, typename T>
Base<R, D, P, M, L, T>::~Base() {
  FreeEmitterBuffers(*this);
  FreeRuntimeArrayAndClear(Generators);
  FreeRuntimeArrayAndClear(DepthList.Entries);
}

}  // namespace lm3::obj::emitter

#endif  // LUMORA_SIM_EMITTER_BASE_H
