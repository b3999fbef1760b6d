// The renderer's render-state cache, render context and constant block as
// tests see them: every call is recorded; nothing reaches a device.

#include "core/render_services.h"
#include "tests/support/render_call_recorder.h"

namespace lm3 {

// Takes the matrix by address with no argument text. Nothing is stored in the constant block, so a
// test learns of the call from the recorder and not from the block's fields.
void ShaderConstantBlock::SetViewMatrix(const Matrix44& view) {
  test::Recorder().Record("ShaderConstantBlock::SetViewMatrix", this, {}, &view);
}
void ShaderConstantBlock::SetProjectionMatrix(const Matrix44& projection) {
  test::Recorder().Record("ShaderConstantBlock::SetProjectionMatrix", this, {}, &projection);
}
void ShaderConstantBlock::SetWorldMatrix(const Matrix44& world) {
  test::Recorder().Record("ShaderConstantBlock::SetWorldMatrix", this, {}, &world);
}
void ShaderConstantBlock::SetCameraDirection(const Vector4& direction) {
  test::Recorder().Record("ShaderConstantBlock::SetCameraDirection", this, {}, &direction);
}
// The color setters and the scale, offset, scroll and fog setters below share one form: the
// vector's address is recorded, and neither its components nor a dirty bit reach the block.
void ShaderConstantBlock::SetDiffuseColor(const Vector4& color) {
  test::Recorder().Record("ShaderConstantBlock::SetDiffuseColor", this, {}, &color);
}
void ShaderConstantBlock::SetColorScale(const Vector4& scale) {
  test::Recorder().Record("ShaderConstantBlock::SetColorScale", this, {}, &scale);
}
void ShaderConstantBlock::SetOffsetPosition(const Vector4& offset) {
  test::Recorder().Record("ShaderConstantBlock::SetOffsetPosition", this, {}, &offset);
}
void ShaderConstantBlock::SetAmbientLightColor(const Vector4& color) {
  test::Recorder().Record("ShaderConstantBlock::SetAmbientLightColor", this, {}, &color);
}
void ShaderConstantBlock::SetTexture0Scroll(const Vector4& scroll) {
  test::Recorder().Record("ShaderConstantBlock::SetTexture0Scroll", this, {}, &scroll);
}
void ShaderConstantBlock::SetFogColor(const Vector4& color) {
  test::Recorder().Record("ShaderConstantBlock::SetFogColor", this, {}, &color);
}
void ShaderConstantBlock::SetFogParameters(const Vector4& parameters) {
  test::Recorder().Record("ShaderConstantBlock::SetFogParameters", this, {}, &parameters);
}
// The bits appear in the argument text, one entry per call; they are not gathered in the block, so
// separate calls stay distinguishable.
void ShaderConstantBlock::MarkDirty(std::uint32_t bits) {
  test::Recorder().Record("ShaderConstantBlock::MarkDirty", this, test::JoinArguments({bits}));
}
// Only the call is noted. Constants that a test put into the block itself keep their values across
// it.
void ShaderConstantBlock::ResetMaterialConstants() {
  test::Recorder().Record("ShaderConstantBlock::ResetMaterialConstants", this);
}
// The output is not filled in: its address is recorded and it keeps whatever the caller had in it,
// so code under test must not depend on the saved values here.
void ShaderConstantBlock::SaveLights(SavedLights& out) const {
  test::Recorder().Record("ShaderConstantBlock::SaveLights", this, {}, &out);
}
void ShaderConstantBlock::SetUnlitLights() {
  test::Recorder().Record("ShaderConstantBlock::SetUnlitLights", this);
}
// Records the address of the saved lights, as SaveLights does, so a test can match a restore to
// its save when the caller passes the same object to both.
void ShaderConstantBlock::RestoreLights(const SavedLights& saved) {
  test::Recorder().Record("ShaderConstantBlock::RestoreLights", this, {}, &saved);
}

// The constructor records its own call, so a context built by a test or inside another object adds
// an entry before any draw begins.
RenderContext::RenderContext() { test::Recorder().Record("RenderContext::RenderContext", this); }
RenderContext::~RenderContext() { test::Recorder().Record("RenderContext::~RenderContext", this); }
// BeginDraw and EndDraw do not check that they pair up; a missing or repeated call shows only in
// the order of the records.
void RenderContext::BeginDraw(DrawInfo& info) {
  test::Recorder().Record("RenderContext::BeginDraw", this, {}, &info);
}
void RenderContext::EndDraw() { test::Recorder().Record("RenderContext::EndDraw", this); }

// No state is read from the device or kept, so the matching restore brings nothing back. What can
// be tested is that both calls happen, and where they fall among the state changes.
void EffectRenderer::SaveRenderStates(DrawInfo& info) {
  test::Recorder().Record("EffectRenderer::SaveRenderStates", this, {}, &info);
}
void EffectRenderer::RestoreRenderStates(DrawInfo& info) {
  test::Recorder().Record("EffectRenderer::RestoreRenderStates", this, {}, &info);
}
void EffectRenderer::ClearStateBits() {
  test::Recorder().Record("EffectRenderer::ClearStateBits", this);
}
// Unlike a cache that skips a state already set, this records every call, even one that repeats
// the last value. Both flags go into the text, the switch before force.
void EffectRenderer::SetCullMode(DrawInfo& info, bool on, bool force) {
  test::Recorder().Record("EffectRenderer::SetCullMode", this, test::JoinArguments({on, force}),
                          &info);
}
void EffectRenderer::SetZEnable(DrawInfo& info, bool on, bool force) {
  test::Recorder().Record("EffectRenderer::SetZEnable", this, test::JoinArguments({on, force}),
                          &info);
}
void EffectRenderer::SetZWriteEnable(DrawInfo& info, bool on, bool force) {
  test::Recorder().Record("EffectRenderer::SetZWriteEnable", this, test::JoinArguments({on, force}),
                          &info);
}
void EffectRenderer::SetAlphaTestEnable(DrawInfo& info, bool on, bool force) {
  test::Recorder().Record("EffectRenderer::SetAlphaTestEnable", this,
                          test::JoinArguments({on, force}), &info);
}
// The mode is recorded as the number it arrives as. A value outside the known modes is noted like
// any other, and no default is put in its place.
void EffectRenderer::SelectDepthTest(DrawInfo& info, std::int32_t mode) {
  test::Recorder().Record("EffectRenderer::SelectDepthTest", this, test::JoinArguments({mode}),
                          &info);
}
void EffectRenderer::SelectBlendState(DrawInfo& info, std::int32_t mode) {
  test::Recorder().Record("EffectRenderer::SelectBlendState", this, test::JoinArguments({mode}),
                          &info);
}
// Mixes an integer with a float, so the text is joined by hand, with the mode first: mode 2 and a
// reference of 0.5 give "2,0.500000".
void EffectRenderer::SelectAlphaTest(DrawInfo& info, std::int32_t mode, float reference) {
  test::Recorder().Record("EffectRenderer::SelectAlphaTest", this,
                          std::to_string(mode) + "," + std::to_string(reference), &info);
}
// The calls with a force flag record it, while the Select calls above have none; the two ways of
// setting a depth test also differ in the recorded name.
void EffectRenderer::SetDepthTestLessEqual(DrawInfo& info, bool force) {
  test::Recorder().Record("EffectRenderer::SetDepthTestLessEqual", this,
                          test::JoinArguments({force}), &info);
}
void EffectRenderer::SetBlendTypeNon(DrawInfo& info, bool force) {
  test::Recorder().Record("EffectRenderer::SetBlendTypeNon", this, test::JoinArguments({force}),
                          &info);
}
// Here the reference leads and force follows, the other way round from SelectAlphaTest, where the
// reference comes last: 0.25 without force gives "0.250000,0".
void EffectRenderer::SetAlphaTestLessEqual(DrawInfo& info, float reference, bool force) {
  test::Recorder().Record("EffectRenderer::SetAlphaTestLessEqual", this,
                          std::to_string(reference) + "," + std::to_string(force), &info);
}
// Clamp and mirror take no force flag, so their text holds the stage alone, while repeat records
// the stage and force.
void EffectRenderer::SetTextureAddressClamp(DrawInfo& info, std::int32_t stage) {
  test::Recorder().Record("EffectRenderer::SetTextureAddressClamp", this,
                          test::JoinArguments({stage}), &info);
}
void EffectRenderer::SetTextureAddressRepeat(DrawInfo& info, std::int32_t stage, bool force) {
  test::Recorder().Record("EffectRenderer::SetTextureAddressRepeat", this,
                          test::JoinArguments({stage, force}), &info);
}
void EffectRenderer::SetTextureAddressMirror(DrawInfo& info, std::int32_t stage) {
  test::Recorder().Record("EffectRenderer::SetTextureAddressMirror", this,
                          test::JoinArguments({stage}), &info);
}
// Nearest filtering records only its stage; linear filtering below adds force as a second value,
// so an expected text cannot be carried over from one to the other.
void EffectRenderer::SetTextureFilterNearest(DrawInfo& info, std::int32_t stage) {
  test::Recorder().Record("EffectRenderer::SetTextureFilterNearest", this,
                          test::JoinArguments({stage}), &info);
}
void EffectRenderer::SetTextureFilterLinear(DrawInfo& info, std::int32_t stage, bool force) {
  test::Recorder().Record("EffectRenderer::SetTextureFilterLinear", this,
                          test::JoinArguments({stage, force}), &info);
}

}  // namespace lm3
