/*
 * Derives fog, light and projected-texture shader constants, each worked out from its arguments
 * alone.
 */
#include "render/shader_constant_values.h"

namespace lm3 {

Vector4 ComputeFogArea(const Vector4& parameters, float factor) {
  const float t = parameters.w - parameters.z;
  // With parameters (0, 1, 10, 110), factor 1 makes a zero and the band 10 to 110, giving (1.1,
  // -0.01, 0, 0); factor 0.5 makes a 50 and moves the band to 60 to 160.
  const float a = (1.0f - factor) * (parameters.y - parameters.x) * t;
  const float start = parameters.z + parameters.x * t + a;
  const float end = parameters.z + parameters.y * t + a;
  if (end == start) return Vector4(1.0f, 0.0f, 0.0f, 0.0f);
  const float r = 1.0f / (end - start);
  return Vector4(end * r, -r, 0.0f, 0.0f);
}

Vector4 ComputeViewLightDirection(const Vector4& lightDirection, const Matrix44& view) {
  // A w of 0 keeps the view's translation out of the direction.
  Vector4 towardsLight(-lightDirection.x, -lightDirection.y, -lightDirection.z, 0.0f);
  Vector4 result;
  MultiplyVector4Matrix44(result, towardsLight, view);
  return result;
}

void ComputeClipToTextureMatrix(Matrix44& out, const Matrix44& worldViewProjection) {
  Matrix44 clipToTexture;
  SetMatrix44Elements(clipToTexture,            //
                      0.5f, 0.0f, 0.0f, 0.0f,   //
                      0.0f, -0.5f, 0.0f, 0.0f,  //
                      0.0f, 0.0f, 1.0f, 0.0f,   //
                      0.5f, 0.5f, 0.0f, 1.0f);
  // After division by w, clip x = -1, y = 1 lands on texture coordinate (0, 0).
  MultiplyMatrix44(out, worldViewProjection, clipToTexture);
}

}  // namespace lm3
