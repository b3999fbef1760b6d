#ifndef LUMORA_SIM_SIMPLE_PARTICLE_PRIMITIVE_H
#define LUMORA_SIM_SIMPLE_PARTICLE_PRIMITIVE_H

// The SimpleParticle emitter's per-primitive operations: initialisation of
// a generated range, and the per-frame update of a range (life, translation
// and the one scalar size, colour). A simple particle has no rotation and no
// texture animation.

#include <cstdint>

#include "core/matrix.h"
#include "core/simple_particle_record.h"
#include "core/update_info.h"
#include "core/xorshift_random.h"
#include "sim/color_animation.h"
#include "sim/primitive_records.h"

namespace lm3::prim::simpleparticle {

// A regenerated slot: new life, Reserved 0, kept position (0, 0, 0, 1).
void ResetPrimitive(Primitive& primitive, const res::SimpleParticle* record,
                    XorShiftRandom& generator);

// Initialises the slots [first, end) in order, every draw from the copy of
// the emitter's generator taken for the call. The seed word is not used by
// this kind.
void InitializeSimpleParticlePrimitive(Primitive* first, Primitive* end,
                                       const res::SimpleParticle* record, XorShiftRandom generator,
                                       std::uint32_t seedWord);

// The translate channel and the scalar size.
void UpdatePrimitiveTransform(Primitive& primitive, const UpdateInfo& update,
                              const res::SimpleParticle* record, std::uint32_t salt);

void UpdatePrimitiveColor(Primitive& primitive, const res::SimpleParticle* record,
                          const ColorChannels& channels, std::uint32_t salt);

// Ages every primitive of [first, end); each running one is listed at the
// next place of liveIndices (index firstIndex + its place in the range),
// transformed unless it was generated in this frame, and coloured. Returns
// how many were listed.
std::int32_t UpdateSimpleParticlePrimitive(Primitive* first, Primitive* end,
                                           std::int32_t firstIndex, std::int32_t* liveIndices,
                                           const UpdateInfo& update,
                                           const res::SimpleParticle* record);

void LinkParentMatrices(Primitive* first, Primitive* end, const Matrix44* matrix,
                        const Vector3* scale);
void LinkGenerateMatrices(Primitive* first, Primitive* end, const Matrix44* matrix,
                          const Vector3* scale);

}  // namespace lm3::prim::simpleparticle

#endif  // LUMORA_SIM_SIMPLE_PARTICLE_PRIMITIVE_H
