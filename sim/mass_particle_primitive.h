#ifndef LUMORA_SIM_MASS_PARTICLE_PRIMITIVE_H
#define LUMORA_SIM_MASS_PARTICLE_PRIMITIVE_H

// The MassParticle emitter's per-element operations. The graphics card
// moves the particles an element stands for; the CPU side only initialises
// the element, runs its cyclic life and stamps it with the update's rate and
// delta in every update in which it lives.

#include <cstdint>

#include "core/mass_particle_record.h"
#include "core/matrix.h"
#include "core/update_info.h"
#include "core/xorshift_random.h"
#include "sim/primitive_records.h"

namespace lm3::prim::massparticle {

// The life runs in periods of the record's five frame counts added
// together, and restarts after each one when the record repeats lives. Also
// clears the word before Stamped. Draws nothing.
void InitMassParticleLife(Primitive& element, const res::MassParticle* record);

// Clock and level advance in every step; a repeating life that has passed
// its end starts its next period.
void StepMassParticleLife(policy::Life_Infinity_Countable& life, const UpdateInfo& update);

void StampMassParticleElement(Primitive& element, const UpdateInfo& update);

// Initialises the elements [first, end) in order. Neither the generator nor
// the seed word is used by this kind.
void InitializeMassParticlePrimitive(Primitive* first, Primitive* end,
                                     const res::MassParticle* record, XorShiftRandom generator,
                                     std::uint32_t seedWord);

// Steps every element of [first, end); each live one is listed at the next
// place of liveIndices (index firstIndex + its place in the range) and
// stamped, from its first update on. Returns how many were listed.
std::int32_t UpdateMassParticlePrimitive(Primitive* first, Primitive* end, std::int32_t firstIndex,
                                         std::int32_t* liveIndices, const UpdateInfo& update);

void LinkParentMatrices(Primitive* first, Primitive* end, const Matrix44* matrix,
                        const Vector3* scale);
void LinkGenerateMatrices(Primitive* first, Primitive* end, const Matrix44* matrix,
                          const Vector3* scale);

}  // namespace lm3::prim::massparticle

#endif  // LUMORA_SIM_MASS_PARTICLE_PRIMITIVE_H
