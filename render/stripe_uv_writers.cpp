/*
 * Writes the texture coordinates of a ribbon point for one layer. The fill picks a writer per
 * layer from its animation type, then calls it for each point with t running along the ribbon. The
 * writers that store anything choose a rectangle and pass it to one shared routine, which spreads
 * it over the ribbon.
 */
#include "render/stripe_uv_writers.h"

#include "render/pattern_divisions.h"
#include "render/vertex_layout.h"

namespace lm3 {

// U runs across the ribbon and V along it. A rectangle at (0.25, 0.5), 0.25 wide and 0.5 high,
// gives at t = 0.5 the coordinates (0.25, 0.75) and (0.5, 0.75).
void WriteStripeUvPair(std::uint8_t* field0, std::int32_t stride, const UvRect& rect, float t) {
  const float v = rect.V + t * rect.Height;
  const float minusSide[2] = {rect.U, v};
  const float plusSide[2] = {rect.U + rect.Width, v};
  StoreFloats(field0, minusSide, 2);
  StoreFloats(VertexField(field0, stride, 1), plusSide, 2);
}

// Leaves the field's bytes as they were. It exists so that the fill can call its selected writer
// without a null test.
void WriteStripeNothingUv(std::uint8_t* /*field0*/, const prim::stripe::Primitive& /*first*/,
                          const res::Stripe* /*resource*/, std::uint32_t /*layer*/, float /*t*/,
                          std::int32_t /*stride*/) {}

void WriteStripeCropUv(std::uint8_t* field0, const prim::stripe::Primitive& first,
                       const res::Stripe* resource, std::uint32_t layer, float t,
                       std::int32_t stride) {
  WriteStripeUvPair(field0, stride,
                    GetCropUvRect(res::GetPatternDivision(resource, layer),
                                  first.TextureLayer[layer].Frame),
                    t);
}

void WriteStripeScrollUv(std::uint8_t* field0, const prim::stripe::Primitive& first,
                         const res::Stripe* resource, std::uint32_t layer, float t,
                         std::int32_t stride) {
  const TextureLayerState& state = first.TextureLayer[layer];
  const PatternDivision& cells = LookUpPatternDivision(res::GetPatternDivision(resource, layer));
  // The width is one cell but the height is the full 1, so ScrollV 0.3 makes v run from 0.3 to
  // 1.3. Beyond 1 the sampler's address mode decides what is shown.
  WriteStripeUvPair(field0, stride, UvRect{state.ScrollU, state.ScrollV, cells.CellWidth, 1.0f},
                    t);
}

void WriteStripePatternUv(std::uint8_t* field0, const prim::stripe::Primitive& first,
                          const res::Stripe* resource, std::uint32_t layer, float t,
                          std::int32_t stride) {
  WriteStripeUvPair(field0, stride,
                    GetPatternUvRect(res::GetPatternTable(resource, layer),
                                     first.TextureLayer[layer].Frame),
                    t);
}

// Ignores the layer's state: every layer and primitive gets the same constant rectangle.
void WriteStripeTransformUv(std::uint8_t* field0, const prim::stripe::Primitive& /*first*/,
                            const res::Stripe* /*resource*/, std::uint32_t /*layer*/, float t,
                            std::int32_t stride) {
  WriteStripeUvPair(field0, stride, kUnitUvRect, t);
}

StripeUvWriter SelectStripeUvWriter(TextureAnimationTypeConst type) {
  switch (type) {
    case TextureAnimationTypeConst_Nothing:
      return &WriteStripeNothingUv;
    case TextureAnimationTypeConst_Crop:
      return &WriteStripeCropUv;
    case TextureAnimationTypeConst_Scroll:
      return &WriteStripeScrollUv;
    case TextureAnimationTypeConst_Pattern:
      return &WriteStripePatternUv;
    case TextureAnimationTypeConst_Transform:
    // Unknown types share this writer, so the result is never null and the fill can call it
    // unchecked.
    default:
      return &WriteStripeTransformUv;
  }
}

}  // namespace lm3
