#ifndef LUMORA_SIM_STRIPE_PRIMITIVE_H
#define LUMORA_SIM_STRIPE_PRIMITIVE_H

// The Stripe emitter's per-primitive operations: initialisation of a
// generated range, and the per-frame update of a range (life, transform and
// texture, the two colours).

#include <cstdint>

#include "core/matrix.h"
#include "core/stripe_record.h"
#include "core/update_info.h"
#include "core/xorshift_random.h"
#include "sim/color_animation.h"
#include "sim/primitive_records.h"
#include "sim/texture_layer_animation.h"

namespace lm3::prim::stripe {

// A regenerated slot: new life, Reserved 0, kept position (0, 0, 0, 1).
void ResetPrimitive(Primitive& primitive, const res::Stripe* record, XorShiftRandom& generator);

// Initialises the slots [first, end) in order, every draw from the copy of
// the emitter's generator taken for the call, except the colours of a
// record with ColorRandomReseeded: those come from a generator seeded anew
// for each primitive from seedWord, so a range generated at one time gets
// one pair of colours.
void InitializeStripePrimitive(Primitive* first, Primitive* end, const res::Stripe* record,
                               XorShiftRandom generator, std::uint32_t seedWord);

// The transform channels (the scale without a uniform flag), then the
// texture layers with the emitter's generator.
void UpdatePrimitiveTransform(Primitive& primitive, const UpdateInfo& update,
                              const res::Stripe* record, const TextureLayerSetup& layers,
                              std::uint32_t salt, XorShiftRandom& generator);

void UpdatePrimitiveColor(Primitive& primitive, const res::Stripe* record,
                          const ColorChannels& channels, std::uint32_t salt);

// Ages every primitive of [first, end); each running one is listed at the
// next place of liveIndices (index firstIndex + its place in the range),
// transformed unless it was generated in this frame, and coloured. Returns
// how many were listed.
std::int32_t UpdateStripePrimitive(Primitive* first, Primitive* end, std::int32_t firstIndex,
                                   std::int32_t* liveIndices, const UpdateInfo& update,
                                   const res::Stripe* record, XorShiftRandom& generator);

void LinkParentMatrices(Primitive* first, Primitive* end, const Matrix44* matrix,
                        const Vector3* scale);
void LinkGenerateMatrices(Primitive* first, Primitive* end, const Matrix44* matrix,
                          const Vector3* scale);

}  // namespace lm3::prim::stripe

#endif  // LUMORA_SIM_STRIPE_PRIMITIVE_H
