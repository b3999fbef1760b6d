#ifndef LUMORA_RENDER_MODEL_ORIENTATION_H
#define LUMORA_RENDER_MODEL_ORIENTATION_H

// The world matrix of one drawn copy of a Model emitter's model, by the
// emitter's ModelType. Row vectors throughout: a model vertex p is drawn at
// p x M. S is diag(scale), PS diag(parent scale), R the copy's rotation (Z,
// X, Y in Mode1; X, Y, Z in Mode0), C the camera's world matrix and W the
// copy's world position (position x parent matrix, plus the field offset).
//
//   Billboard            S x Rz x PS x C, translation W: turns with the camera
//   Standard             S x R, placed
//   Facing               S x Rz x PS x F, translation W: F turns +z to the
//                        facing point (render/facing_frame.h)
//   Directional          S x R x A, placed: A turns +y onto the movement
//   DirectionalPolyline  S x R x A x T, placed: T rolls the copy about its
//                        movement to face the camera
//
// Placing (PlaceModelMatrix) gives M the translation row (position, 1),
// takes it through the whole parent matrix and adds the field offset. A
// Directional or DirectionalPolyline copy not yet seen moving, and every
// copy of a ModelType the runtime does not know, gets a zero 3x3 with the
// placed translation: the copy collapses onto its position and shows
// nothing, and no part of its matrix is left from an earlier frame.

#include "core/draw_info.h"
#include "core/enumerations.h"
#include "core/matrix.h"
#include "core/vector.h"
#include "render/fill_context.h"
#include "sim/primitive_records.h"

namespace lm3 {

// Row 3 = (position, 1); M = M x parent (4x4); elements 12 to 14 += the
// field offset; element 15 = 1.
void PlaceModelMatrix(Matrix44& m, const prim::model::Primitive& primitive,
                      const Matrix44& parent);

using ModelMatrixBuilder = void (*)(Matrix44& world, FillSet set,
                                    const prim::model::Primitive& primitive, const DrawInfo& info,
                                    const Matrix44& parent, const Vector3& parentScale,
                                    const FillContext& context);

void BuildModelBillboardMatrix(Matrix44& world, FillSet set,
                               const prim::model::Primitive& primitive, const DrawInfo& info,
                               const Matrix44& parent, const Vector3& parentScale,
                               const FillContext& context);
void BuildModelStandardMatrix(Matrix44& world, FillSet set,
                              const prim::model::Primitive& primitive, const DrawInfo& info,
                              const Matrix44& parent, const Vector3& parentScale,
                              const FillContext& context);
void BuildModelFacingMatrix(Matrix44& world, FillSet set, const prim::model::Primitive& primitive,
                            const DrawInfo& info, const Matrix44& parent,
                            const Vector3& parentScale, const FillContext& context);
void BuildModelDirectionalMatrix(Matrix44& world, FillSet set,
                                 const prim::model::Primitive& primitive, const DrawInfo& info,
                                 const Matrix44& parent, const Vector3& parentScale,
                                 const FillContext& context);
void BuildModelDirectionalPolylineMatrix(Matrix44& world, FillSet set,
                                         const prim::model::Primitive& primitive,
                                         const DrawInfo& info, const Matrix44& parent,
                                         const Vector3& parentScale, const FillContext& context);
// The zero 3x3, placed.
void BuildCollapsedModelMatrix(Matrix44& world, FillSet set,
                               const prim::model::Primitive& primitive, const DrawInfo& info,
                               const Matrix44& parent, const Vector3& parentScale,
                               const FillContext& context);

// The builder of a ModelType; the collapsed one for a type outside 0 to 4.
ModelMatrixBuilder SelectModelMatrixBuilder(ModelTypeConst type);

}  // namespace lm3

#endif  // LUMORA_RENDER_MODEL_ORIENTATION_H
