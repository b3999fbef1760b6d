#ifndef LUMORA_SIM_EMITTER_NODE_STEPS_H
#define LUMORA_SIM_EMITTER_NODE_STEPS_H

// The per-frame update of each emitter kind that the instance walks call:
// generation, primitive update, fields and the finished test. Each kind
// keeps its steps in its own file.

#include "core/update_info.h"
#include "sim/emitter_kinds.h"

namespace lm3::obj::emitter {

void UpdateQuadEmitter(QuadEmitter& emitter, const UpdateInfo& update);
void UpdateParticleEmitter(ParticleEmitter& emitter, const UpdateInfo& update);
void UpdateSimpleParticleEmitter(SimpleParticleEmitter& emitter, const UpdateInfo& update);
void UpdateMassParticleEmitter(MassParticleEmitter& emitter, const UpdateInfo& update);
void UpdateModelEmitter(ModelEmitter& emitter, const UpdateInfo& update);
void UpdateStripeEmitter(StripeEmitter& emitter, const UpdateInfo& update);

}  // namespace lm3::obj::emitter

#endif  // LUMORA_SIM_EMITTER_NODE_STEPS_H
