#ifndef LUMORA_RENDER_D3D_MASS_PARTICLE_RESOURCES_H
#define LUMORA_RENDER_D3D_MASS_PARTICLE_RESOURCES_H

// The device resources of a MassParticle emitter's GPU state that do not
// depend on a pass: the texel-coordinate vertex buffer and the surface
// textures of an emission or goal model.

#include <d3d9.h>

#include "core/mass_particle_record.h"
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

// The state's particle maps (the pairs, the initial maps, colour and size)
// and its two lookups; false when the device refuses one (what was made
// stays for the caller to release).
bool CreateMassParticleTargets(MassParticleGpuState& state, void* const* deviceHolder);
// The lookups' texels from the record; false when a lookup cannot be locked.
bool FillMassParticleAlphaLookup(MassParticleGpuState& state, const res::MassParticle* resource);
bool FillMassParticlePatternLookup(MassParticleGpuState& state, const res::MassParticle* resource);

// The lazy creation at an emitter's draw: the state's budget held back with
// the vertex manager, then the texel-coordinate buffer, the maps and the
// filled lookups. Nothing is reserved for a state without particles. A
// refused reservation creates nothing and marks the state; when the device
// refuses an object, everything made is released, the reservation is given
// back and the state is marked. A marked state is not tried again until it
// is released. Success shows as a vertex buffer.
void CreateMassParticleDeviceResources(MassParticleGpuState& state,
                                       const res::MassParticle* resource,
                                       void* const* deviceHolder);

}  // namespace lm3

#endif  // LUMORA_RENDER_D3D_MASS_PARTICLE_RESOURCES_H
