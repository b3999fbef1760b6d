#ifndef LUMORA_SIM_GENERATOR_RECORDS_H
#define LUMORA_SIM_GENERATOR_RECORDS_H

// One generator record per parent instance of a node that produces
// children: ControlNull nodes generate child instances, emitters generate
// primitives into their generator's slice of the primitive array.

#include <cstdint>

#include "core/instance_state.h"
#include "sim/life_policies.h"

namespace lm3 {

// The GenerateTypeConst_Constant part of a generator.
struct ConstantGenerationState {
  // Count accumulated but not yet produced.
  float Fraction;
  std::int32_t Emitted;
  // GenerateCount x BurstCount: the limit unless the record says endless.
  std::int32_t Total;
  // Frames still to wait before producing again.
  std::int32_t Countdown;
  // Items per frame.
  float Rate;
};

// The GenerateTypeConst_Timing part of a generator.
struct TimingGenerationState {
  // Passes over the timing table still to make.
  std::int32_t RepeatsLeft;
  // Life progress at which the current pass began.
  float TimeBase;
};

struct ControlNullGenerator {
  ConstantGenerationState Constant;
  TimingGenerationState Timing;
  policy::Life_Normal Life;
};

// Quad, Particle, SimpleParticle, Model and Stripe emitters.
struct EmitterGenerator {
  ConstantGenerationState Constant;
  TimingGenerationState Timing;
  policy::Life_Normal Life;
  // The parent instance whose birth created this generator.
  InstanceState* Parent;
  // The generator's slice [SliceBegin, SliceEnd) of the primitive array.
  std::int32_t SliceBegin;
  std::int32_t SliceEnd;
  // Next slot to write; always inside the slice.
  std::int32_t Head;
  // Slots written so far, at most the slice length.
  std::int32_t FillCount;
  // Primitives of the slice alive after the last update.
  std::int32_t LiveCount;
};

// MassParticle emitters: one element per generator, no life, no timing.
struct MassParticleGenerator {
  // 1 until the generator's element has been produced.
  std::uint32_t Pending;
  InstanceState* Parent;
  std::int32_t SliceBegin;
  std::int32_t SliceEnd;
  std::int32_t Head;
  std::int32_t FillCount;
  std::int32_t LiveCount;
};

static_assert(sizeof(ConstantGenerationState) == 20 && sizeof(TimingGenerationState) == 8,
              "generation state layout");
static_assert(sizeof(ControlNullGenerator) == 48, "ControlNull generator layout");
static_assert(sizeof(EmitterGenerator) == 72, "emitter generator layout");
static_assert(sizeof(MassParticleGenerator) == 28, "MassParticle generator layout");

// Accessors of both emitter generator records.

template <typename Generator>
inline std::int32_t GetSliceBegin(const Generator& g) {
  return g.SliceBegin;
}
template <typename Generator>
inline std::int32_t GetSliceEnd(const Generator& g) {
  return g.SliceEnd;
}
template <typename Generator>
inline std::int32_t GetGeneratorHead(const Generator& g) {
  return g.Head;
}
template <typename Generator>
inline std::int32_t GetFillCount(const Generator& g) {
  return g.FillCount;
}
template <typename Generator>
inline std::int32_t GetLiveCount(const Generator& g) {
  return g.LiveCount;
}
template <typename Generator>
inline void SetLiveCount(Generator& g, std::int32_t count) {
  g.LiveCount = count;
}
template <typename Generator>
inline InstanceState** GetGeneratorParentAddress(Generator& g) {
  return &g.Parent;
}
template <typename Generator>
inline bool IsGeneratorParentAlive(const Generator& g) {
  return IsInstanceAlive(*g.Parent);
}
// The colour of the generator's parent instance after its own parent
// blending, which the fills blend into their primitives' colours.
template <typename Generator>
inline const Vector4* GetParentColor(const Generator& g) {
  return &GetInstanceColor(*g.Parent);
}

// Head moves on by n slots and wraps around inside the slice.
template <typename Generator>
inline void AdvanceGeneratorHead(Generator& g, std::int32_t n, std::int32_t capacity) {
  if (capacity <= 0 || n < 0) {
    return;
  }
  const std::int64_t offset = (std::int64_t{g.Head} - g.SliceBegin + n) % capacity;
  g.Head = static_cast<std::int32_t>(g.SliceBegin + offset);
}

// FillCount grows by n, up to the slice length.
template <typename Generator>
inline void AddGeneratorFill(Generator& g, std::int32_t n, std::int32_t capacity) {
  const std::int64_t fill = std::int64_t{g.FillCount} + n;
  g.FillCount = static_cast<std::int32_t>(fill > capacity ? capacity : fill);
}

}  // namespace lm3

#endif  // LUMORA_SIM_GENERATOR_RECORDS_H
