#ifndef LUMORA_SIM_EMITTER_NODE_STEPS_H
#define LUMORA_SIM_EMITTER_NODE_STEPS_H

// The per-frame steps of each emitter kind that the instance walks call:
// one update (generation, primitive update, fields, finished test) and one
// vertex fill. Each kind keeps its steps in its own file.

#include "core/draw_info.h"
#include "core/update_info.h"
#include "sim/mass_particle_emitter.h"
#include "sim/model_emitter.h"
#include "sim/particle_emitter.h"
#include "sim/quad_emitter.h"
#include "sim/simple_particle_emitter.h"
#include "sim/stripe_emitter.h"

namespace lm3::obj::emitter {

using QuadEmitter = Quad<res::Quad>;
using ParticleEmitter = Particle<res::Particle>;
using SimpleParticleEmitter = SimpleParticle<res::SimpleParticle>;
using MassParticleEmitter = MassParticle<res::MassParticle>;
using ModelEmitter = Model<res::Model>;
using StripeEmitter = Stripe<res::Stripe>;

void UpdateQuadEmitter(QuadEmitter& emitter, const UpdateInfo& update);
void UpdateParticleEmitter(ParticleEmitter& emitter, const UpdateInfo& update);
void UpdateSimpleParticleEmitter(SimpleParticleEmitter& emitter, const UpdateInfo& update);
void UpdateMassParticleEmitter(MassParticleEmitter& emitter, const UpdateInfo& update);
void UpdateModelEmitter(ModelEmitter& emitter, const UpdateInfo& update);
void UpdateStripeEmitter(StripeEmitter& emitter, const UpdateInfo& update);

// Writes the emitter's vertices of this frame; drawState is the emitter's
// draw-state object of the current vertex buffer.
void DrawQuadEmitter(QuadEmitter& emitter, void* drawState, DrawInfo& info);
void DrawParticleEmitter(ParticleEmitter& emitter, void* drawState, DrawInfo& info);
void DrawSimpleParticleEmitter(SimpleParticleEmitter& emitter, void* drawState, DrawInfo& info);
void DrawMassParticleEmitter(MassParticleEmitter& emitter, void* drawState, DrawInfo& info);
void DrawModelEmitter(ModelEmitter& emitter, void* drawState, DrawInfo& info);
void DrawStripeEmitter(StripeEmitter& emitter, void* drawState, DrawInfo& info);

}  // namespace lm3::obj::emitter

#endif  // LUMORA_SIM_EMITTER_NODE_STEPS_H
