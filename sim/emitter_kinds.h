#ifndef LUMORA_SIM_EMITTER_KINDS_H
#define LUMORA_SIM_EMITTER_KINDS_H

// The six emitter kinds as the instance tree builds them: each kind's class
// template over its own record type.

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

}  // namespace lm3::obj::emitter

#endif  // LUMORA_SIM_EMITTER_KINDS_H
