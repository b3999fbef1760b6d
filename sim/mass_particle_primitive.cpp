/*
 * Sets up MassParticle elements, runs their cyclic lives and stamps the ones that are alive.
 * Initialisation makes no random draws, so elements set up from one record begin with identical
 * lives. Each update steps the life first, then tests it, and only lists and stamps an element
 * that is running.
 */
#include "sim/mass_particle_primitive.h"

#include "core/life_clock.h"
#include "sim/life_policies.h"
#include "sim/primitive_update.h"

namespace lm3::prim::massparticle {

void InitMassParticleLife(Primitive& element, const res::MassParticle* record) {
  policy::Life_Infinity_Countable& life = element.Life;
  // Added wide: five counts from the file may exceed 32 bits together; the
  // clock conversion saturates what lies beyond its range.
  const std::uint64_t frames = static_cast<std::uint64_t>(res::GetStartDelay(record)) +
                               res::GetStartDelayRange(record) + res::GetLife(record) +
                               res::GetLifeRange(record) + res::GetGenerationFrames(record);
  // The limit is applied before the narrowing cast, which could otherwise turn a large sum
  // negative. Counts of 10, 0, 60, 0 and 30 give 100 frames, stored in 16.16 as 6553600, and a
  // Speed of 0.01.
  life.End = FramesToLifeClock(frames > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(frames));
  life.Speed = 1.0f / (static_cast<float>(life.End) / 65536.0f);
  // The start delay is part of the period here, so the clock starts at 0 rather than below it.
  // Clock 0 is not yet running; the first step with a positive delta makes the element live.
  life.Clock = 0;
  life.Level = 1.0f;
  life.Restart = res::IsLifeRepeated(record) ? 1 : 0;
  element.Reserved = 0;
}

void StepMassParticleLife(policy::Life_Infinity_Countable& life, const UpdateInfo& update) {
  life.Clock = AdvanceLifeClock(life.Clock, update.GetFrameDeltaFixed());
  life.Level -= update.GetFrameDelta() * life.Speed;
  // Subtracting End instead of clearing the clock keeps the overshoot: with a period of 100
  // frames, 98 plus 5 wraps to 3, which is still running. A clock exactly at End does not wrap
  // yet.
  if (policy::IsLifePastEnd(life) && life.Restart != 0) {
    life.Level = 1.0f;
    life.Clock -= life.End;
  }
}

void StampMassParticleElement(Primitive& element, const UpdateInfo& update) {
  element.Stamped = 1;
  element.StampRate = update.GetGenerationRate();
  element.StampDelta = update.GetFrameDelta();
}

void InitializeMassParticlePrimitive(Primitive* first, Primitive* end,
                                     const res::MassParticle* record, XorShiftRandom /*generator*/,
                                     std::uint32_t /*seedWord*/) {
  for (Primitive* element = first; element != end; ++element) {
    InitMassParticleLife(*element, record);
    element->UnitValue = 1.0f;
    element->ZeroVector0 = Vector3();
    element->ZeroValue = 0.0f;
    element->ZeroVector1 = Vector3();
    for (float& factor : element->UnitFactors) {
      factor = 1.0f;
    }
    element->Stamped = 0;
  }
}

std::int32_t UpdateMassParticlePrimitive(Primitive* first, Primitive* end, std::int32_t firstIndex,
                                         std::int32_t* liveIndices, const UpdateInfo& update) {
  std::int32_t listed = 0;
  std::int32_t index = firstIndex;
  for (Primitive* element = first; element != end; ++element, ++index) {
    StepMassParticleLife(element->Life, update);
    if (!policy::IsLifeRunning(element->Life)) {
      continue;
    }
    // The list is packed while index still counts skipped elements: from firstIndex 8, with the
    // second of three not running, it holds 8 and 10 and the result is 2. It needs room for end -
    // first entries.
    liveIndices[listed++] = index;
    // An element is never fresh: it is stamped from its first update on.
    StampMassParticleElement(*element, update);
  }
  return listed;
}

void LinkParentMatrices(Primitive* first, Primitive* end, const Matrix44* matrix,
                        const Vector3* scale) {
  LinkPrimitiveParentMatrices(first, end, matrix, scale);
}

void LinkGenerateMatrices(Primitive* first, Primitive* end, const Matrix44* matrix,
                          const Vector3* scale) {
  LinkPrimitiveGenerateMatrices(first, end, matrix, scale);
}

}  // namespace lm3::prim::massparticle
