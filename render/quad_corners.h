#ifndef LUMORA_RENDER_QUAD_CORNERS_H
#define LUMORA_RENDER_QUAD_CORNERS_H

// The corner writers of the Quad fills: the positions of a quad's six
// vertices from its corners, orientation (render/quad_orientation.h) and
// world position W. There is one writer for every QuadType, fill set and
// variant, all instances of WriteQuadCorners.
//
// The general variants build a_k for all four corners (with the emitter's
// offset position added to each when it is in use) and write vertices 0 to
// 3 at W + a0, W + a2, W + a3, W + a1 (corners 0, 2, 3, 1). The symmetric
// variants serve quads whose corners 2 and 3 are the negatives of corners 1
// and 0: they build a0 and a1 only, without the offset, and write W + a0,
// W - a1, W - a0, W + a1; the offset moves W instead, and only when
// DrawFlags bit 4 says it is in use. The variants without field offset
// place the quad at its position before the fields displaced it.

#include <cstdint>

#include "core/draw_info.h"
#include "core/matrix.h"
#include "core/quad_record.h"
#include "core/vector.h"
#include "render/fill_context.h"
#include "render/quad_orientation.h"
#include "render/vertex_layout.h"
#include "render/world_positions.h"
#include "sim/primitive_records.h"

namespace lm3 {

enum class QuadCornerVariant : std::uint8_t {
  General,
  GeneralWithoutFieldOffset,
  Symmetric,
  SymmetricWithoutFieldOffset,
};

// DrawFlags bit 4: the offset position is in use (read by the symmetric
// variants only; the general variants go by the offset's value).
constexpr std::uint32_t kQuadOffsetInUseFlag = 0x10;

// The variant of the emitter's DrawFlags with bit 4 cleared: 1 no field
// offset, 8 symmetric, 9 both, anything else general.
inline QuadCornerVariant SelectQuadCornerVariant(std::uint32_t drawFlags) {
  switch (drawFlags & ~kQuadOffsetInUseFlag) {
    case 1:
      return QuadCornerVariant::GeneralWithoutFieldOffset;
    case 8:
      return QuadCornerVariant::Symmetric;
    case 9:
      return QuadCornerVariant::SymmetricWithoutFieldOffset;
    default:
      return QuadCornerVariant::General;
  }
}

constexpr bool IsSymmetric(QuadCornerVariant v) {
  return v == QuadCornerVariant::Symmetric || v == QuadCornerVariant::SymmetricWithoutFieldOffset;
}
constexpr bool AddsFieldOffset(QuadCornerVariant v) {
  return v == QuadCornerVariant::General || v == QuadCornerVariant::Symmetric;
}

// Polygon and Facing quads take the parent's whole 3x3 in the Mode1 scale
// step, since their Mode1 orientation leaves the parent out.
constexpr bool TakesParentMatrixAfter(QuadTypeConst type) {
  return type == QuadTypeConst_Polygon || type == QuadTypeConst_Facing;
}

// The emitter's offset position, or null while it is (0, 0, 0, 1), not in
// use.
inline const Vector3* GetQuadOffsetInUse(const res::Quad* resource) {
  const Vector3* offset = res::GetOffsetPosition(resource);
  return IsIdentityVector(*offset) ? nullptr : offset;
}

// M of the quad's type.
template <QuadTypeConst Type, FillSet Set>
void BuildQuadOrientation(QuadCornerFrame& frame, const prim::quad::Primitive& primitive,
                          const DrawInfo& info, const Vector3* offset, const Vector3& world,
                          const FillContext& context) {
  Matrix44& m = frame.Orientation;
  if constexpr (Type == QuadTypeConst_Billboard) {
    BuildBillboardMatrix(m, primitive.ScaleValue, primitive.RotateValue.z,
                         *info.GetInverseViewMatrix());
  } else if constexpr (Type == QuadTypeConst_Polygon) {
    BuildPolygonMatrix(m, Set, primitive.ScaleValue, primitive.RotateValue, *frame.Parent);
  } else if constexpr (Type == QuadTypeConst_Facing) {
    BuildFacingMatrix(m, primitive.ScaleValue, primitive.RotateValue.z, context.FacingPoint, world);
  } else if constexpr (Type == QuadTypeConst_Polyline) {
    Matrix44 basis;
    BuildPolylineBasis(basis, Set, primitive, frame, offset, world, GetCameraPosition(info));
    BuildPolylineMatrix(m, primitive.ScaleValue, basis);
  } else if constexpr (Type == QuadTypeConst_Directional) {
    BuildDirectionalMatrix(m, Set, primitive, world);
  } else {
    static_assert(Type == QuadTypeConst_DirectionalPolyline, "one of the six quad types");
    BuildDirectionalPolylineMatrix(m, Set, primitive, world, GetCameraPosition(info));
  }
}

// world + sign x corner.
inline Vector3 PlaceCorner(const Vector3& world, const Vector3& corner, float sign) {
  return Vector3(world.x + sign * corner.x, world.y + sign * corner.y, world.z + sign * corner.z);
}

// Writes the positions of vertices 0 to 3 and their copies in 4 and 5.
template <QuadTypeConst Type, FillSet Set, QuadCornerVariant Variant>
void WriteQuadCorners(std::uint8_t* vertex0, const prim::quad::Primitive& primitive,
                      const DrawInfo& info, const res::Quad* resource, const Matrix44& parent,
                      const Vector3& parentScale, const FillContext& context,
                      std::int32_t stride) {
  constexpr bool kParentMatrixAfter = TakesParentMatrixAfter(Type);
  Vector3 world;
  if constexpr (AddsFieldOffset(Variant)) {
    ComputeQuadWorldPosition(world, primitive, parent);
  } else {
    ComputeQuadWorldPositionWithoutFieldOffset(world, primitive, parent);
  }
  QuadCornerFrame frame;
  frame.Parent = &parent;
  frame.ParentScale = &parentScale;
  frame.ScaleInfluenced = IsQuadScaleInfluenced(resource);
  const Vector3* offset = GetQuadOffsetInUse(resource);
  BuildQuadOrientation<Type, Set>(frame, primitive, info, offset, world, context);

  if constexpr (IsSymmetric(Variant)) {
    Vector3 a[2];
    TransformQuadCorner<Set, kParentMatrixAfter>(a[0], primitive.Corner[0], frame, nullptr);
    TransformQuadCorner<Set, kParentMatrixAfter>(a[1], primitive.Corner[1], frame, nullptr);
    if ((res::GetDrawFlags(resource) & kQuadOffsetInUseFlag) != 0) {
      const Vector3& o = *res::GetOffsetPosition(resource);
      Vector3 shift;
      if constexpr (Set == FillSet::Mode1) {
        TransformDirectionByMatrix(shift, o, frame.Orientation);
        TransformDirection(shift, parent);
      } else {
        MultiplyVector3To(shift, o, parentScale);
        TransformDirection(shift, frame.Orientation);
      }
      AddVector3(world, shift);
    }
    const Vector3 positions[4] = {PlaceCorner(world, a[0], 1.0f),
                                  PlaceCorner(world, a[1], -1.0f),
                                  PlaceCorner(world, a[0], -1.0f),
                                  PlaceCorner(world, a[1], 1.0f)};
    StoreQuadVertexValues(vertex0 + kVertexPositionOffset, stride, positions, StorePosition);
  } else {
    Vector3 a[4];
    for (int k = 0; k < 4; ++k) {
      TransformQuadCorner<Set, kParentMatrixAfter>(a[k], primitive.Corner[k], frame, offset);
    }
    Vector3 positions[4];
    for (std::int32_t n = 0; n < 4; ++n) {
      positions[n] = PlaceCorner(world, a[kQuadVertexCorners[n]], 1.0f);
    }
    StoreQuadVertexValues(vertex0 + kVertexPositionOffset, stride, positions, StorePosition);
  }
}

}  // namespace lm3

#endif  // LUMORA_RENDER_QUAD_CORNERS_H
