#ifndef LUMORA_RENDER_D3D_MASS_PARTICLE_SUPPORT_H
#define LUMORA_RENDER_D3D_MASS_PARTICLE_SUPPORT_H

// Whether a device can run the MassParticle simulation: shader model 3.0,
// two simultaneous render targets, A16B16G16R16F render targets, vertex
// programs that read A16B16G16R16F and A8 textures, and point sprites of
// size 100.

#include <d3d9.h>

#include "core/log_sink.h"
#include "core/render_services.h"

namespace lm3 {

// What the device lacks, or null when it has everything.
const char* FindMissingMassParticleCapability(IDirect3DDevice9* device);

// The context's answer for the device, asked of the device only when the
// device is not the one asked last; a device that lacks something is
// reported to log once, in one line, and its MassParticle emitters are not
// drawn.
bool CanSimulateMassParticles(RenderContext& context, IDirect3DDevice9* device,
                              const LogSink& log);

// Every GPU-particle program was made, with the noise volume and the default
// particle texture (what the device refused was logged when they were made).
bool AreParticleProgramsReady(const ParticleProgramSet& set);

}  // namespace lm3

#endif  // LUMORA_RENDER_D3D_MASS_PARTICLE_SUPPORT_H
