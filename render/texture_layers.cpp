// The textures of an emitter record: which are registered, which are
// drawn, and their binding with the sampler states of their stage.

#include <cstdint>

#include "core/draw_info.h"
#include "core/mass_particle_record.h"
#include "core/particle_record.h"
#include "core/quad_record.h"
#include "core/resource_registry.h"
#include "core/runtime_globals.h"
#include "core/simple_particle_record.h"
#include "core/stripe_record.h"
#include "render/node_draw_steps.h"
#include "render/node_draws.h"

namespace lm3 {

namespace {

texture::HandleBase* FindTexture(const char16_t* name) {
  // A record without a texture name is handled as a layer without a texture, and the registry is
  // not searched.
  if (name == nullptr) {
    return nullptr;
  }
  return static_cast<texture::HandleBase*>(
      FindInRegistry(GetResourceRegistry(), ResourceTypeConst_Texture, name, nullptr));
}

// Any value other than Clamp and Repeat ends up as mirror addressing, so the stage gets an
// explicit mode whatever the record holds.
void SetSamplerAddress(DrawInfo& info, std::int32_t stage, TextureAddressTypeConst address) {
  EffectRenderer& renderer = GetEffectRenderer();
  if (address == TextureAddressTypeConst_Clamp) {
    renderer.SetTextureAddressClamp(info, stage);
  } else if (address == TextureAddressTypeConst_Repeat) {
    renderer.SetTextureAddressRepeat(info, stage, false);
  } else {
    renderer.SetTextureAddressMirror(info, stage);
  }
}

// Any value other than Nearest selects linear filtering.
void SetSamplerFilter(DrawInfo& info, std::int32_t stage, TextureFilterTypeConst filter) {
  EffectRenderer& renderer = GetEffectRenderer();
  if (filter == TextureFilterTypeConst_Nearest) {
    renderer.SetTextureFilterNearest(info, stage);
  } else {
    renderer.SetTextureFilterLinear(info, stage, false);
  }
}

// With a null info the layers are only looked up and counted.
template <typename Record, typename State>
void UseTextureLayers(const Record* record, DrawInfo* info, State& state) {
  ShaderConstantBlock& constants = DrawConstants();
  const TextureDrawTypeConst drawType = res::GetTextureDrawType(record);
  // The group starts as the draw type and can only be lowered to Basic, by an unusable layer 1. An
  // unusable layer 0 leaves it alone and merely fails to add the texture feature.
  std::uint32_t group = drawType;
  for (std::uint32_t layer = 0; layer < 2; ++layer) {
    texture::HandleBase* texture = FindTexture(res::GetTextureName(record, layer));
    // Stored before the animation type is tested, so the state can hold a texture that is neither
    // bound nor counted because its layer's type is Nothing.
    state.LayerTextures[layer] = texture;
    if (texture != nullptr &&
        res::GetAnimationType(record, layer) != TextureAnimationTypeConst_Nothing) {
      // Only the binding and sampler calls depend on info. The feature flag and the program group
      // are worked out either way, so looking up and binding the same record lead to the same
      // program choice.
      if (info != nullptr) {
        const auto stage = static_cast<std::int32_t>(layer);
        texture->Bind(layer, info);
        SetSamplerAddress(*info, stage, res::GetAddressType(record, layer));
        SetSamplerFilter(*info, stage, res::GetFilterType(record, layer));
      }
      constants.AddFeature(ShaderFeature_Texture);
    } else if (layer == 1) {
      // A two-layer program would sample a stage that was not bound here. With a texture on layer
      // 0 alone, a two-layer record therefore draws as Basic with the texture feature set by layer
      // 0.
      group = TextureDrawTypeConst_Basic;
      // Its vertices keep the tangent frame where a Basic program with
      // lighting would read a normal: read them as unlit ones instead.
      if (drawType == TextureDrawTypeConst_Normalmapping) {
        // Tests above use drawType because group has already been overwritten. This clears only
        // flags set so far: code that adds lighting to the constants after this call would bring
        // the mismatch back.
        constants.FeatureFlags &= ~std::uint32_t{ShaderFeature_Lighting | ShaderFeature_Specular};
      }
    }
  }
  constants.ProgramGroup = group;
}

// Shared by the bind and find paths so that both set the same feature flag. Unlike the layered
// kinds, this leaves ProgramGroup as it was.
texture::HandleBase* UseSimpleParticleTexture(const res::SimpleParticle* record) {
  texture::HandleBase* texture = FindTexture(res::GetTextureName(record));
  if (texture != nullptr) {
    DrawConstants().AddFeature(ShaderFeature_Texture);
  }
  return texture;
}

}  // namespace

void BindQuadTextures(const res::Quad* record, DrawInfo& info, QuadDrawState& state) {
  UseTextureLayers(record, &info, state);
}
void BindParticleTextures(const res::Particle* record, DrawInfo& info, QuadDrawState& state) {
  UseTextureLayers(record, &info, state);
}
void BindStripeTextures(const res::Stripe* record, DrawInfo& info, StripeDrawState& state) {
  UseTextureLayers(record, &info, state);
}

// The Find functions still write the shared draw constants as well as the state; they only leave
// the device's texture and sampler bindings alone.
void FindQuadTextures(const res::Quad* record, QuadDrawState& state) {
  UseTextureLayers(record, nullptr, state);
}
void FindParticleTextures(const res::Particle* record, QuadDrawState& state) {
  UseTextureLayers(record, nullptr, state);
}
void FindStripeTextures(const res::Stripe* record, StripeDrawState& state) {
  UseTextureLayers(record, nullptr, state);
}

void BindSimpleParticleTexture(const res::SimpleParticle* record, DrawInfo& info,
                               SimpleParticleDrawState& state) {
  // Assigned even when the lookup fails, so that a null replaces whatever texture the state held
  // before.
  state.Texture = UseSimpleParticleTexture(record);
  if (state.Texture != nullptr) {
    state.Texture->Bind(0, &info);
    // Only the filter comes from the record; no address mode is set for this kind.
    SetSamplerFilter(info, 0, res::GetFilterType(record));
  }
}

void FindSimpleParticleTexture(SimpleParticleDrawState& state, const res::SimpleParticle* record) {
  state.Texture = UseSimpleParticleTexture(record);
}

// Returns false with nothing bound when the texture is not found. The shared draw constants are
// not touched in either case.
bool BindMassParticleTexture(const res::MassParticle* record, DrawInfo& info) {
  texture::HandleBase* texture = FindTexture(res::GetTextureName(record));
  if (texture == nullptr) {
    return false;
  }
  texture->Bind(0, &info);
  return true;
}

}  // namespace lm3
