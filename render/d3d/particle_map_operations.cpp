/*
 * Prepares the device for passes that render particle data into floating-point textures, makes,
 * copies and releases those textures, and puts the former targets back afterwards. Pass states go
 * partly through the renderer and partly straight to the device. SavedRenderTargets records what
 * is bound when it is constructed, so it has to exist before SetPassTargets changes the bindings.
 */
#include "render/d3d/particle_map_operations.h"

#include <cstring>

#include "render/d3d/draw_device.h"

namespace lm3 {

namespace {

DWORD FloatState(float value) {
  // Direct3D takes float render states as a DWORD with the same bits, not as a converted number:
  // 1.0f is passed as 0x3F800000.
  DWORD bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

void SetIfDifferent(IDirect3DDevice9* device, D3DRENDERSTATETYPE state, DWORD value) {
  DWORD current = 0;
  device->GetRenderState(state, &current);
  if (current != value) device->SetRenderState(state, value);
}

RECT WholeSurface(IDirect3DSurface9* surface) {
  D3DSURFACE_DESC desc{};
  surface->GetDesc(&desc);
  return RECT{0, 0, static_cast<LONG>(desc.Width), static_cast<LONG>(desc.Height)};
}

}  // namespace

void SetPointSpriteStates(IDirect3DDevice9* device, bool scaleEnable, float minimumSize,
                          float maximumSize) {
  SetIfDifferent(device, D3DRS_POINTSPRITEENABLE, TRUE);
  SetIfDifferent(device, D3DRS_POINTSCALEENABLE, scaleEnable ? TRUE : FALSE);
  SetIfDifferent(device, D3DRS_POINTSIZE_MIN, FloatState(minimumSize));
  SetIfDifferent(device, D3DRS_POINTSIZE_MAX, FloatState(maximumSize));
  // With factors 0, 0, 1 and scaling enabled, a sprite's size is viewport height times point size
  // divided by distance. At height 600 and size 0.1, a point 10 away covers 6 pixels, and one 20
  // away covers 3.
  SetIfDifferent(device, D3DRS_POINTSCALE_A, FloatState(0.0f));
  SetIfDifferent(device, D3DRS_POINTSCALE_B, FloatState(0.0f));
  SetIfDifferent(device, D3DRS_POINTSCALE_C, FloatState(1.0f));
}

void CopyRenderTarget(IDirect3DDevice9* device, const GpuRenderTarget& destination,
                      const GpuRenderTarget& source) {
  if (destination.Surface == nullptr || source.Surface == nullptr) return;
  const RECT from = WholeSurface(source.Surface);
  const RECT to = WholeSurface(destination.Surface);
  device->StretchRect(source.Surface, &from, destination.Surface, &to, D3DTEXF_LINEAR);
}

bool CreateParticleMap(IDirect3DDevice9* device, std::int32_t side, GpuRenderTarget& map) {
  const auto size = static_cast<UINT>(side);
  // Overwrites the handles without releasing them, so a map that still owns objects must go
  // through ReleaseGpuTarget first.
  map = GpuRenderTarget();
  // Objects of the default pool have to be released before the device can be reset.
  if (FAILED(device->CreateTexture(size, size, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A16B16G16R16F,
                                   D3DPOOL_DEFAULT, &map.Texture, nullptr))) {
    map.Texture = nullptr;
    return false;
  }
  // GetSurfaceLevel adds a reference of its own, which is why surface and texture are released
  // separately.
  if (map.Texture == nullptr || FAILED(map.Texture->GetSurfaceLevel(0, &map.Surface)))
    map.Surface = nullptr;
  if (map.Surface == nullptr) {
    ReleaseGpuTarget(map);
    return false;
  }
  return true;
}

void SetParticlePassStates(EffectRenderer& renderer, DrawInfo& info, float minimumSize,
                           float maximumSize) {
  renderer.SetZEnable(info, false, false);
  renderer.SetDepthTestLessEqual(info, false);
  renderer.SetCullMode(info, true, false);
  renderer.SetZWriteEnable(info, false, false);
  renderer.SetBlendTypeNon(info, false);
  renderer.SetAlphaTestEnable(info, false, false);
  SetPointSpriteStates(DeviceOf(info), false, minimumSize, maximumSize);
}

void SetPassTargets(IDirect3DDevice9* device, IDirect3DSurface9* first,
                    IDirect3DSurface9* second) {
  device->SetRenderTarget(0, first);
  device->SetRenderTarget(1, second);
  device->SetDepthStencilSurface(nullptr);
}

SavedRenderTargets::SavedRenderTargets(IDirect3DDevice9* device, bool secondTarget)
    : device_(device), secondTarget_(secondTarget) {
  // Read before a pass changes the targets, because setting target 0 also changes the viewport.
  // The surface getters below each add a reference, held until Restore.
  device->GetViewport(&viewport_);
  // A slot without a surface answers with an error and null.
  if (FAILED(device->GetRenderTarget(0, &targets_[0]))) targets_[0] = nullptr;
  if (secondTarget && FAILED(device->GetRenderTarget(1, &targets_[1]))) targets_[1] = nullptr;
  if (FAILED(device->GetDepthStencilSurface(&depthStencil_))) depthStencil_ = nullptr;
  device->GetRenderState(D3DRS_SEPARATEALPHABLENDENABLE, &separateAlphaBlend_);
  if (separateAlphaBlend_ != FALSE) device->SetRenderState(D3DRS_SEPARATEALPHABLENDENABLE, FALSE);
}

SavedRenderTargets::~SavedRenderTargets() { Restore(); }

void SavedRenderTargets::Restore() {
  // An early call by the owner does the work, and the destructor's call then does nothing.
  if (restored_) return;
  restored_ = true;
  device_->SetRenderTarget(0, targets_[0]);
  // A null here is passed on too: it unbinds what a pass put in slot 1.
  if (secondTarget_) device_->SetRenderTarget(1, targets_[1]);
  device_->SetDepthStencilSurface(depthStencil_);
  // Comes after the targets, since setting render target 0 resets the viewport to that target's
  // full size.
  device_->SetViewport(&viewport_);
  if (separateAlphaBlend_ != FALSE)
    device_->SetRenderState(D3DRS_SEPARATEALPHABLENDENABLE, separateAlphaBlend_);
  ReleaseAndClear(targets_[0]);
  ReleaseAndClear(targets_[1]);
  ReleaseAndClear(depthStencil_);
}

void ReleaseGpuTarget(GpuRenderTarget& target) {
  // Null members are skipped, so CreateParticleMap can hand over a map with a texture but no
  // surface.
  ReleaseAndClear(target.Surface);
  ReleaseAndClear(target.Texture);
}

}  // namespace lm3
