#ifndef LUMORA_RENDER_STRIPE_POINTS_H
#define LUMORA_RENDER_STRIPE_POINTS_H

// The two vertices of one Stripe point: the ribbon's cross-section at a
// primitive. With P the primitive's world position (position x parent
// matrix, plus the field offset) and h the half-width vector of the
// emitter's StripeType, the minus-side vertex lies at P - h and the
// plus-side vertex, one stride later, at P + h:
//   Billboard  h = the camera's right axis x (scale.x x parent scale.x): the
//              ribbon keeps its width on screen whatever its path
//   Polygon    h = row 0 of S x R x P3 x the width scale: the ribbon lies
//              along the primitive's own x axis (R: Z, X, Y in Mode1; X,
//              Y, Z in Mode0; P3 the parent's 3x3)
//   Facing     h = row 0 of the frame facing the facing point (render/
//              facing_frame.h) x (scale.x x parent scale.x): the ribbon
//              widens across the line of sight from that point
// A StripeType the runtime does not know is drawn as Billboard.
//
// Every writer here writes one field of both vertices of the point, given
// that field of the minus-side vertex and the vertex stride.

#include <cstdint>

#include "core/draw_info.h"
#include "core/enumerations.h"
#include "core/stripe_record.h"
#include "core/vector.h"
#include "render/fill_context.h"
#include "render/parent_color_blend.h"
#include "sim/primitive_records.h"

namespace lm3 {

// What the position writers of one run read besides the primitive.
struct StripePointFrame {
  FillSet Set;
  const DrawInfo& Info;
  const res::Stripe* Resource;
  const FillContext& Context;
};

// P - h into the minus-side vertex, P + h into the plus-side one.
void WriteStripePointPair(std::uint8_t* vertex0, const Vector3& point, const Vector3& halfWidth,
                          std::int32_t stride);

using StripePositionWriter = void (*)(std::uint8_t* vertex0,
                                      const prim::stripe::Primitive& primitive,
                                      const StripePointFrame& frame, std::int32_t stride);

void WriteStripeBillboardPair(std::uint8_t* vertex0, const prim::stripe::Primitive& primitive,
                              const StripePointFrame& frame, std::int32_t stride);
void WriteStripePolygonPair(std::uint8_t* vertex0, const prim::stripe::Primitive& primitive,
                            const StripePointFrame& frame, std::int32_t stride);
void WriteStripeFacingPair(std::uint8_t* vertex0, const prim::stripe::Primitive& primitive,
                           const StripePointFrame& frame, std::int32_t stride);

StripePositionWriter SelectStripePositionWriter(StripeTypeConst type);

// Colour 0 of the primitive into the minus-side vertex, colour 1 into the
// plus-side one, each blended with the run's parent and stored as bytes
// B, G, R, A.
template <bool Premultiplied>
void WriteStripeColors(std::uint8_t* field0, const prim::stripe::Primitive& primitive,
                       const ParentColorBlend& blend, std::int32_t stride);

using StripeColorWriter = void (*)(std::uint8_t* field0, const prim::stripe::Primitive& primitive,
                                   const ParentColorBlend& blend, std::int32_t stride);

// The premultiplied writer for the Mode1 additive blends, else the plain.
StripeColorWriter SelectStripeColorWriter(FillSet set, const res::Stripe* resource);

// The tangent frame of a normal-mapped point, the same in both vertices: a
// Billboard ribbon (and a StripeType the runtime does not know) takes the
// camera's frame turned by the rotation about z, Polygon and Facing
// ribbons their own rotation (X, Y, Z in both sets) times the parent's
// 3x3.
void WriteStripeTangentFrame(std::uint8_t* field0, const prim::stripe::Primitive& primitive,
                             StripeTypeConst type, const DrawInfo& info, std::int32_t stride);

}  // namespace lm3

#endif  // LUMORA_RENDER_STRIPE_POINTS_H
