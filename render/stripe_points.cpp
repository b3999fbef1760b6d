/*
 * Builds the two edge vertices of a ribbon at each of its points. The fill selects a position
 * writer and a colour writer once per run and calls them for each point; the position writers
 * differ only in how they find the half-width vector, then share one routine that stores the pair.
 * Tangent frames are written by a separate call that makes its own choice from the same
 * StripeType, so the two choices must stay in step.
 */
#include "render/stripe_points.h"

#include "render/facing_frame.h"
#include "render/quad_orientation.h"
#include "render/tangent_frames.h"
#include "render/vertex_layout.h"
#include "render/world_positions.h"

namespace lm3 {

namespace {

Vector3 GetStripePoint(const prim::stripe::Primitive& primitive) {
  Vector3 point;
  ComputeStripeWorldPosition(point, primitive, *primitive.ParentMatrix);
  return point;
}

// Row 0 of m over its first three columns, times s.
Vector3 ScaledRow0(const Matrix44& m, float s) {
  return Vector3(m(0, 0) * s, m(0, 1) * s, m(0, 2) * s);
}

// For the writers whose axis comes from the camera or the facing frame and so carries no scale of
// the primitive. The Polygon writer has the scale in its matrix instead.
float GetCrossScale(const prim::stripe::Primitive& primitive) {
  return primitive.ScaleValue.x * primitive.ParentScale->x;
}

}  // namespace

// The vector reaches from the centre to one edge, so the ribbon is twice as wide as it is long: a
// point at x = 5 with a half width of 1 gives edges at 4 and 6.
void WriteStripePointPair(std::uint8_t* vertex0, const Vector3& point, const Vector3& halfWidth,
                          std::int32_t stride) {
  Vector3 minusSide;
  SubtractToVector3(point, minusSide, halfWidth);
  Vector3 plusSide;
  AddVector3To(plusSide, point, halfWidth);
  StorePosition(vertex0 + kVertexPositionOffset, minusSide);
  StorePosition(VertexField(vertex0, stride, 1) + kVertexPositionOffset, plusSide);
}

void WriteStripeBillboardPair(std::uint8_t* vertex0, const prim::stripe::Primitive& primitive,
                              const StripePointFrame& frame, std::int32_t stride) {
  WriteStripePointPair(vertex0, GetStripePoint(primitive),
                       ScaledRow0(*frame.Info.GetInverseViewMatrix(), GetCrossScale(primitive)),
                       stride);
}

void WriteStripePolygonPair(std::uint8_t* vertex0, const prim::stripe::Primitive& primitive,
                            const StripePointFrame& frame, std::int32_t stride) {
  Matrix44 m;
  SetIdentityMatrix44(m);
  SetScaledRotation(m, frame.Set, primitive.ScaleValue, primitive.RotateValue);
  // Only the parent's 3x3 is applied, because row 0 is used as a direction; the parent's
  // translation is already in the point. ParentScale is not read here, so parent scaling reaches
  // the width through this matrix alone.
  MultiplyMatrix33InPlace(m, *primitive.ParentMatrix);
  WriteStripePointPair(vertex0, GetStripePoint(primitive),
                       ScaledRow0(m, res::GetWidthScale(frame.Resource)), stride);
}

void WriteStripeFacingPair(std::uint8_t* vertex0, const prim::stripe::Primitive& primitive,
                           const StripePointFrame& frame, std::int32_t stride) {
  // Computed once and kept, since the frame is built from this point and the pair is centred on
  // it.
  const Vector3 point = GetStripePoint(primitive);
  Matrix44 facing;
  MakeFacingFrame(facing, frame.Context.FacingPoint, point);
  WriteStripePointPair(vertex0, point, ScaledRow0(facing, GetCrossScale(primitive)), stride);
}

StripePositionWriter SelectStripePositionWriter(StripeTypeConst type) {
  switch (type) {
    case StripeTypeConst_Polygon:
      return &WriteStripePolygonPair;
    case StripeTypeConst_Facing:
      return &WriteStripeFacingPair;
    case StripeTypeConst_Billboard:
    default:
      return &WriteStripeBillboardPair;
  }
}

template <bool Premultiplied>
void WriteStripeColors(std::uint8_t* field0, const prim::stripe::Primitive& primitive,
                       const ParentColorBlend& blend, std::int32_t stride) {
  StoreColorWord(field0, PackColor(BlendWithParentColor<Premultiplied>(primitive.Color0, blend)));
  StoreColorWord(VertexField(field0, stride, 1),
                 PackColor(BlendWithParentColor<Premultiplied>(primitive.Color1, blend)));
}

// The bodies are visible only in this source, so both variants the selector can return are
// instantiated here.
template void WriteStripeColors<true>(std::uint8_t*, const prim::stripe::Primitive&,
                                      const ParentColorBlend&, std::int32_t);
template void WriteStripeColors<false>(std::uint8_t*, const prim::stripe::Primitive&,
                                       const ParentColorBlend&, std::int32_t);

StripeColorWriter SelectStripeColorWriter(FillSet set, const res::Stripe* resource) {
  return UsesPremultipliedColor(set, resource) ? &WriteStripeColors<true>
                                               : &WriteStripeColors<false>;
}

void WriteStripeTangentFrame(std::uint8_t* field0, const prim::stripe::Primitive& primitive,
                             StripeTypeConst type, const DrawInfo& info, std::int32_t stride) {
  // A type outside these two takes the camera branch, matching the default of
  // SelectStripePositionWriter. A new StripeType needs a decision in both places.
  const bool ownFrame = type == StripeTypeConst_Polygon || type == StripeTypeConst_Facing;
  const TangentFrame frame =
      ownFrame ? ComputeQuadTangentFrame(primitive.RotateValue, *primitive.ParentMatrix)
               : ComputeBillboardTangentFrame(primitive.RotateValue.z, *info.GetInverseViewMatrix());
  // The final 2 covers both vertices of the point, so the caller passes only the minus-side field.
  WriteTangentFrame(field0, stride, frame, 2);
}

}  // namespace lm3
