/*
 * Sets up and updates an instance's matrices and the scales kept beside them. InitInstanceState
 * gives neutral values, the generation matrix then holds what the parent passed on at creation,
 * and UpdateInstanceWorldMatrix combines it with the parent's current state. The parent must be
 * set before that last step, since InitInstanceState leaves the pointer untouched.
 */
#include "core/instance_state.h"

#include "core/node_matrix.h"

namespace lm3 {

void InitInstanceState(InstanceState& state) {
  SetIdentityMatrix44(state.BaseMatrix);
  SetIdentityMatrix44(state.GenerateMatrix);
  state.GenerateScale = Vector3(0.0f, 0.0f, 0.0f, 1.0f);
  SetIdentityMatrix44(state.WorldMatrix);
  state.WorldScale = Vector3(0.0f, 0.0f, 0.0f, 1.0f);
  state.Alive = 1;
  state.Color = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
}

void ResetInstanceMatrices(InstanceState& state, const Matrix44& m) {
  state.GenerateMatrix = m;
  state.WorldMatrix = m;
  GetMatrixScale(m, state.GenerateScale);
  state.WorldScale = state.GenerateScale;
}

// WorldScale needs no update, because moving the translation row leaves the lengths of the axis
// rows as they were.
void TranslateInstanceWorldMatrix(InstanceState& state, const Vector3& v) {
  AddMatrixTranslation(state.WorldMatrix, v);
}

void ComposeInstanceGenerateMatrix(InstanceState& state,
                                   TranslateParentNodeInfluenceTypeConst translateType,
                                   RotateParentNodeInfluenceTypeConst rotateType,
                                   ScaleParentNodeInfluenceTypeConst scaleType) {
  ComposeNodeMatrix(state.GenerateMatrix, translateType, rotateType, scaleType);
}

void UpdateInstanceWorldMatrix(InstanceState& state, const Matrix44& local,
                               TranslateParentNodeInfluenceTypeConst translateType,
                               RotateParentNodeInfluenceTypeConst rotateType,
                               ScaleParentNodeInfluenceTypeConst scaleType) {
  const InstanceState& parent = *state.Parent;
  Matrix44 composed;
  // The result may refer to the local matrix composed, so it has to be used before this function
  // returns. WorldScale is not written here.
  const Matrix44& inherited =
      ComposeNodeMatrix(composed, parent.WorldMatrix, parent.WorldScale, state.GenerateMatrix,
                        state.GenerateScale, translateType, rotateType, scaleType);
  MultiplyMatrix44(state.WorldMatrix, local, inherited);
}

}  // namespace lm3
