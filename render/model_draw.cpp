// The Model draw: the emitter's model, drawn once per instance record (or
// per record of a sorted run) by the model itself.

#include <cstdint>

#include "core/matrix.h"
#include "core/model_record.h"
#include "core/resource_handles.h"
#include "render/model_instance_record.h"
#include "render/model_lookup.h"
#include "render/node_draw_steps.h"
#include "render/node_draws.h"

namespace lm3 {

namespace {

// Sets the address and filter modes of texture stage 0 from the record. Any address type other
// than clamp or repeat becomes mirror, and any filter other than nearest becomes linear.
void SetStageZeroSampler(DrawInfo& info, const res::Model* record) {
  EffectRenderer& renderer = GetEffectRenderer();
  const TextureAddressTypeConst address = res::GetAddressType(record);
  if (address == TextureAddressTypeConst_Clamp) {
    renderer.SetTextureAddressClamp(info, 0);
  } else if (address == TextureAddressTypeConst_Repeat) {
    renderer.SetTextureAddressRepeat(info, 0, false);
  } else {
    renderer.SetTextureAddressMirror(info, 0);
  }
  if (res::GetFilterType(record) == TextureFilterTypeConst_Nearest) {
    renderer.SetTextureFilterNearest(info, 0);
  } else {
    renderer.SetTextureFilterLinear(info, 0, false);
  }
}

}  // namespace

void DrawModels(std::int32_t count, const res::Model* record, DrawInfo& info,
                NodeDrawParams& params, DrawStream& stream) {
  ShaderConstantBlock& constants = DrawConstants();
  SetStageZeroSampler(info, record);
  constants.ProgramGroup = TextureDrawTypeConst_Basic;
  params.FogFactor = res::GetModelParameter(record);
  params.Lighting = res::IsLighting(record) ? 1 : 0;
  // Unlit models draw with a white ambient light and no other; the scene's
  // lights are put back for the nodes after them.
  SavedLights sceneLights{};
  // The lights are saved before they are replaced. The same test decides on the restore below, so
  // params.Lighting must keep its value throughout the draws.
  if (params.Lighting == 0) {
    constants.SaveLights(sceneLights);
    constants.SetUnlitLights();
  }
  model::HandleBase* model = FindModel(res::GetModelNameField(record), GetResourceRegistry());
  const auto* instances = static_cast<const ModelInstanceRecord*>(stream.VertexData);
  // A model that is not found skips the loop rather than returning, so the lights and constants
  // below are still put back.
  for (std::int32_t i = 0; model != nullptr && i < count; ++i) {
    const ModelInstanceRecord& instance = instances[i];
    const Vector4 textureOffset(instance.TextureOffset[0], instance.TextureOffset[1], 0.0f, 1.0f);
    // Both pointers are valid for this iteration's draw; textureOffset is a local of the loop
    // body, which is why params.TextureOffset is cleared after the loop.
    params.ModelInstance = &instance;
    params.TextureOffset = &textureOffset;
    ModelDrawParams drawParams;
    drawParams.Frame = instance.Age;
    for (int c = 0; c < 4; ++c) drawParams.Color[c] = instance.Color[c];
    model->Draw(drawParams, info, params);
  }
  params.TextureOffset = nullptr;
  if (params.Lighting == 0) {
    constants.RestoreLights(sceneLights);
  }
  // Scroll and world matrix return to neutral values even when nothing was drawn, so that later
  // draws do not inherit the last instance's placement.
  constants.SetTexture0Scroll(Vector4(0.0f, 0.0f, 0.0f, 1.0f));
  Matrix44 identity;
  SetIdentityMatrix44(identity);
  constants.SetWorldMatrix(identity);
}

}  // namespace lm3
