#ifndef LUMORA_RENDER_NODE_DRAW_STEPS_H
#define LUMORA_RENDER_NODE_DRAW_STEPS_H

// Steps that several kinds' draws share: the renderer's constant block, the
// features a textured kind starts from, the fog values, and the hand-over
// of the stream to the vertex manager.

#include <cstdint>

#include "core/draw_info.h"
#include "core/particle_record.h"
#include "core/quad_record.h"
#include "core/runtime_globals.h"
#include "core/shader_constant_block.h"
#include "core/shader_programs.h"
#include "core/stripe_record.h"
#include "core/vector.h"
#include "core/vertex_manager.h"
#include "render/node_draw_records.h"

namespace lm3 {

inline RenderContext& DrawRenderContext() { return GetEffectRenderer().GetRenderContext(); }
inline ShaderConstantBlock& DrawConstants() { return DrawRenderContext().GetConstantBlock(); }

// A Quad, Particle or Stripe record whose texture layers carry a normal map.
template <typename Record>
bool IsNormalMapped(const Record* record) {
  return res::GetTextureDrawType(record) == TextureDrawTypeConst_Normalmapping;
}

// The features of a Quad, Particle or Stripe record before its texture
// layers: vertex colour, depth fade, and for normal maps lighting and the
// highlight.
template <typename Record>
void StartLayeredFeatures(ShaderConstantBlock& constants, const Record* record) {
  constants.FeatureFlags = 0;
  constants.AddFeature(ShaderFeature_VertexColor);
  if (res::IsSoftParticleEnabled(record)) {
    constants.AddFeature(ShaderFeature_DepthFade);
  }
  if (IsNormalMapped(record)) {
    constants.AddFeature(ShaderFeature_Lighting);
    constants.AddFeature(ShaderFeature_Specular);
  }
}

// A draw without a material of its own: the reset material constants, no
// texture on stages 0 and 1, the Basic group.
inline void ClearDrawMaterial(ShaderConstantBlock& constants) {
  constants.ResetMaterialConstants();
  constants.StageTextures[0] = nullptr;
  constants.StageTextures[1] = nullptr;
  constants.ProgramGroup = TextureDrawTypeConst_Basic;
}

// The start of a Quad-family or SimpleParticle draw's material: cleared,
// with the node's colour scale and offset position.
inline void StartDrawMaterial(ShaderConstantBlock& constants, const NodeDrawParams& params) {
  ClearDrawMaterial(constants);
  constants.SetColorScale(params.ColorScale);
  constants.SetOffsetPosition(params.OffsetPosition);
}

// Whether a record's fog factor asks for the fog program when the draw
// carries fog; a NaN factor counts as not 0.
inline bool UsesFog(const DrawInfo& info, float fogFactor) {
  return info.FogSettings != nullptr && !(fogFactor == 0.0f);
}

// The draw's fog colour and parameters and the record's fog factor, written
// whenever the draw carries fog, whether or not the program uses them.
inline void WriteFogValues(ShaderConstantBlock& constants, const DrawInfo& info, float fogFactor) {
  if (info.FogSettings == nullptr) {
    return;
  }
  const float* fog = info.FogSettings;
  constants.SetFogColor(Vector4(fog[0], fog[1], fog[2], fog[3]));
  constants.SetFogParameters(Vector4(fog[4], fog[5], fog[6], fog[7]));
  constants.FogFactor = fogFactor;
  constants.MarkDirty(ShaderConstantDirty_FogFactor);
}

// The draw call, unless the DrawCallback takes it over.
inline void SubmitStream(DrawInfo& info, const DrawStream& stream) {
  if (RunDrawHook(info.DrawCallback, info, &stream)) {
    return;
  }
  if (VertexManagerInterface* manager = GetVertexManagerSlot().Manager) {
    manager->BindStream(info, stream);
    manager->Draw(info, stream);
  }
}

}  // namespace lm3

#endif  // LUMORA_RENDER_NODE_DRAW_STEPS_H
