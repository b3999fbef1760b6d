#ifndef LUMORA_SIM_PARTICLE_PRIMITIVE_H
#define LUMORA_SIM_PARTICLE_PRIMITIVE_H

// The Particle emitter's per-primitive operations: initialisation of a
// generated range, and the per-frame update of a range (life, transform and
// texture, colour).

#include <cstdint>

#include "core/matrix.h"
#include "core/particle_record.h"
#include "core/update_info.h"
#include "core/xorshift_random.h"
#include "sim/color_animation.h"
#include "sim/primitive_records.h"
#include "sim/texture_layer_animation.h"

namespace lm3::prim::particle {

// A regenerated slot: new life, Reserved 0, kept position (0, 0, 0, 1).
void ResetPrimitive(Primitive& primitive, const res::Particle* record, XorShiftRandom& generator);

// Initialises the slots [first, end) in order, every draw from the copy of
// the emitter's generator taken for the call. The seed word is not used by
// this kind.
void InitializeParticlePrimitive(Primitive* first, Primitive* end, const res::Particle* record,
                                 XorShiftRandom generator, std::uint32_t seedWord);

// The transform channels, then the texture layers with the emitter's
// generator.
void UpdatePrimitiveTransform(Primitive& primitive, const UpdateInfo& update,
                              const res::Particle* record, const TextureLayerSetup& layers,
                              std::uint32_t salt, XorShiftRandom& generator);

void UpdatePrimitiveColor(Primitive& primitive, const res::Particle* record,
                          const ColorChannels& channels, std::uint32_t salt);

// Ages every primitive of [first, end); each running one is listed at the
// next place of liveIndices (index firstIndex + its place in the range),
// transformed unless it was generated in this frame, and coloured. Returns
// how many were listed.
std::int32_t UpdateParticlePrimitive(Primitive* first, Primitive* end, std::int32_t firstIndex,
                                     std::int32_t* liveIndices, const UpdateInfo& update,
                                     const res::Particle* record, XorShiftRandom& generator);

void LinkParentMatrices(Primitive* first, Primitive* end, const Matrix44* matrix,
                        const Vector3* scale);
void LinkGenerateMatrices(Primitive* first, Primitive* end, const Matrix44* matrix,
                          const Vector3* scale);

}  // namespace lm3::prim::particle

#endif  // LUMORA_SIM_PARTICLE_PRIMITIVE_H
