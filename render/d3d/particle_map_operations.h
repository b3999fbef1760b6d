#ifndef LUMORA_RENDER_D3D_PARTICLE_MAP_OPERATIONS_H
#define LUMORA_RENDER_D3D_PARTICLE_MAP_OPERATIONS_H

// The small device operations of the MassParticle passes: the point-sprite
// states, the copy of one particle map into another, and the making and
// release of a map.

#include <d3d9.h>

#include <cstdint>

#include "core/draw_info.h"
#include "core/render_services.h"
#include "render/mass_particle_gpu_state.h"

namespace lm3 {

// Point sprites on, scaling as given, the size bounds, and the scale
// factors 0, 0, 1, in that order; each state is read first and set only
// when it differs (float states compared by their bits).
void SetPointSpriteStates(IDirect3DDevice9* device, bool scaleEnable, float minimumSize,
                          float maximumSize);

// The whole source surface stretched onto the whole destination surface
// with the linear filter; nothing when either map has no surface.
void CopyRenderTarget(IDirect3DDevice9* device, const GpuRenderTarget& destination,
                      const GpuRenderTarget& source);

// A side x side A16B16G16R16F render target of the default pool with its
// level-0 surface; false, with nothing kept, when the device refuses it.
bool CreateParticleMap(IDirect3DDevice9* device, std::int32_t side, GpuRenderTarget& map);

// The states of the passes that write particle maps, through the renderer's
// cache without forcing: no depth test or depth write, culling, no
// blending, no alpha test (the previous draw's would discard the ages and
// lifetimes the passes write), and point sprites of the given size bounds
// without scaling.
void SetParticlePassStates(EffectRenderer& renderer, DrawInfo& info, float minimumSize,
                           float maximumSize);

// Render target 0 and 1 (null: none) of a pass, without a depth-stencil
// surface.
void SetPassTargets(IDirect3DDevice9* device, IDirect3DSurface9* first,
                    IDirect3DSurface9* second);

// The device's viewport, render target 0 (and 1, when asked for) and
// depth-stencil surface, kept across the passes that draw into particle maps
// and put back by Restore, which releases the kept surfaces. In between,
// separate alpha blending is off: the host's layer drawing leaves it on, and
// its alpha factors would blend the ages and lifetimes the passes write
// with the old ones (blending Non, one and zero, covers colour alone).
class SavedRenderTargets {
 public:
  SavedRenderTargets(IDirect3DDevice9* device, bool secondTarget);
  ~SavedRenderTargets();
  SavedRenderTargets(const SavedRenderTargets&) = delete;
  SavedRenderTargets& operator=(const SavedRenderTargets&) = delete;

  void Restore();
  const D3DVIEWPORT9& Viewport() const { return viewport_; }

 private:
  IDirect3DDevice9* device_;
  bool secondTarget_;
  bool restored_ = false;
  D3DVIEWPORT9 viewport_{};
  IDirect3DSurface9* targets_[2] = {};
  IDirect3DSurface9* depthStencil_ = nullptr;
  DWORD separateAlphaBlend_ = FALSE;
};

// The surface, then the texture; both become null.
void ReleaseGpuTarget(GpuRenderTarget& target);

template <typename Interface>
void ReleaseAndClear(Interface*& object) {
  if (object != nullptr) object->Release();
  object = nullptr;
}

}  // namespace lm3

#endif  // LUMORA_RENDER_D3D_PARTICLE_MAP_OPERATIONS_H
