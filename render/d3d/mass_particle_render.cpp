// The point-sprite draw of a MassParticle emitter's particles: the last step
// of the emitter's draw, after its simulation step. The draw programs read
// each particle's position, velocity, colour and size from the particle
// maps in the vertex stage, one point per texel coordinate of the state's
// vertex buffer.

#include <cstdint>
#include <initializer_list>

#include "core/runtime_globals.h"
#include "render/d3d/draw_device.h"
#include "render/d3d/mass_particle_simulation.h"
#include "render/d3d/particle_map_operations.h"
#include "render/d3d/particle_program_set.h"
#include "render/d3d/particle_samplers.h"
#include "render/mass_particle_draw_values.h"
#include "render/mass_particle_element.h"
#include "render/node_draws.h"

namespace lm3 {

namespace {

// The largest sprite of the draw, in pixels.
constexpr float kDrawPointSizeMax = 100.0f;
constexpr UINT kTexelCoordinateStride = sizeof(float) * 2;

// The record's depth, culling, blending and alpha test, through the cache.
void SetDrawRenderStates(EffectRenderer& renderer, DrawInfo& info,
                         const res::MassParticle* resource) {
  renderer.SetZEnable(info, true, false);
  renderer.SetZWriteEnable(info, res::IsDepthWrite(resource), false);
  renderer.SelectDepthTest(info, res::GetDepthTestType(resource));
  renderer.SetCullMode(info, true, false);
  renderer.SelectBlendState(info, res::GetBlendType(resource));
  renderer.SetAlphaTestEnable(info, res::IsAlphaTestEnabled(resource), false);
  renderer.SelectAlphaTest(info, res::GetAlphaTestType(resource),
                           res::GetAlphaTestReference(resource));
}

Matrix44 WorldViewProjection(const Matrix44& world, const DrawInfo& info) {
  Matrix44 worldView;
  MultiplyMatrix44(worldView, world, *info.GetViewMatrix());
  Matrix44 product;
  MultiplyMatrix44(product, worldView, *info.GetProjectionMatrix());
  return product;
}

}  // namespace

void RenderMassParticles(MassParticleGpuState& state, DrawInfo& info,
                         const NodeDrawParams& params, const res::MassParticle* resource,
                         std::int32_t pairIndex) {
  IDirect3DDevice9* device = DeviceOf(info);
  void* const* holder = info.GetDeviceAddress();
  EffectRenderer& renderer = GetEffectRenderer();
  RenderContext& context = renderer.GetRenderContext();
  ParticleProgramSet& set = context.GetParticleProgramSet();
  const MassParticleElement& element = *state.Element;

  device->SetStreamSource(0, state.VertexBuffer, 0, kTexelCoordinateStride);
  SetPointSpriteStates(device, true, 0.0f, kDrawPointSizeMax);
  SetDrawRenderStates(renderer, info, resource);

  // The goal programs apply the alpha curve per pixel, the others per
  // particle.
  const bool goal = res::GetGoalShapeType(resource) != FieldGoalShapeTypeConst_Point;
  BindShaderProgram(context, GetDrawProgramIndex(resource, state.Premultiplied),
                    ParticleProgramCategory_Draw);
  if (goal) {
    BindParticleTexture(set, DrawWord_PixelAlphaMap, state.AlphaLookup, holder, D3DTEXF_LINEAR);
    BindParticleTexture(set, DrawWord_GoalMap, state.Goal.Texture, holder, D3DTEXF_POINT);
    const Vector4 goalParam(res::GetStart(resource), res::GetEnd(resource), 0.0f, 0.0f);
    SetParticleProgramVector(set, holder, &goalParam.x, DrawWord_GoalParam);
    SetParticleProgramVector(set, holder, &res::GetPosition(resource)->x, DrawWord_GoalPosition);
  } else {
    BindParticleTexture(set, DrawWord_VertexAlphaMap, state.AlphaLookup, holder, D3DTEXF_LINEAR);
  }

  const Matrix44 world = GetDrawWorldMatrix(resource, state.EmitterMatrix, params.OffsetPosition);
  SetParticleProgramMatrix(set, holder, WorldViewProjection(world, info), DrawWord_WVPMatrix);

  BindParticleTexture(set, DrawWord_PositionMap, state.Position[pairIndex].Texture, holder,
                      D3DTEXF_POINT);
  BindParticleTexture(set, DrawWord_VelocityMap, state.Velocity[pairIndex].Texture, holder,
                      D3DTEXF_POINT);
  BindParticleTexture(set, DrawWord_ColorSizeMap, state.ColorSize.Texture, holder, D3DTEXF_POINT);
  BindParticleTexture(set, DrawWord_PatternTexture, state.PatternLookup, holder, D3DTEXF_POINT);

  if (BindMassParticleTexture(resource, info)) {
    BindParticleStageTexture(context);
  } else {
    BindDefaultParticleTexture(set, holder);
  }
  SetParticleTextureSampling(set, holder, res::GetAddressType(resource),
                             res::GetFilterType(resource));

  const Vector4 sizeParam(GetElementSizeFactor(element), 1.0f, 0.0f, 0.0f);
  SetParticleProgramVector(set, holder, &sizeParam.x, DrawWord_SizeParam);
  const Vector4 colorScale = GetDrawColorScale(resource, params.ColorScale,
                                               GetElementColor(element), *state.ParentColor);
  SetParticleProgramVector(set, holder, &colorScale.x, DrawWord_ColorScale);
  SetParticleProgramVector(set, holder, &GetElementOffsetPosition(element).x,
                           DrawWord_OffsetPosition);

  // A point list of no points is not a draw.
  if (state.DrawCount > 0)
    device->DrawPrimitive(D3DPT_POINTLIST, 0, static_cast<UINT>(state.DrawCount));

  // Nothing of the emitter stays bound: the maps are default-pool textures,
  // which would keep a lost device from its reset.
  for (std::uint32_t word : {DrawWord_PositionMap, DrawWord_VelocityMap, DrawWord_ColorSizeMap,
                             DrawWord_PatternTexture})
    BindSamplerTexture(holder, set, nullptr, word);
  if (goal) {
    BindSamplerTexture(holder, set, nullptr, DrawWord_GoalMap);
    BindSamplerTexture(holder, set, nullptr, DrawWord_PixelAlphaMap);
  } else {
    BindSamplerTexture(holder, set, nullptr, DrawWord_VertexAlphaMap);
  }
  BindSamplerTexture(holder, set, nullptr, DrawWord_ParticleTexture);
  device->SetStreamSource(0, nullptr, 0, kTexelCoordinateStride);
  // The emitter draws after it are no point sprites.
  SetPointSpriteEnable(info, false);
}

}  // namespace lm3
