#ifndef LUMORA_RENDER_D3D_DEVICE_RESOURCES_H
#define LUMORA_RENDER_D3D_DEVICE_RESOURCES_H

// The renderer's device objects made once a device exists: every effect and
// GPU-particle program, the noise volume and the default particle texture.

#include <d3d9.h>

#include <cstdint>

#include "core/log_sink.h"
#include "core/render_services.h"
#include "core/vector.h"

namespace lm3 {

// Creates every program and both lookup textures on the device deviceHolder
// points at, after releasing what an earlier call made: the 249 effect
// programs (0 to 245 in their slots), the noise volume, the default particle
// texture, then the 21 GPU-particle programs, the set left pointing at the
// last. What the device refuses is written to log and left null; a refused
// effect program has no slot. The noise volume is filled from `noiseSeed`
// or, when it is null, from a seed taken from the new volume's address.
void CreateDeviceResources(RenderContext& context, void* const* deviceHolder, const LogSink& log,
                           const std::uint32_t* noiseSeed = nullptr);
// The same for a table and a set of their own.
void CreateDeviceResources(ShaderProgramTable& table, ParticleProgramSet& set,
                           IDirect3DDevice9* device, const LogSink& log,
                           const std::uint32_t* noiseSeed);

// Fills the 32 x 32 x 32 L8 volume with noise from `seed`; false when it
// cannot be locked.
bool FillNoiseVolumeTexture(IDirect3DVolumeTexture9* volume, std::uint32_t seed);

// The 32 x 32 soft white sprite, opaque within 8 texels of texel (16, 16) and
// transparent black from 16 on, into the set's default particle texture;
// false when the device refuses it.
bool CreateDefaultParticleTexture(IDirect3DDevice9* device, ParticleProgramSet& set);

// Fills the 32 x 32 A8R8G8B8 texture with `inner` within innerRadius of texel
// (16, 16), `outer` beyond outerRadius and a linear blend between; false
// when it cannot be locked.
bool FillRadialGradientTexture(IDirect3DTexture9* texture, float innerRadius, float outerRadius,
                               const Vector4& inner, const Vector4& outer);

}  // namespace lm3

#endif  // LUMORA_RENDER_D3D_DEVICE_RESOURCES_H
