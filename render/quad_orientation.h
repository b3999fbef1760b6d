#ifndef LUMORA_RENDER_QUAD_ORIENTATION_H
#define LUMORA_RENDER_QUAD_ORIENTATION_H

// How a quad's corners are turned into the world: the orientation matrix M
// of each QuadType (its 3x3, rows 0 to 2 of a Matrix44) and the step that
// takes one corner of the quad's own plane through M and through the
// parent's scale.
//
// Row vectors throughout: a corner c becomes c x M. S is diag(scale), R the
// primitive's rotation (Z, X, Y in Mode1; X, Y, Z in Mode0), C the 3x3 of
// the camera's world matrix (rows right, up, back), P the 3x3 of the
// primitive's parent matrix and sigma its parent scale. W is the quad's
// world position.
//
//   Billboard            S x Rz x C                  the camera's plane
//   Polygon              Mode1 S x R, Mode0 S x R x P^ (P's rows made unit)
//   Facing               S x Rz x F                  F looks at the facing point
//   Polyline             S x B                       B keeps the quad's own y
//                                                     axis and turns the quad
//                                                     about it toward the camera
//   Directional          S x R x A                   A turns y onto the movement
//   DirectionalPolyline  S x R x A x T               T turns the normal toward
//                                                     the camera about the movement
//
// A Directional or DirectionalPolyline quad that has not been seen moving
// yet (movement direction exactly (0, 0, 0, 1)) gets a zero M: every corner
// collapses onto W.

#include <cstdint>

#include "core/draw_info.h"
#include "core/matrix.h"
#include "core/quad_record.h"
#include "core/vector.h"
#include "render/fill_context.h"
#include "sim/primitive_records.h"

namespace lm3 {

// Whether the parent's scale reaches the corners: ScaleParentInfluenceType
// On or OnGenerateTime. Values beyond OnGenerateTime count as Off, and
// values that are negative as signed numbers as On.
inline bool IsQuadScaleInfluenced(const res::Quad* resource) {
  const auto type = static_cast<std::int32_t>(res::GetScaleParentInfluenceType(resource));
  return type != ScaleParentNodeInfluenceTypeConst_Off &&
         type <= static_cast<std::int32_t>(ScaleParentNodeInfluenceTypeConst_OnGenerateTime);
}

// What the corner step of one quad reads besides the corner.
struct QuadCornerFrame {
  // M; only rows 0 to 2, columns 0 to 2 are used.
  Matrix44 Orientation;
  // P and sigma.
  const Matrix44* Parent;
  const Vector3* ParentScale;
  bool ScaleInfluenced;
};

// The corner (plus the emitter's offset position when one is given) taken
// through the frame. Mode1 orients first, then applies the parent's scale:
// component by component (sigma), or, for the types whose orientation
// leaves the parent out (Polygon and Facing, ParentMatrixAfter), as the
// parent's whole 3x3. Mode0 applies sigma to the corner and the offset
// first, then orients.
template <FillSet Set, bool ParentMatrixAfter>
inline void TransformQuadCorner(Vector3& out, const Vector3& corner, const QuadCornerFrame& frame,
                                const Vector3* offset) {
  Vector3 local = corner;
  if constexpr (Set == FillSet::Mode1) {
    if (offset != nullptr) {
      AddVector3(local, *offset);
    }
    TransformDirectionByMatrix(out, local, frame.Orientation);
    if (frame.ScaleInfluenced) {
      if constexpr (ParentMatrixAfter) {
        TransformDirection(out, *frame.Parent);
      } else {
        MultiplyVector3(out, *frame.ParentScale);
      }
    }
  } else {
    if (frame.ScaleInfluenced) {
      MultiplyVector3(local, *frame.ParentScale);
      if (offset != nullptr) {
        Vector3 scaledOffset;
        MultiplyVector3To(scaledOffset, *offset, *frame.ParentScale);
        AddVector3(local, scaledOffset);
      }
    } else if (offset != nullptr) {
      AddVector3(local, *offset);
    }
    TransformDirectionByMatrix(out, local, frame.Orientation);
  }
}

// The camera's position in the world: the translation row of the camera's
// world matrix.
Vector3 GetCameraPosition(const DrawInfo& info);

// The arc cosine of a cosine that rounding may have put just outside
// [-1, 1]: the argument is held to that range, so a unit dot product never
// gives NaN. A NaN argument stays NaN.
float AcosOfCosine(float cosine);

// S x R: the scale, then the rotation in the set's order.
void SetScaledRotation(Matrix44& m, FillSet set, const Vector3& scale, const Vector3& rotation);

// S x Rz(rotationZ) x C.
inline void BuildBillboardMatrix(Matrix44& m, const Vector3& scale, float rotationZ,
                                 const Matrix44& inverseView) {
  SetMatrixScale(m, scale);
  RotateMatrixZ(m, rotationZ);
  MultiplyMatrix33InPlace(m, inverseView);
}

// Mode1: S x R_zxy; the parent's rotation reaches the corners only through
// the scale step. Mode0: S x R_xyz x P^: the parent's rotation always
// applies, its scale only through sigma.
void BuildPolygonMatrix(Matrix44& m, FillSet set, const Vector3& scale, const Vector3& rotation,
                        const Matrix44& parent);

// S x Rz(rotationZ) x F, F the 3x3 of the inverse of the right-handed
// look-at from the facing point at W (up +y): the quad's own z axis points
// at the facing point. A singular look-at (the facing point at W, or
// straight above or below it) gives F = identity.
void BuildFacingMatrix(Matrix44& m, const Vector3& scale, float rotationZ,
                       const Vector3& facingPoint, const Vector3& world);

// B: rows X, Y, Z with Y the direction from the middle of the quad's lower
// edge to the middle of its upper edge (the corners taken through S x R and
// the scale step, with the offset when given), X = normalize(view x Y) for
// the view direction from the camera to W, and Z = normalize(X x Y).
void BuildPolylineBasis(Matrix44& basis, FillSet set, const prim::quad::Primitive& primitive,
                        const QuadCornerFrame& frame, const Vector3* offset, const Vector3& world,
                        const Vector3& cameraPosition);
// S x B.
void BuildPolylineMatrix(Matrix44& m, const Vector3& scale, const Matrix44& basis);

// A, the rotation that turns +y onto the unit heading d: about
// normalize(+y x d) by acos(d.y), or about +z when d is parallel to y (the
// identity for +y, a half turn for -y).
void AlignToMovement(Matrix44& a, const Vector3& heading);

// m = m x T, T the turn about the unit heading d that brings the quad's
// normal (row 2 of m) as near as it gets to the direction from W to the
// camera.
void AlignToMovementFacingCamera(Matrix44& m, const Vector3& heading, const Vector3& world,
                                 const Vector3& cameraPosition);

// S x R x A, or a zero 3x3 while the quad has not been seen moving. The
// heading d is W - last world position when W differs from it, otherwise
// the tracked movement direction, normalised. Model copies that face along
// their movement (prim::model::Primitive) take the same matrices; both
// kinds are instantiated.
template <typename Primitive>
void BuildDirectionalMatrix(Matrix44& m, FillSet set, const Primitive& primitive,
                            const Vector3& world);
// S x R x A x T, or a zero 3x3 while the quad has not been seen moving.
template <typename Primitive>
void BuildDirectionalPolylineMatrix(Matrix44& m, FillSet set, const Primitive& primitive,
                                    const Vector3& world, const Vector3& cameraPosition);

}  // namespace lm3

#endif  // LUMORA_RENDER_QUAD_ORIENTATION_H
