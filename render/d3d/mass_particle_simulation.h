#ifndef LUMORA_RENDER_D3D_MASS_PARTICLE_SIMULATION_H
#define LUMORA_RENDER_D3D_MASS_PARTICLE_SIMULATION_H

// A MassParticle emitter's particles live on the graphics card: its draw
// makes the emitter's device resources on first use, runs the initial-state
// passes once, runs one simulation step per stamp of the emitter's element
// and draws the particles as point sprites.

// The per-frame driver, DrawMassParticles (render/draw_device_steps.h), is
// called by the draw walks for a MassParticle entry between the renderer's
// begin and end of the instance's draw, after the emitter's fill of the same
// frame left its element and stamp in the state. On a device without what
// the simulation needs the emitter is not drawn (logged once to the
// factory's log).

#include <cstdint>

#include "core/draw_info.h"
#include "core/mass_particle_record.h"
#include "render/draw_device_steps.h"
#include "render/mass_particle_gpu_state.h"
#include "render/node_draw_records.h"

namespace lm3 {

// One simulation step: the pair `Current` read, the other pair written,
// `DrawCount` particles moved by frameDelta frames. The device's viewport,
// render targets and depth-stencil surface are put back afterwards.
void StepMassParticles(MassParticleGpuState& state, const res::MassParticle* resource,
                       float frameDelta, DrawInfo& info);

// The point-sprite draw of the particles as pair `pairIndex` holds them.
void RenderMassParticles(MassParticleGpuState& state, DrawInfo& info,
                         const NodeDrawParams& params, const res::MassParticle* resource,
                         std::int32_t pairIndex);

}  // namespace lm3

#endif  // LUMORA_RENDER_D3D_MASS_PARTICLE_SIMULATION_H
