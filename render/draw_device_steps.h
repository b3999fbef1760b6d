#ifndef LUMORA_RENDER_DRAW_DEVICE_STEPS_H
#define LUMORA_RENDER_DRAW_DEVICE_STEPS_H

// The steps of the emitter draws that talk to the device: choosing and
// binding a program, describing its vertex declaration, the point-sprite
// switch and the MassParticle draw. The renderer's Direct3D half defines
// them; the draws around them are platform-free.

#include <cstdint>

#include "core/draw_info.h"
#include "core/render_services.h"
#include "render/mass_particle_gpu_state.h"
#include "render/node_draw_records.h"

namespace lm3 {

namespace res {
struct MassParticle;
}

// The table program of the constant block's program group and feature
// flags: its constants uploaded and, when the bind key changed, the program
// bound (SetModelProgramConstants with kind Table). False, and nothing
// sent, when no program serves the pair: the draw then draws nothing.
bool ApplyTableProgram(RenderContext& context);

// The same for the SimpleParticle point-sprite program (kind PointSprite),
// whatever the feature flags; false when that program could not be made.
bool ApplyPointSpriteProgram(RenderContext& context);

// The vertex declaration of the table program of (group, features), or of
// the point-sprite program, as the device returns it: the element count,
// end mark included; 0, with nothing written, when there is no program.
std::uint32_t GetTableProgramElements(RenderContext& context, std::uint32_t group,
                                      std::uint32_t features,
                                      VertexElement (&elements)[kMaxNodeVertexElements]);
std::uint32_t GetPointSpriteProgramElements(RenderContext& context,
                                            VertexElement (&elements)[kMaxNodeVertexElements]);

// D3DRS_POINTSPRITEENABLE, set on the device directly: it is not part of
// the render-state cache.
void SetPointSpriteEnable(DrawInfo& info, bool on);

// The per-frame draw of a MassParticle emitter: its simulation step, when
// one is pending, and its particles.
void DrawMassParticles(DrawInfo& info, const res::MassParticle* record, MassParticleGpuState& state,
                       const NodeDrawParams& params);

}  // namespace lm3

#endif  // LUMORA_RENDER_DRAW_DEVICE_STEPS_H
