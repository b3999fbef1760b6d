/*
 * Builds the world matrix of one model copy, with one builder per ModelType behind a common
 * signature, so that a run selects its builder once and calls it for each primitive. Vectors are
 * rows, so factors apply from left to right and row 3 holds the translation. Standard,
 * Directional, DirectionalPolyline and the fallback shape the matrix first and then pass it
 * through PlaceModelMatrix, which applies the parent matrix. Billboard and Facing must not inherit
 * the parent's rotation, so they take its scale separately and write a world position they compute
 * themselves.
 */
#include "render/model_orientation.h"

#include "render/facing_frame.h"
#include "render/quad_orientation.h"
#include "render/world_positions.h"

namespace lm3 {

namespace {

// M = M x PS over the 3x3.
void ApplyParentScale(Matrix44& m, const Vector3& parentScale) {
  // Multiplying on the right scales columns, that is, the axes after the turn: a parentScale of
  // (2, 1, 1) doubles the x of every row.
  Matrix44 scale;
  SetIdentityMatrix44(scale);
  SetMatrixScale(scale, parentScale);
  MultiplyMatrix33InPlace(m, scale);
}

// S x Rz x PS: the part of the Billboard and Facing matrices before they
// turn to the camera or the facing point.
void SetScaledTurnedMatrix(Matrix44& m, const prim::model::Primitive& primitive,
                           const Vector3& parentScale) {
  // The order matters. With ScaleValue (3, 1, 1), a quarter turn and parentScale (1, 2, 1), the
  // model's x axis grows to 3, turns onto y and is doubled there to length 6. Only the z rotation
  // is used, since the other two axes are settled by the camera or the facing point.
  SetIdentityMatrix44(m);
  SetMatrixScale(m, primitive.ScaleValue);
  RotateMatrixZ(m, primitive.RotateValue.z);
  ApplyParentScale(m, parentScale);
}

// The whole of W as the translation row, w included.
void SetTranslationRow(Matrix44& m, const Vector3& world) {
  m(3, 0) = world.x;
  m(3, 1) = world.y;
  m(3, 2) = world.z;
  m(3, 3) = world.w;
}

Vector3 GetWorldPosition(const prim::model::Primitive& primitive, const Matrix44& parent) {
  Vector3 world;
  ComputeModelWorldPosition(world, primitive, parent);
  return world;
}

}  // namespace

// TranslateValue is in the parent's space and FieldOffset in world space, so the offset is added
// after the parent matrix and is neither turned nor scaled by it. With a translation of 1, a
// parent that scales by 2 and moves by 10, and an offset of 3, the copy lands at 15. Rotation and
// scale must already be in m.
void PlaceModelMatrix(Matrix44& m, const prim::model::Primitive& primitive,
                      const Matrix44& parent) {
  SetMatrixTranslationFromVector(m, primitive.TranslateValue);
  MultiplyMatrix44InPlace(m, parent);
  AddMatrixTranslation(m, primitive.FieldOffset);
}

void BuildModelBillboardMatrix(Matrix44& world, FillSet /*set*/,
                               const prim::model::Primitive& primitive, const DrawInfo& info,
                               const Matrix44& parent, const Vector3& parentScale,
                               const FillContext& /*context*/) {
  SetScaledTurnedMatrix(world, primitive, parentScale);
  // Rows 0 to 2 of the product depend only on rows 0 to 2 of M; row 3 is
  // replaced below.
  MultiplyMatrix44InPlace(world, *info.GetInverseViewMatrix());
  // After the product row 3 holds the translation of the inverse view, which is the camera's
  // position. Without this step every copy would sit at the camera.
  SetTranslationRow(world, GetWorldPosition(primitive, parent));
}

// parentScale goes unused because the parent acts through its full matrix in PlaceModelMatrix.
void BuildModelStandardMatrix(Matrix44& world, FillSet set,
                              const prim::model::Primitive& primitive, const DrawInfo& /*info*/,
                              const Matrix44& parent, const Vector3& /*parentScale*/,
                              const FillContext& /*context*/) {
  SetIdentityMatrix44(world);
  SetScaledRotation(world, set, primitive.ScaleValue, primitive.RotateValue);
  PlaceModelMatrix(world, primitive, parent);
}

void BuildModelFacingMatrix(Matrix44& world, FillSet /*set*/,
                            const prim::model::Primitive& primitive, const DrawInfo& /*info*/,
                            const Matrix44& parent, const Vector3& parentScale,
                            const FillContext& context) {
  // The position is needed first to aim the frame and again as the translation, so one value
  // serves both.
  const Vector3 position = GetWorldPosition(primitive, parent);
  SetScaledTurnedMatrix(world, primitive, parentScale);
  Matrix44 facing;
  MakeFacingFrame(facing, context.FacingPoint, position);
  // Only the 3x3 is multiplied, so nothing in row 3 of the frame reaches the result.
  MultiplyMatrix33InPlace(world, facing);
  SetTranslationRow(world, position);
}

void BuildModelDirectionalMatrix(Matrix44& world, FillSet set,
                                 const prim::model::Primitive& primitive, const DrawInfo& /*info*/,
                                 const Matrix44& parent, const Vector3& /*parentScale*/,
                                 const FillContext& /*context*/) {
  SetIdentityMatrix44(world);
  // The direction step is given the world position, but the final translation still comes from
  // PlaceModelMatrix.
  BuildDirectionalMatrix(world, set, primitive, GetWorldPosition(primitive, parent));
  PlaceModelMatrix(world, primitive, parent);
}

void BuildModelDirectionalPolylineMatrix(Matrix44& world, FillSet set,
                                         const prim::model::Primitive& primitive,
                                         const DrawInfo& info, const Matrix44& parent,
                                         const Vector3& /*parentScale*/,
                                         const FillContext& /*context*/) {
  SetIdentityMatrix44(world);
  // Unlike the Directional builder, this one also depends on the camera, so its result can change
  // while the primitive stands still.
  BuildDirectionalPolylineMatrix(world, set, primitive, GetWorldPosition(primitive, parent),
                                 GetCameraPosition(info));
  PlaceModelMatrix(world, primitive, parent);
}

// With a zero scale every vertex lands on the copy's own position, so its triangles have no area.
// The record is still filled, which keeps the records in step with the list.
void BuildCollapsedModelMatrix(Matrix44& world, FillSet /*set*/,
                               const prim::model::Primitive& primitive, const DrawInfo& /*info*/,
                               const Matrix44& parent, const Vector3& /*parentScale*/,
                               const FillContext& /*context*/) {
  SetIdentityMatrix44(world);
  MakeScaleMatrix34(world, 0.0f, 0.0f, 0.0f);
  PlaceModelMatrix(world, primitive, parent);
}

// The result is never null, so the fill calls it untested. A ModelType without a case here
// collapses to a point; one that faces along its movement must also be named in
// TracksModelMovement.
ModelMatrixBuilder SelectModelMatrixBuilder(ModelTypeConst type) {
  switch (type) {
    case ModelTypeConst_Billboard:
      return &BuildModelBillboardMatrix;
    case ModelTypeConst_Standard:
      return &BuildModelStandardMatrix;
    case ModelTypeConst_Facing:
      return &BuildModelFacingMatrix;
    case ModelTypeConst_Directional:
      return &BuildModelDirectionalMatrix;
    case ModelTypeConst_DirectionalPolyline:
      return &BuildModelDirectionalPolylineMatrix;
    default:
      return &BuildCollapsedModelMatrix;
  }
}

}  // namespace lm3
