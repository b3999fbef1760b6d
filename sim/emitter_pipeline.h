#ifndef LUMORA_SIM_EMITTER_PIPELINE_H
#define LUMORA_SIM_EMITTER_PIPELINE_H

// The per-frame update of an emitter object, one algorithm for all six
// kinds: generate into the generators' slices on their clocks, age, move and
// colour the primitives while listing the live ones generator by generator,
// prepare the field states, and with something alive compute the parent
// matrices and apply the fields; last, decide whether the emitter has
// finished.
//
// Steps is the kind's table of primitive operations:
//   Initialize(first, end, record, copy of the emitter's generator, seed word)
//   Update(first, end, first index, live list, update, record, generator)
//     ages the range, lists the live primitives and returns how many
//   LinkParentMatrices, LinkGenerateMatrices (first, end, matrix, scale)
//   kHasFieldStates: whether the kind builds, prepares and applies field
//     states at all (MassParticle does not)
//   kHasParentInfluenceTypes: whether the record carries translate, rotate
//     and scale influence types (MassParticle follows its parent always)
//
// Nothing here allocates: every buffer was sized when the instance was
// built. Each step walks the primitive array in slot order.

#include <cstdint>

#include "core/effect_state.h"
#include "core/float_conversion.h"
#include "core/update_info.h"
#include "sim/emitter_field_steps.h"
#include "sim/generator_records.h"
#include "sim/parent_influence_matrices.h"

namespace lm3::obj::emitter {

// The seed of a generated range: the emitter's seed word and the
// generator's slot, which stays its own while it lives.
inline std::uint32_t RangeSeedWord(std::uint32_t emitterSeed, std::int32_t generatorSlot) {
  return emitterSeed + static_cast<std::uint32_t>(generatorSlot);
}

// The primitives of the slots [first, end) of one generator: each from a
// copy of the emitter's generator, so two ranges of one frame start from the
// same random state; then their field states.
template <typename Steps, typename Emitter>
void InitializePrimitiveRange(Emitter& emitter, std::int32_t first, std::int32_t end,
                              std::uint32_t seedWord) {
  auto* primitives = emitter.Primitives;
  Steps::Initialize(primitives + first, primitives + end, emitter.NodeRecord, emitter.Random,
                    seedWord);
  if constexpr (Steps::kHasFieldStates) {
    BuildEmitterFieldStates(emitter, first, end);
  }
}

// The count of this frame for every generator, scaled by the generation
// rate; the fraction left over carries on to the next generator and frame.
template <typename Steps, typename Emitter>
void GenerateEmitterPrimitives(Emitter& emitter, const UpdateInfo& update) {
  using Timing = typename Emitter::Timing;
  const std::int32_t capacity = emitter.PerGeneratorCapacity;
  if (emitter.Primitives == nullptr || capacity <= 0) {
    return;
  }
  for (std::int32_t slot = 0; slot < emitter.ActiveGeneratorCount; ++slot) {
    auto& generator = emitter.Generators[slot];
    const std::int32_t count = Timing::GetGenerateCount(generator, update, emitter.NodeRecord,
                                                        emitter.Random, *emitter.State);
    const float wanted = static_cast<float>(
        static_cast<double>(count) * update.GetGenerationRate() + emitter.FractionalCarry);
    std::int32_t n = FloatToInt(wanted);
    emitter.FractionalCarry = wanted - static_cast<float>(n);
    if (n <= 0) {
      continue;
    }
    // A surplus beyond one slice is lost; only the fraction carries.
    n = n < capacity ? n : capacity;
    const std::int32_t head = generator.Head;
    const std::int32_t overflow = head + n - generator.SliceEnd;
    const std::uint32_t seed = RangeSeedWord(emitter.KeptSeed, slot);
    InstanceState* parent = generator.Parent;
    // Parents first: the initialisers read the primitives' parent links.
    if (overflow >= 1) {
      const std::int32_t begin = generator.SliceBegin;
      RecordPrimitiveParents<Steps>(emitter, head, generator.SliceEnd, parent);
      RecordPrimitiveParents<Steps>(emitter, begin, begin + overflow, parent);
      InitializePrimitiveRange<Steps>(emitter, head, generator.SliceEnd, seed);
      InitializePrimitiveRange<Steps>(emitter, begin, begin + overflow, seed);
    } else {
      RecordPrimitiveParents<Steps>(emitter, head, head + n, parent);
      InitializePrimitiveRange<Steps>(emitter, head, head + n, seed);
    }
    AdvanceGeneratorHead(generator, n, capacity);
    AddGeneratorFill(generator, n, capacity);
  }
}

// The update of the slots [first, end), listed from list position at on.
template <typename Steps, typename Emitter>
std::int32_t UpdatePrimitiveRange(Emitter& emitter, std::int32_t first, std::int32_t end,
                                  std::int32_t at, const UpdateInfo& update) {
  if (emitter.Primitives == nullptr || first >= end) {
    return 0;
  }
  return Steps::Update(emitter.Primitives + first, emitter.Primitives + end, first,
                       emitter.LiveIndices + at, update, emitter.NodeRecord, emitter.Random);
}

// Ages, moves and colours the primitives of every generator whose parent
// lives and lists the live ones, generator by generator in slot order; a
// full slice is walked from its oldest slot (Head) on.
template <typename Steps, typename Emitter>
void UpdateEmitterPrimitives(Emitter& emitter, const UpdateInfo& update) {
  emitter.LiveTotal = 0;
  for (std::int32_t slot = 0; slot < emitter.ActiveGeneratorCount; ++slot) {
    auto& generator = emitter.Generators[slot];
    std::int32_t live = 0;
    if (IsGeneratorParentAlive(generator)) {
      if (generator.FillCount == emitter.PerGeneratorCapacity) {
        live = UpdatePrimitiveRange<Steps>(emitter, generator.Head, generator.SliceEnd,
                                           emitter.LiveTotal, update);
        live += UpdatePrimitiveRange<Steps>(emitter, generator.SliceBegin, generator.Head,
                                            emitter.LiveTotal + live, update);
      } else {
        live = UpdatePrimitiveRange<Steps>(emitter, generator.SliceBegin,
                                           generator.SliceBegin + generator.FillCount,
                                           emitter.LiveTotal, update);
      }
    }
    // Primitives of a dead parent are neither aged nor listed: they vanish
    // with it.
    SetLiveCount(generator, live);
    emitter.LiveTotal += live;
    const auto node = static_cast<std::uint32_t>(emitter.NodeIndex);
    AddNodePrimitiveCount(*emitter.State, node, static_cast<std::uint32_t>(live));
    AddNodeActiveGeneratorCount(*emitter.State, node, live != 0 ? 1u : 0u);
  }
}

// Finished once some parent has given it a generator, every generator has
// finished generating and nothing lives.
template <typename Emitter>
bool IsEmitterFinished(const Emitter& emitter) {
  using Timing = typename Emitter::Timing;
  if (emitter.ActiveGeneratorCount == 0) {
    return false;
  }
  for (std::int32_t slot = 0; slot < emitter.ActiveGeneratorCount; ++slot) {
    if (!Timing::IsGenerationFinished(emitter.Generators[slot], emitter.NodeRecord,
                                      *emitter.State)) {
      return false;
    }
  }
  return emitter.LiveTotal == 0;
}

// The emitter's update of one frame; nothing once it has finished (a new
// generator clears the flag) or before node initialisation gave it its
// effect state.
template <typename Steps, typename Emitter>
void UpdateEmitterPipeline(Emitter& emitter, const UpdateInfo& update) {
  if (emitter.Finished != 0 || emitter.State == nullptr) {
    return;
  }
  GenerateEmitterPrimitives<Steps>(emitter, update);
  UpdateEmitterPrimitives<Steps>(emitter, update);
  if constexpr (Steps::kHasFieldStates) {
    PrepareEmitterFields(emitter, update);
  }
  if (emitter.LiveTotal > 0) {
    if constexpr (Steps::kHasParentInfluenceTypes) {
      UpdateEmitterParentMatrices(emitter);
    }
    if constexpr (Steps::kHasFieldStates) {
      ApplyEmitterFields(emitter, update);
    }
  }
  emitter.Finished = IsEmitterFinished(emitter) ? 1 : 0;
}

// Both per-node counters of the emitter to 0.
template <typename Emitter>
void ClearNodeLiveCounters(Emitter& emitter) {
  if (emitter.State != nullptr) {
    ClearNodeCounts(*emitter.State, static_cast<std::uint32_t>(emitter.NodeIndex));
  }
}

}  // namespace lm3::obj::emitter

#endif  // LUMORA_SIM_EMITTER_PIPELINE_H
