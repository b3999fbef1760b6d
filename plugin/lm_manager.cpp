/*
 * Runs the effect runtime for one drawing target. Operations that touch the runtime's globals
 * first enter this manager's context and hold it to the end of their scope. A camera call builds
 * the drawing context that the following DrawEffect calls use, while device loss and reset release
 * and remake the vertex buffers and those of the cached models.
 */
#include "plugin/lm_manager.h"

#include "core/runtime_globals.h"
#include "plugin/adapters/lm_effect.h"
#include "plugin/lm_model.h"

namespace lm3 {
namespace {

Matrix44 Identity() {
  Matrix44 m;
  return SetIdentityMatrix44(m);
}

// InvertMatrix44 works in place, so a copy is inverted and the caller's matrix stays as it was.
Matrix44 Inverse(const Matrix44& m) {
  Matrix44 inverse = m;
  InvertMatrix44(inverse);
  return inverse;
}

}  // namespace

LMManager::LMManager(IDirect3DDevice9* device, std::uint32_t poolBytes)
    : device_(device),
      services_(device),
      library_(services_),
      view_(Identity()),
      inverseView_(Identity()),
      projection_(Identity()) {
  // Has to come before the renderer is fetched, so that GetEffectRenderer finds the one of this
  // manager's context.
  auto scope = Enter();
  GetEffectRenderer().Initialize(&device_, GetEffectFactory().Log);
  CreateVertexBuffers(device, poolBytes);
  MakeLookAtRH(view_, Vector3(0.0f, 20.0f, -20.0f), Vector3(0.0f, 0.0f, 0.0f),
               Vector3(0.0f, 1.0f, 0.0f));
  inverseView_ = Inverse(view_);
  // The field of view is taken in radians: 40.0, not 40 degrees.
  MakePerspectiveFovRH(projection_, 40.0f, 1.3333334f, 0.1f, 1000.0f);
}

LMManager::~LMManager() {
  auto scope = Enter();
  // The members are destroyed only after this body, so library_ and its context still exist here.
  vertexManager_.Release();
  GetEffectRenderer().Finalize();
}

void LMManager::CreateVertexBuffers(IDirect3DDevice9* device, std::uint32_t poolBytes) {
  vertexManager_.Create(device, static_cast<std::int32_t>(poolBytes), 2);
  GetVertexManagerSlot().Manager = &vertexManager_;
}

LMEffect* LMManager::LoadEffectFile(const std::u16string& fileName) {
  return library_.LoadEffectFile(fileName);
}

void LMManager::ReleaseEffect(LMEffect* effect) { library_.ReleaseEffect(effect); }

void LMManager::SetCamera2D(float width, float height) {
  auto scope = Enter();
  view_ = Identity();
  inverseView_ = Identity();
  // The origin is the middle of the picture: 800 by 600 spans -400 to 400 and -300 to 300.
  MakeOrthoProjection(projection_, -width / 2, width / 2, -height / 2, height / 2, -100.0f, 100.0f);
  UpdateDrawInfo();
}

void LMManager::SetCameraPerspective(float fov, float aspect, float nearZ, float farZ, float eyeX,
                                     float eyeY, float eyeZ) {
  auto scope = Enter();
  MakeLookAtRH(view_, Vector3(eyeX, eyeY, eyeZ), Vector3(0.0f, 0.0f, 0.0f),
               Vector3(0.0f, 1.0f, 0.0f));
  inverseView_ = Inverse(view_);
  MakePerspectiveFovRH(projection_, fov, aspect, nearZ, farZ);
  UpdateDrawInfo();
}

// Callers have entered the context already. The constructor does not call this, so a SetCamera
// call has to precede the first DrawEffect.
void LMManager::UpdateDrawInfo() {
  drawInfo_ = DrawInfo(inverseView_, view_, projection_);
  drawInfo_.SetDevice(&device_);
  ShaderConstantBlock& constants = GetEffectRenderer().GetRenderContext().GetConstantBlock();
  constants.SetLightDirection(Vector4(1.0f, 1.0f, 1.0f, 1.0f));
  constants.SetLightColor(Vector4(1.0f, 1.0f, 1.0f, 1.0f));
  constants.SetAmbientLightColor(Vector4(0.2f, 0.2f, 0.2f, 1.0f));
  vertexManager_.Reset();
}

void LMManager::DrawEffect(LMEffect& effect) {
  auto scope = Enter();
  effect.Draw(vertexManager_, drawInfo_);
}

void LMManager::OnDeviceReset(IDirect3DDevice9* device, std::uint32_t poolBytes) {
  auto scope = Enter();
  CreateVertexBuffers(device, poolBytes);
  // The cast is unchecked: whatever is stored among the cache's models must be an LMModel.
  for (const auto& model : cache().models()) static_cast<LMModel*>(model.second.object)->OnDeviceReset(device);
}

void LMManager::OnDeviceLost() {
  auto scope = Enter();
  // Direct3D 9 refuses to reset a device while dynamic buffers, which live in the default pool,
  // still exist.
  vertexManager_.Release();
  for (const auto& model : cache().models()) static_cast<LMModel*>(model.second.object)->OnDeviceLost();
}

}  // namespace lm3
