#ifndef LUMORA_RENDER_SHADER_CONSTANT_VALUES_H
#define LUMORA_RENDER_SHADER_CONSTANT_VALUES_H

// The shader constants that the upload derives from the constant block's
// values rather than sending them as they are.

#include "core/matrix.h"
#include "core/vector.h"

namespace lm3 {

// The fog band of the fog parameters (f0, f1, f2, f3) and the fog factor f4:
// t = f3 - f2, a = (1 - f4)(f1 - f0)t, start = f2 + f0 t + a,
// end = f2 + f1 t + a. FogArea is (end r, -r, 0, 0) with r = 1 / (end - start),
// so FogArea.x + FogArea.y * depth is 1 at the start depth and 0 at the end.
// A band of no width gives (1, 0, 0, 0): no fog, instead of an infinite scale.
Vector4 ComputeFogArea(const Vector4& parameters, float factor);

// LightDir: the direction towards the light, (-x, -y, -z, 0) of the light
// direction, in view space.
Vector4 ComputeViewLightDirection(const Vector4& lightDirection, const Matrix44& view);

// WorldViewProjTexMatrix: the clip position mapped to texture coordinates,
// wvp x (0.5, 0, 0, 0 / 0, -0.5, 0, 0 / 0, 0, 1, 0 / 0.5, 0.5, 0, 1).
void ComputeClipToTextureMatrix(Matrix44& out, const Matrix44& worldViewProjection);

}  // namespace lm3

#endif  // LUMORA_RENDER_SHADER_CONSTANT_VALUES_H
