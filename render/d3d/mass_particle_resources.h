#ifndef LUMORA_RENDER_D3D_MASS_PARTICLE_RESOURCES_H
#define LUMORA_RENDER_D3D_MASS_PARTICLE_RESOURCES_H

// The device resources of a MassParticle emitter's GPU state that do not
// depend on a pass: the texel-coordinate vertex buffer and the surface
// textures of an emission or goal model.

#include <d3d9.h>

#include "core/vector.h"
#include "core/xorshift_random.h"
#include "render/mass_particle_gpu_state.h"

namespace lm3 {

// The managed buffer of the state's texel centres, one 8-byte vertex per
// particle. False for a capacity of 0 and when the device refuses the buffer
// or its lock (the buffer is then released).
bool CreateTexelCoordinateBuffer(MassParticleGpuState& state, IDirect3DDevice9* device);

// The surface textures of the model the record field names, scaled by
// `scale` (normals as they are): the Side x Side index texture and the
// position and normal textures (managed; their surfaces stay null), filled
// with one draw of `random` per index texel, and the model parameters the
// programs read. False, with nothing created, when no such model is
// registered, its mesh cannot be an emission surface, or the device refuses
// a texture or its lock.
bool CreateModelSurfaceTextures(MassParticleGpuState& state, XorShiftRandom& random,
                                const void* modelNameField, const Vector3& scale,
                                GpuRenderTarget& indexTexture, GpuRenderTarget& positionTexture,
                                GpuRenderTarget& normalTexture, IDirect3DDevice9* device,
                                Vector4& modelParams);

}  // namespace lm3

#endif  // LUMORA_RENDER_D3D_MASS_PARTICLE_RESOURCES_H
