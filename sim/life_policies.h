#ifndef LUMORA_SIM_LIFE_POLICIES_H
#define LUMORA_SIM_LIFE_POLICIES_H

// The life records that give generators, primitives and ControlNull
// instances their start delay, clock and remaining share of life. End and
// Clock count frames in 16.16 fixed point.

#include <cstdint>

#include "core/control_null_record.h"
#include "core/emitter_common_record.h"
#include "core/life_clock.h"
#include "core/node_header.h"
#include "core/update_info.h"
#include "core/xorshift_random.h"

namespace lm3::policy {

// Generators, ControlNull instances and the primitives of every emitter
// kind but MassParticle.
struct Life_Normal {
  // Length of the life; never negative.
  std::int32_t End;
  // Age: starts at minus the start delay and grows by the frame delta.
  std::int32_t Clock;
  // Remaining share of the life: 1.0 at start.
  float Level;
  // 1 / End in frames; +infinity when End is 0.
  float Speed;
  // 1: the record never advances.
  std::uint8_t Stopped;
  // 1 from initialisation until the first step in which the life runs.
  std::uint8_t Fresh;
};

// MassParticle elements: a life that runs in cycles of End. Its
// initialisation and step belong to the MassParticle elements.
struct Life_Infinity_Countable {
  std::int32_t End;
  std::int32_t Clock;
  float Level;
  float Speed;
  // 1: a new cycle starts after each period.
  std::uint8_t Restart;
};

static_assert(sizeof(Life_Normal) == 20 && sizeof(Life_Infinity_Countable) == 20,
              "life record layout");

// Predicates of both life records.
template <typename Life>
inline bool IsLifeRunning(const Life& life) {
  return 0 < life.Clock && life.Clock <= life.End;
}
template <typename Life>
inline bool HasLifeStarted(const Life& life) {
  return life.Clock > 0;
}
template <typename Life>
inline bool IsLifePastEnd(const Life& life) {
  return life.End < life.Clock;
}
// The 0-to-1 age used as curve time.
template <typename Life>
inline float GetLifeProgress(const Life& life) {
  return 1.0f - life.Level;
}
inline void ResetLifeIfIdle(Life_Normal& life) {
  if (!IsLifeRunning(life)) {
    life.Clock = 0;
  }
}

namespace internal {

template <typename Record>
void InitLifeFromRecord(Life_Normal& life, const Record* record, XorShiftRandom& random) {
  life.Stopped = static_cast<std::uint8_t>(
      res::GetNodeFlags(reinterpret_cast<const res::NodeHeader*>(record)) & 1u);
  // The life is drawn before the start delay.
  const std::int32_t frames =
      RandomIntAround(random, static_cast<std::int32_t>(res::GetLife(record)),
                      static_cast<std::int32_t>(res::GetLifeRange(record)));
  life.End = FramesToLifeClock(frames > 0 ? frames : 0);
  const std::int32_t delay =
      RandomIntAround(random, static_cast<std::int32_t>(res::GetStartDelay(record)),
                      static_cast<std::int32_t>(res::GetStartDelayRange(record)));
  life.Clock = -FramesToLifeClock(delay > 0 ? delay : 0);
  life.Fresh = 1;
  life.Level = 1.0f;
  life.Speed = 1.0f / (static_cast<float>(life.End) / 65536.0f);
}

}  // namespace internal

// Generators and primitives of the Quad, Particle, SimpleParticle, Model and
// Stripe emitters. Draws the life, then the start delay (two steps).
template <typename Record>
void InitEmitterLife(Life_Normal& life, const Record* record, XorShiftRandom& random) {
  internal::InitLifeFromRecord(life, record, random);
}

// ControlNull generators and instances.
inline void InitControlNullLife(Life_Normal& life, const res::ControlNull* record,
                                XorShiftRandom& random) {
  internal::InitLifeFromRecord(life, record, random);
}

// One step: a stopped life or one past its end does not move; otherwise the
// clock advances, and while the life runs it is no longer fresh and its
// level falls by delta x Speed. A life with End 0 never runs.
inline void AdvanceLife(Life_Normal& life, const UpdateInfo& update) {
  if (life.Stopped != 0 || IsLifePastEnd(life)) {
    return;
  }
  life.Clock = AdvanceLifeClock(life.Clock, update.GetFrameDeltaFixed());
  if (IsLifeRunning(life)) {
    life.Fresh = 0;
    life.Level -= update.GetFrameDelta() * life.Speed;
  }
}

}  // namespace lm3::policy

#endif  // LUMORA_SIM_LIFE_POLICIES_H
