#ifndef LUMORA_SIM_GENERATION_TIMING_H
#define LUMORA_SIM_GENERATION_TIMING_H

// How many children a generator produces in one update, by the generation
// block of its node's record: Constant (bursts spread over frames, with
// pauses between them) or Timing (a table of life-progress keys, run in
// passes). The ControlNull, Quad, Particle, SimpleParticle, Model and Stripe
// records carry the same fields, so every operation serves each of them.

#include <cstdint>

#include "core/control_null_record.h"
#include "core/curve.h"
#include "core/effect_state.h"
#include "core/emitter_common_record.h"
#include "core/enumerations.h"
#include "core/float_conversion.h"
#include "core/record_encodings.h"
#include "core/update_info.h"
#include "core/xorshift_random.h"
#include "sim/generator_records.h"
#include "sim/life_policies.h"

namespace lm3 {

namespace internal {

inline std::int32_t SignedField(std::uint32_t field) { return static_cast<std::int32_t>(field); }

inline std::int32_t SaturatedProduct(std::int32_t a, std::int32_t b) {
  const std::int64_t product = std::int64_t{a} * b;
  return static_cast<std::int32_t>(product > INT32_MAX   ? INT32_MAX
                                   : product < INT32_MIN ? INT32_MIN
                                                         : product);
}

}  // namespace internal

// Set-up, only for a record of Constant generation (other records leave the
// state unwritten). No random number is drawn; the first interval is 0.
template <typename Record>
void InitConstantGeneration(ConstantGenerationState& state, const Record* record) {
  if (res::GetGenerateType(record) != GenerateTypeConst_Constant) {
    return;
  }
  const std::int32_t count = internal::SignedField(res::GetGenerateCount(record));
  const std::int32_t frames = internal::SignedField(res::GetConstantGenerationFrames(record));
  state.Total =
      internal::SaturatedProduct(count, internal::SignedField(res::GetBurstCount(record)));
  state.Emitted = 0;
  state.Countdown = 0;
  // A burst spread over no frames comes whole, as over one frame: the rate
  // stays finite, so one producing frame never yields an unbounded count.
  const float perFrame = 1.0f / static_cast<float>(frames > 0 ? frames : 1);
  state.Rate = static_cast<float>(static_cast<double>(count) * static_cast<double>(perFrame) +
                                  static_cast<double>(1e-6f));
  // A spread-out burst produces its first item in the first producing frame.
  state.Fraction = count < frames ? 1.0f - state.Rate : 0.0f;
}

// Set-up, only for a record of Timing generation.
template <typename Record>
void InitTimingGeneration(TimingGenerationState& state, const Record* record) {
  if (res::GetGenerateType(record) != GenerateTypeConst_Timing) {
    return;
  }
  state.TimeBase = 0.0f;
  state.RepeatsLeft = internal::SignedField(res::GetTimingRepeatCount(record));
}

// The frames until the next burst: GenerationInterval plus a random count
// below GenerationIntervalRange (one step of the generator in every case).
template <typename Record>
std::int32_t RandomGenerateCount(const Record* record, XorShiftRandom& random) {
  const std::int64_t frames =
      std::int64_t{internal::SignedField(res::GetGenerationInterval(record))} +
      RandomIntBelow(random, res::GetGenerationIntervalRange(record));
  return static_cast<std::int32_t>(frames > INT32_MAX ? INT32_MAX : frames);
}

template <typename Record>
bool IsConstantGenerationFinished(const ConstantGenerationState& state, const Record* record,
                                  const EffectState& effect) {
  if (res::GetGenerateType(record) != GenerateTypeConst_Constant) {
    return false;
  }
  if (IsStopRequested(effect)) {
    return true;
  }
  if (res::IsConstantGenerationEndless(record)) {
    return false;
  }
  return state.Emitted >= state.Total;
}

template <typename Record>
bool IsTimingGenerationFinished(const TimingGenerationState& state, const Record* record,
                                const EffectState& effect) {
  if (res::GetGenerateType(record) != GenerateTypeConst_Timing) {
    return false;
  }
  if (IsStopRequested(effect)) {
    return true;
  }
  if (res::IsTimingGenerationEndless(record)) {
    return false;
  }
  return state.RepeatsLeft == 0;
}

// Items of Constant generation in this update. With the mode byte 1 a burst
// of GenerateCount items is spread over ConstantGenerationFrames frames and
// the interval pause comes only after each completed burst; otherwise the
// pause follows every producing frame. Draws one random step in every frame
// that produces, none otherwise.
template <typename Record>
std::int32_t GetConstantGenerateCount(ConstantGenerationState& state, const UpdateInfo& update,
                                      const Record* record, XorShiftRandom& random,
                                      const policy::Life_Normal& /*life*/,
                                      const EffectState& effect) {
  // A requested stop finishes the generation.
  if (res::GetGenerateType(record) != GenerateTypeConst_Constant ||
      IsConstantGenerationFinished(state, record, effect)) {
    return 0;
  }
  if (state.Countdown > 0) {
    state.Countdown -= 1;
    return 0;
  }
  state.Fraction += update.GetFrameDelta() * state.Rate;
  std::int32_t n = FloatToInt(state.Fraction);
  if (!res::IsConstantGenerationEndless(record)) {
    const std::int64_t left = std::int64_t{state.Total} - state.Emitted;
    if (n > left) {
      n = static_cast<std::int32_t>(left);
    }
  }
  if (n < 1) {
    return 0;
  }
  const std::int64_t emitted = std::int64_t{state.Emitted} + n;
  state.Emitted = static_cast<std::int32_t>(emitted > INT32_MAX ? INT32_MAX : emitted);
  state.Fraction -= static_cast<float>(n);
  // A GenerateCount of 0 has no multiples: every producing frame completes
  // a burst.
  const std::int64_t count = internal::SignedField(res::GetGenerateCount(record));
  const bool midBurst = count != 0 && std::int64_t{state.Emitted} % count != 0;
  if (GetEffectModeByte(effect) == 1 && midBurst) {
    state.Countdown = 0;
    RandomIntBelow(random, res::GetGenerationIntervalRange(record));
  } else {
    state.Countdown = RandomGenerateCount(record, random);
  }
  return n;
}

// Items of Timing generation in this update, after the generator's life has
// been stepped: the keys whose times fall in the window (t0, t1] of life
// progress, measured from the start of the current pass. A window that has
// passed the last key uses up a pass and starts the next one at t1.
template <typename Record>
std::int32_t GetTimingGenerateCount(TimingGenerationState& state, const UpdateInfo& update,
                                    const Record* record, XorShiftRandom& /*random*/,
                                    const policy::Life_Normal& life, const EffectState& effect) {
  if (res::GetGenerateType(record) != GenerateTypeConst_Timing ||
      IsTimingGenerationFinished(state, record, effect)) {
    return 0;
  }
  const float t0 = policy::GetLifeProgress(life);
  const float t1 = t0 + update.GetFrameDelta() * life.Speed;
  const res::Curve* table = res::GetTimingTable(record);
  const std::uint32_t keyCount = res::GetCurveKeyCount(table);
  const FloatKey* keys = res::GetCurveKeys<FloatKey>(table);
  const FloatKey* first = FindFloatKeyAfter(keys, keyCount, t0 - state.TimeBase);
  const FloatKey* last = FindFloatKeyAfter(keys, keyCount, t1 - state.TimeBase);
  std::int64_t n = 0;
  for (const FloatKey* key = first; key < last; ++key) {
    n += FloatToInt(key->value);
  }
  if (last == GetFloatKeysEnd(keys, keyCount)) {
    state.RepeatsLeft = state.RepeatsLeft > 0 ? state.RepeatsLeft - 1 : 0;
    state.TimeBase = t1;
  }
  return static_cast<std::int32_t>(n < 0 ? 0 : n > INT32_MAX ? INT32_MAX : n);
}

// The most keys that `generators` generators of the record visit in one
// update, 0 unless it is of Timing generation: each may sweep its whole
// table (a window spanning it, or keys that share one time).
template <typename Record>
std::int64_t GetTimingKeysPerUpdate(const Record* record, std::int32_t generators) {
  if (record == nullptr || generators <= 0 ||
      res::GetGenerateType(record) != GenerateTypeConst_Timing) {
    return 0;
  }
  return std::int64_t{generators} * res::GetCurveKeyCount(res::GetTimingTable(record));
}

// Generator set-up of the Quad, Particle, SimpleParticle, Model and Stripe
// emitters: the life (two random steps), then both timing states. The ring
// stores the parent afterwards.
template <typename Record>
void InitEmitterGenerator(EmitterGenerator& generator, const Record* record,
                          XorShiftRandom& random) {
  policy::InitEmitterLife(generator.Life, record, random);
  InitConstantGeneration(generator.Constant, record);
  InitTimingGeneration(generator.Timing, record);
}

inline void InitStripeGenerator(EmitterGenerator& generator, const res::Stripe* record,
                                XorShiftRandom& random) {
  InitEmitterGenerator(generator, record, random);
}

inline void InitializeChildGenerator(ControlNullGenerator& generator,
                                     const res::ControlNull* record, XorShiftRandom& random) {
  policy::InitControlNullLife(generator.Life, record, random);
  InitConstantGeneration(generator.Constant, record);
  InitTimingGeneration(generator.Timing, record);
}

inline void InitMassParticleGenerator(MassParticleGenerator& generator) { generator.Pending = 1; }

// Whether a ControlNull generator has ended: by its generation, and with
// ExpirationTypeConst_Life also by its own life.
bool IsControlNullGeneratorFinished(const ControlNullGenerator& generator,
                                    const res::ControlNull* record, const EffectState& effect);

// The count of a generator with a life (emitter and ControlNull generators):
// the life steps once per update; nothing comes before its start delay has
// run out; then the record's generation type decides.
template <typename Generator, typename Record>
std::int32_t GetGenerateCountAfterLifeStep(Generator& generator, const UpdateInfo& update,
                                           const Record* record, XorShiftRandom& random,
                                           const EffectState& effect) {
  policy::AdvanceLife(generator.Life, update);
  if (!policy::HasLifeStarted(generator.Life)) {
    return 0;
  }
  if (res::GetGenerateType(record) == GenerateTypeConst_Constant) {
    return GetConstantGenerateCount(generator.Constant, update, record, random, generator.Life,
                                    effect);
  }
  return GetTimingGenerateCount(generator.Timing, update, record, random, generator.Life, effect);
}

inline std::int32_t GetControlNullGenerateCount(ControlNullGenerator& generator,
                                                const UpdateInfo& update,
                                                const res::ControlNull* record,
                                                XorShiftRandom& random, const EffectState& effect) {
  return GetGenerateCountAfterLifeStep(generator, update, record, random, effect);
}

}  // namespace lm3

namespace lm3::policy {

// The generation timing of the Quad, Particle, SimpleParticle, Model and
// Stripe emitters. The life of the generator does not end its generation:
// only the Constant and Timing finished tests do.
template <typename Life>
struct ChildGenerateTiming_Generate {
  using Generator = EmitterGenerator;

  template <typename Record>
  static std::int32_t GetGenerateCount(Generator& generator, const UpdateInfo& update,
                                       const Record* record, XorShiftRandom& random,
                                       const EffectState& effect) {
    return GetGenerateCountAfterLifeStep(generator, update, record, random, effect);
  }

  template <typename Record>
  static bool IsGenerationFinished(const Generator& generator, const Record* record,
                                   const EffectState& effect) {
    if (res::GetGenerateType(record) == GenerateTypeConst_Constant) {
      return IsConstantGenerationFinished(generator.Constant, record, effect);
    }
    return IsTimingGenerationFinished(generator.Timing, record, effect);
  }
};

// MassParticle emitters: exactly one element per generator, at its first
// count, unless a stop was requested before.
struct ChildGenerateTiming_Once {
  using Generator = MassParticleGenerator;

  template <typename Record>
  static std::int32_t GetGenerateCount(Generator& generator, const UpdateInfo& /*update*/,
                                       const Record* /*record*/, XorShiftRandom& /*random*/,
                                       const EffectState& effect) {
    if (IsStopRequested(effect) || generator.Pending == 0) {
      return 0;
    }
    generator.Pending = 0;
    return 1;
  }

  template <typename Record>
  static bool IsGenerationFinished(const Generator& generator, const Record* /*record*/,
                                   const EffectState& effect) {
    return IsStopRequested(effect) || generator.Pending == 0;
  }
};

}  // namespace lm3::policy

#endif  // LUMORA_SIM_GENERATION_TIMING_H
