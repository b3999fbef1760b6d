// The setters of the shader-constant block: each copies its value and marks
// it dirty for the next upload.

#include "core/shader_constant_block.h"

namespace lm3 {

// One bit stands for projection, view and world together, because the upload sends products of
// them. Changing any one makes SendMatrices recompute and resend the whole set, and several
// changes before a draw still cost one pass.
void ShaderConstantBlock::SetProjectionMatrix(const Matrix44& projection) {
  Projection = projection;
  DirtyBits |= ShaderConstantDirty_Matrices;
}
void ShaderConstantBlock::SetViewMatrix(const Matrix44& view) {
  View = view;
  DirtyBits |= ShaderConstantDirty_Matrices;
}
void ShaderConstantBlock::SetWorldMatrix(const Matrix44& world) {
  World = world;
  DirtyBits |= ShaderConstantDirty_Matrices;
}
void ShaderConstantBlock::SetDiffuseColor(const Vector4& color) {
  DiffuseColor = color;
  DirtyBits |= ShaderConstantDirty_DiffuseColor;
}
void ShaderConstantBlock::SetEmissionColor(const Vector4& color) {
  EmissionColor = color;
  DirtyBits |= ShaderConstantDirty_EmissionColor;
}
// Copies x, y and z only. The w of SpecularColorAndPower shares the register and keeps its value,
// so color.w is ignored, yet the old w goes out again with the new colour.
void ShaderConstantBlock::SetSpecularColor(const Vector4& color) {
  SpecularColorAndPower.x = color.x;
  SpecularColorAndPower.y = color.y;
  SpecularColorAndPower.z = color.z;
  DirtyBits |= ShaderConstantDirty_SpecularColor;
}
void ShaderConstantBlock::SetColorScale(const Vector4& scale) {
  ColorScale = scale;
  DirtyBits |= ShaderConstantDirty_ColorScale;
}
void ShaderConstantBlock::SetOffsetPosition(const Vector4& offset) {
  OffsetPosition = offset;
  DirtyBits |= ShaderConstantDirty_OffsetPosition;
}
void ShaderConstantBlock::SetAmbientLightColor(const Vector4& color) {
  AmbientLightColor = color;
  DirtyBits |= ShaderConstantDirty_AmbientLightColor;
}
void ShaderConstantBlock::SetLightColor(const Vector4& color) {
  LightColor = color;
  DirtyBits |= ShaderConstantDirty_LightColor;
}
// Kept as given; the upload combines it with the View of that moment through
// ComputeViewLightDirection.
void ShaderConstantBlock::SetLightDirection(const Vector4& direction) {
  LightDirection = direction;
  DirtyBits |= ShaderConstantDirty_LightDirection;
}
void ShaderConstantBlock::SetTexture0Scroll(const Vector4& scroll) {
  Texture0Scroll = scroll;
  DirtyBits |= ShaderConstantDirty_Texture0Scroll;
}
void ShaderConstantBlock::SetCameraDirection(const Vector4& direction) {
  CameraDirection = direction;
  DirtyBits |= ShaderConstantDirty_CameraDirection;
}
void ShaderConstantBlock::SetFogColor(const Vector4& color) {
  FogColor = color;
  DirtyBits |= ShaderConstantDirty_FogColor;
}
// The upload merges these with FogFactor into one FogArea constant, and sending that clears the
// bits of both.
void ShaderConstantBlock::SetFogParameters(const Vector4& parameters) {
  FogParameters = parameters;
  DirtyBits |= ShaderConstantDirty_FogParameters;
}
// Adds to the bits already set and cannot clear one; clearing belongs to the upload.
void ShaderConstantBlock::MarkDirty(std::uint32_t bits) { DirtyBits |= bits; }

// Goes through the setters so that each value is also marked dirty, even when it is unchanged.
// Emission and specular colours keep their values.
void ShaderConstantBlock::ResetMaterialConstants() {
  SetDiffuseColor(Vector4(1.0f, 1.0f, 1.0f, 1.0f));
  SetColorScale(Vector4(1.0f, 1.0f, 1.0f, 1.0f));
  SetOffsetPosition(Vector4(0.0f, 0.0f, 0.0f, 1.0f));
}

// Leaves DirtyBits alone, since nothing in the block changes. Call it before SetUnlitLights, which
// overwrites all three values.
void ShaderConstantBlock::SaveLights(SavedLights& out) const {
  out.Direction = LightDirection;
  out.Color = LightColor;
  out.AmbientColor = AmbientLightColor;
}

// No direction and a black light, with ambient at full white.
void ShaderConstantBlock::SetUnlitLights() {
  LightDirection = Vector4(0.0f, 0.0f, 0.0f, 0.0f);
  LightColor = Vector4(0.0f, 0.0f, 0.0f, 1.0f);
  AmbientLightColor = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
  DirtyBits |= kShaderConstantDirtyLights;
}

// The marks are needed because the device may by now hold the values set in between.
void ShaderConstantBlock::RestoreLights(const SavedLights& saved) {
  LightDirection = saved.Direction;
  LightColor = saved.Color;
  AmbientLightColor = saved.AmbientColor;
  DirtyBits |= kShaderConstantDirtyLights;
}

}  // namespace lm3
