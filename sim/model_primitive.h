#ifndef LUMORA_SIM_MODEL_PRIMITIVE_H
#define LUMORA_SIM_MODEL_PRIMITIVE_H

// The Model emitter's per-primitive operations: initialisation of a
// generated range, and the per-frame update of a range (life, transform and
// texture scroll, colour).

#include <cstdint>

#include "core/matrix.h"
#include "core/model_record.h"
#include "core/update_info.h"
#include "core/xorshift_random.h"
#include "sim/color_animation.h"
#include "sim/primitive_records.h"

namespace lm3::prim::model {

// A regenerated slot: new life, Reserved 0, kept position (0, 0, 0, 1). The
// movement direction keeps the previous occupant's value until the draw
// side writes a new one.
void ResetPrimitive(Primitive& primitive, const res::Model* record, XorShiftRandom& generator);

// Initialises the slots [first, end) in order, every draw from the copy of
// the emitter's generator taken for the call. The seed word is not used by
// this kind.
void InitializeModelPrimitive(Primitive* first, Primitive* end, const res::Model* record,
                              XorShiftRandom generator, std::uint32_t seedWord);

// The transform channels, then the texture scroll by its fixed step.
void UpdatePrimitiveTransform(Primitive& primitive, const UpdateInfo& update,
                              const res::Model* record, std::uint32_t salt);

void UpdatePrimitiveColor(Primitive& primitive, const res::Model* record,
                          const ColorChannels& channels, std::uint32_t salt);

// Ages every primitive of [first, end); each running one is listed at the
// next place of liveIndices (index firstIndex + its place in the range),
// transformed unless it was generated in this frame, and coloured. Returns
// how many were listed.
std::int32_t UpdateModelPrimitive(Primitive* first, Primitive* end, std::int32_t firstIndex,
                                  std::int32_t* liveIndices, const UpdateInfo& update,
                                  const res::Model* record);

void LinkParentMatrices(Primitive* first, Primitive* end, const Matrix44* matrix,
                        const Vector3* scale);
void LinkGenerateMatrices(Primitive* first, Primitive* end, const Matrix44* matrix,
                          const Vector3* scale);

}  // namespace lm3::prim::model

#endif  // LUMORA_SIM_MODEL_PRIMITIVE_H
