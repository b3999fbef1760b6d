#ifndef LUMORA_RENDER_D3D_MASS_PARTICLE_INITIAL_STATE_H
#define LUMORA_RENDER_D3D_MASS_PARTICLE_INITIAL_STATE_H

// The one-time passes that give a MassParticle emitter's particles their
// start: the velocity map (velocity and lifetime), the position map
// (position and start age) from the emission shape, the colour and size
// map, and the goal map; their position and velocity are then kept as the
// initial maps that repeating particles and a restart start from.

#include <d3d9.h>

#include "core/draw_info.h"
#include "core/mass_particle_record.h"
#include "core/xorshift_random.h"
#include "render/mass_particle_gpu_state.h"

namespace lm3 {

// Runs the passes on the DrawInfo's device between the renderer's begin and
// end of an instance's draw, taking their noise offsets from `random`; the
// device's viewport, render target 0 and depth-stencil surface are put back
// after them.
void InitializeMassParticleMaps(MassParticleGpuState& state, DrawInfo& info,
                                const res::MassParticle* resource, XorShiftRandom& random);

}  // namespace lm3

#endif  // LUMORA_RENDER_D3D_MASS_PARTICLE_INITIAL_STATE_H
