// The SimpleParticle draw: point sprites of the emitter's points (or a
// sorted run of them) with the point-sprite program.

#include <cstdint>

#include "core/simple_particle_record.h"
#include "render/draw_device_steps.h"
#include "render/node_draw_steps.h"
#include "render/node_draws.h"
#include "render/vertex_layout.h"

namespace lm3 {

namespace {

// False when the point-sprite program could not be made: nothing is drawn.
bool SetUpSimpleParticleMaterial(const res::SimpleParticle* record,
                                 SimpleParticleDrawState& state, DrawInfo& info,
                                 const NodeDrawParams& params) {
  RenderContext& context = DrawRenderContext();
  ShaderConstantBlock& constants = context.GetConstantBlock();
  const float fogFactor = res::GetFogStrength(record);
  constants.FeatureFlags = 0;
  constants.AddFeature(ShaderFeature_VertexColor);
  if (UsesFog(info, fogFactor)) {
    constants.AddFeature(ShaderFeature_Fog);
  }
  StartDrawMaterial(constants, params);
  WriteFogValues(constants, info, fogFactor);
  BindSimpleParticleTexture(record, info, state);
  // The features still decide, with the program, whether it is bound again.
  return ApplyPointSpriteProgram(context);
}

}  // namespace

void DrawSimpleParticles(std::int32_t count, const res::SimpleParticle* record,
                         SimpleParticleDrawState& state, DrawInfo& info, NodeDrawParams& params,
                         DrawStream& stream) {
  if (count < 1) {
    return;
  }
  if (!RunDrawHook(info.MaterialCallback, info, &params) &&
      !SetUpSimpleParticleMaterial(record, state, info, params)) {
    return;
  }
  SetPointSpriteEnable(info, true);
  stream.Stride = kSimpleParticleVertexBytes;
  stream.VertexCount = count;
  stream.PrimitiveType = kPrimitivePointList;
  SubmitStream(info, stream);
  SetPointSpriteEnable(info, false);
}

}  // namespace lm3
