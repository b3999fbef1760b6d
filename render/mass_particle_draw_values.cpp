/*
 * Works out three independent draw inputs from a MassParticle record and the caller's values,
 * keeping no state between calls.
 */
#include "render/mass_particle_draw_values.h"

namespace lm3 {

// The goal fills bit 0 and premultiplying bit 1, so the two choices combine freely: both together
// give 3.
std::uint32_t GetDrawProgramIndex(const res::MassParticle* record, std::uint8_t premultiplied) {
  const std::uint32_t goal =
      res::GetGoalShapeType(record) != FieldGoalShapeTypeConst_Point ? 1u : 0u;
  return goal + (premultiplied != 0 ? 2u : 0u);
}

Matrix44 GetDrawWorldMatrix(const res::MassParticle* record, const Matrix44& emitterMatrix,
                            const Vector4& offsetPosition) {
  Matrix44 world;
  if (res::GetMatrixParentInfluenceType(record) == MatrixParentNodeInfluenceTypeConst_On) {
    world = emitterMatrix;
  } else {
    SetIdentityMatrix44(world);
  }
  // Added straight to the translation, so the emitter's rotation and scale do not turn or stretch
  // the offset.
  world.m[12] += offsetPosition.x;
  world.m[13] += offsetPosition.y;
  world.m[14] += offsetPosition.z;
  world.m[15] = 1.0f;
  return world;
}

Vector4 GetDrawColorScale(const res::MassParticle* record, const Vector4& nodeColorScale,
                          const Vector4& elementColor, const Vector4& parentColor) {
  const float c = res::GetColorParentInfluenceRate(record);
  const float a = res::GetAlphaParentInfluenceRate(record);
  const auto blend = [&](float element, float parent) {
    return element * (1.0f - c) + parent * c;
  };
  float alpha;
  if (res::GetAlphaParentInfluenceType(record) == AlphaParentNodeInfluenceTypeConst_On) {
    // Without the test a rate of 0 would give alpha 0. At rate 0.5, element 1 and parent 0.8 give
    // 0.4 here, against 0.9 in the blend below.
    alpha = a == 0.0f ? elementColor.w : elementColor.w * parentColor.w * a;
  } else {
    alpha = elementColor.w * (1.0f - a) + parentColor.w * a;
  }
  return Vector4(nodeColorScale.x * blend(elementColor.x, parentColor.x),
                 nodeColorScale.y * blend(elementColor.y, parentColor.y),
                 nodeColorScale.z * blend(elementColor.z, parentColor.z), nodeColorScale.w * alpha);
}

}  // namespace lm3
