#ifndef LUMORA_RENDER_STRIPE_UV_WRITERS_H
#define LUMORA_RENDER_STRIPE_UV_WRITERS_H

// The texture-coordinate writers of a Stripe's texture layer, one per
// TextureAnimationType. A ribbon shows a rectangle (u, v, w, h) of the
// texture with u across it and v along it: at the point t of its run
// (0 at the run's first point, 1 at its last) the minus-side vertex gets
// (u, v + t x h) and the plus-side vertex (u + w, v + t x h). Every point of
// a run shows the texture state of the run's first primitive, so that the
// ribbon stretches one rectangle from end to end.

#include <cstdint>

#include "core/enumerations.h"
#include "core/stripe_record.h"
#include "render/layer_uv_writers.h"
#include "sim/primitive_records.h"

namespace lm3 {

// Writes the pair at the layer's field of the point's two vertices.
void WriteStripeUvPair(std::uint8_t* field0, std::int32_t stride, const UvRect& rect, float t);

using StripeUvWriter = void (*)(std::uint8_t* field0, const prim::stripe::Primitive& first,
                                const res::Stripe* resource, std::uint32_t layer, float t,
                                std::int32_t stride);

// A layer that draws no texture: nothing is written.
void WriteStripeNothingUv(std::uint8_t* field0, const prim::stripe::Primitive& first,
                          const res::Stripe* resource, std::uint32_t layer, float t,
                          std::int32_t stride);
// The cell of the first primitive's frame (masked by the cell count).
void WriteStripeCropUv(std::uint8_t* field0, const prim::stripe::Primitive& first,
                       const res::Stripe* resource, std::uint32_t layer, float t,
                       std::int32_t stride);
// From the scroll offset, one cell wide and the whole texture long: v runs
// from the offset to the offset + 1.
void WriteStripeScrollUv(std::uint8_t* field0, const prim::stripe::Primitive& first,
                         const res::Stripe* resource, std::uint32_t layer, float t,
                         std::int32_t stride);
// The pattern table's entry of the frame; the default entry (the whole
// texture) for a frame outside the table.
void WriteStripePatternUv(std::uint8_t* field0, const prim::stripe::Primitive& first,
                          const res::Stripe* resource, std::uint32_t layer, float t,
                          std::int32_t stride);
// The whole texture.
void WriteStripeTransformUv(std::uint8_t* field0, const prim::stripe::Primitive& first,
                            const res::Stripe* resource, std::uint32_t layer, float t,
                            std::int32_t stride);

// The writer of an animation type. A type the runtime does not know shows
// the whole texture, so that the layer never shows what the vertex memory
// held before.
StripeUvWriter SelectStripeUvWriter(TextureAnimationTypeConst type);

}  // namespace lm3

#endif  // LUMORA_RENDER_STRIPE_UV_WRITERS_H
