#ifndef LUMORA_RENDER_D3D_PARTICLE_MAP_OPERATIONS_H
#define LUMORA_RENDER_D3D_PARTICLE_MAP_OPERATIONS_H

// The small device operations of the MassParticle passes: the point-sprite
// states, the copy of one particle map into another, and the making and
// release of a map.

#include <d3d9.h>

#include <cstdint>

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

// The surface, then the texture; both become null.
void ReleaseGpuTarget(GpuRenderTarget& target);

template <typename Interface>
void ReleaseAndClear(Interface*& object) {
  if (object != nullptr) object->Release();
  object = nullptr;
}

}  // namespace lm3

#endif  // LUMORA_RENDER_D3D_PARTICLE_MAP_OPERATIONS_H
