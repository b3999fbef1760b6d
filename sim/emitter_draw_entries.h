#ifndef LUMORA_SIM_EMITTER_DRAW_ENTRIES_H
#define LUMORA_SIM_EMITTER_DRAW_ENTRIES_H

// The draw entry of each emitter kind: the fill walk of an instance calls
// it once per frame for every enabled emitter, between the draw tables'
// begin and end, to write the emitter's vertices of this frame into its
// sub-buffer. The renderer (render/) defines them, one file per kind.
//
// drawState is the emitter's draw-state object of the current vertex
// buffer; the walk does not call an entry when the emitter has none (no
// draw tables, or a stand-in renderer), so an entry may rely on it.

#include "core/draw_info.h"
#include "sim/emitter_kinds.h"

namespace lm3::obj::emitter {

void DrawQuadEmitter(QuadEmitter& emitter, void* drawState, DrawInfo& info);
void DrawParticleEmitter(ParticleEmitter& emitter, void* drawState, DrawInfo& info);
void DrawSimpleParticleEmitter(SimpleParticleEmitter& emitter, void* drawState, DrawInfo& info);
void DrawMassParticleEmitter(MassParticleEmitter& emitter, void* drawState, DrawInfo& info);
void DrawModelEmitter(ModelEmitter& emitter, void* drawState, DrawInfo& info);
void DrawStripeEmitter(StripeEmitter& emitter, void* drawState, DrawInfo& info);

}  // namespace lm3::obj::emitter

#endif  // LUMORA_SIM_EMITTER_DRAW_ENTRIES_H
