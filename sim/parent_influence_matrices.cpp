#include "sim/parent_influence_matrices.h"

#include "core/node_matrix.h"

namespace lm3 {

void ComputeParentInfluenceRecord(ParentMatrixRecord& out, const InstanceState& parent,
                                  const Matrix44& generateMatrix, const Vector3& generateScale,
                                  TranslateParentNodeInfluenceTypeConst translateType,
                                  RotateParentNodeInfluenceTypeConst rotateType,
                                  ScaleParentNodeInfluenceTypeConst scaleType) {
  const Matrix44& composed =
      ComposeNodeMatrix(out.Matrix, GetInstanceWorldMatrix(parent), GetInstanceWorldScale(parent),
                        generateMatrix, generateScale, translateType, rotateType, scaleType);
  // Only the mixed mode comes here, where the composition is built in
  // out.Matrix; the copy keeps the record right for the uniform modes too.
  if (&composed != &out.Matrix) {
    out.Matrix = composed;
  }
  switch (scaleType) {
    case ScaleParentNodeInfluenceTypeConst_On:
      out.Scale = GetInstanceWorldScale(parent);
      break;
    case ScaleParentNodeInfluenceTypeConst_OnGenerateTime:
      out.Scale = generateScale;
      break;
    default:
      out.Scale = Vector3(1.0f, 1.0f, 1.0f, 1.0f);
      break;
  }
}

}  // namespace lm3
