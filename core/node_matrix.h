#ifndef LUMORA_CORE_NODE_MATRIX_H
#define LUMORA_CORE_NODE_MATRIX_H

#include "core/enumerations.h"
#include "core/matrix.h"

namespace lm3 {

// A parent's matrix reduced to the parts a node inherits, by the node's
// translate, rotate and scale influence types. "All On" is translate On,
// rotate On, scale On; "all OnGenerateTime" the same with OnGenerateTime.

// Generation form, applied in place to a copy of the parent's current matrix
// when a child is created; only rows 0 to 2 change. All On or all
// OnGenerateTime keep m. Otherwise scale Off normalises rows 0 to 2 (a zero
// row stays zero); rotate Off then replaces the 3x3 block by the identity
// (scale Off) or by the diagonal of the row lengths.
void ComposeNodeMatrix(Matrix44& m, TranslateParentNodeInfluenceTypeConst translateType,
                       RotateParentNodeInfluenceTypeConst rotateType,
                       ScaleParentNodeInfluenceTypeConst scaleType);

// Per-frame form: the matrix to use this frame. All On gives the parent's
// world matrix itself and all OnGenerateTime the generation matrix itself,
// without writing out; any other combination builds out from the rotation,
// scale and translation sources the types choose and returns it. The world
// scale is the parent's GetMatrixScale; the generation matrix and scale are
// those kept since the node's instance was created.
const Matrix44& ComposeNodeMatrix(Matrix44& out, const Matrix44& parentWorld,
                                  const Vector3& parentWorldScale, const Matrix44& generation,
                                  const Vector3& generationScale,
                                  TranslateParentNodeInfluenceTypeConst translateType,
                                  RotateParentNodeInfluenceTypeConst rotateType,
                                  ScaleParentNodeInfluenceTypeConst scaleType);

}  // namespace lm3

#endif  // LUMORA_CORE_NODE_MATRIX_H
