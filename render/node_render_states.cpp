// The render states of an emitter record, set through the renderer's cache
// before the emitter's draw.

#include "core/draw_info.h"
#include "core/model_record.h"
#include "core/particle_record.h"
#include "core/quad_record.h"
#include "core/runtime_globals.h"
#include "core/simple_particle_record.h"
#include "core/stripe_record.h"
#include "render/node_draws.h"

namespace lm3 {

namespace {

// None forced: the cache issues only the device calls whose value changed
// since the last node. The depth test stays on from the instance's begin.
template <typename Record>
void SetupRenderState(const Record* record, DrawInfo& info) {
  const RenderStateCallbackRecord hookRecord{{record, record}};
  if (RunDrawHook(info.RenderStateCallback, info, &hookRecord)) {
    return;
  }
  EffectRenderer& renderer = GetEffectRenderer();
  renderer.SelectBlendState(info, res::GetBlendType(record));
  renderer.SelectDepthTest(info, res::GetDepthTestType(record));
  renderer.SetCullMode(info, res::IsBackFaceCulling(record), false);
  renderer.SetZWriteEnable(info, res::IsDepthWrite(record), false);
  renderer.SetAlphaTestEnable(info, res::IsAlphaTestEnabled(record), false);
  renderer.SelectAlphaTest(info, res::GetAlphaTestType(record), res::GetAlphaTestReference(record));
}

}  // namespace

void SetupQuadRenderState(const res::Quad* record, DrawInfo& info) {
  SetupRenderState(record, info);
}
void SetupParticleRenderState(const res::Particle* record, DrawInfo& info) {
  SetupRenderState(record, info);
}
void SetupParticleRenderState(const res::Model* record, DrawInfo& info) {
  SetupRenderState(record, info);
}
void SetupSimpleParticleRenderState(const res::SimpleParticle* record, DrawInfo& info) {
  SetupRenderState(record, info);
}
void SetupStripeRenderState(const res::Stripe* record, DrawInfo& info) {
  SetupRenderState(record, info);
}

}  // namespace lm3
