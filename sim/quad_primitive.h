#ifndef LUMORA_SIM_QUAD_PRIMITIVE_H
#define LUMORA_SIM_QUAD_PRIMITIVE_H

// The Quad emitter's per-primitive operations: initialisation of a
// generated range, and the per-frame update of a range (life, transform and
// texture, colour and corners).

#include <cstdint>

#include "core/matrix.h"
#include "core/quad_record.h"
#include "core/update_info.h"
#include "core/xorshift_random.h"
#include "sim/color_animation.h"
#include "sim/primitive_records.h"
#include "sim/texture_layer_animation.h"

namespace lm3::prim::quad {

// What the Quad's colour steps do, read once per range. A TransformType
// beyond Vertex is taken as Constant.
struct ColorKey {
  ColorChannels Channels;
  TransformTypeConst Transform;
  // Corner 0's colour stands for all four corners.
  bool CornersShared;
  VariedFloatCurve AlphaCurve;
  VariedVectorCurve CornerCurves[4];
  // The corners whose per-frame colour is a copy of corner 0's: all of them
  // when the record shares corner 0's colour, otherwise those whose colour
  // curves vary alike with corner 0's.
  bool CopiesCornerZero[4];
};
ColorKey GetColorKey(const res::Quad* record);

// A regenerated slot: new life, Reserved 0, kept position and movement
// direction (0, 0, 0, 1).
void ResetPrimitive(Primitive& primitive, const res::Quad* record, XorShiftRandom& generator);

// Initialises the slots [first, end) in order, every draw from the copy of
// the emitter's generator taken for the call (the emitter's own generator
// does not advance). The seed word is not used by this kind.
void InitializeQuadPrimitive(Primitive* first, Primitive* end, const res::Quad* record,
                             XorShiftRandom generator, std::uint32_t seedWord);

// The transform channels, then the texture layers with the emitter's
// generator.
void UpdatePrimitiveTransform(Primitive& primitive, const UpdateInfo& update,
                              const res::Quad* record, const TextureLayerSetup& layers,
                              std::uint32_t salt, XorShiftRandom& generator);

// Alpha, the four corner colours and, with TransformType Curve, the corners.
void UpdatePrimitiveColor(Primitive& primitive, const res::Quad* record, const ColorKey& key,
                          std::uint32_t salt);

// The corners from the size curve at t, without key variation.
void UpdateQuadCornersFromSizeCurve(const res::Quad* record, Vector3* corners, float t);

// Ages every primitive of [first, end); each running one is listed at the
// next place of liveIndices (its index is firstIndex + its place in the
// range), transformed unless it was generated in this frame, and coloured.
// Returns how many were listed.
std::int32_t UpdateQuadPrimitive(Primitive* first, Primitive* end, std::int32_t firstIndex,
                                 std::int32_t* liveIndices, const UpdateInfo& update,
                                 const res::Quad* record, XorShiftRandom& generator);

void LinkParentMatrices(Primitive* first, Primitive* end, const Matrix44* matrix,
                        const Vector3* scale);
void LinkGenerateMatrices(Primitive* first, Primitive* end, const Matrix44* matrix,
                          const Vector3* scale);

}  // namespace lm3::prim::quad

#endif  // LUMORA_SIM_QUAD_PRIMITIVE_H
