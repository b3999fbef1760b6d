/*
 * Moves and draws one emitter's particles without reading them back to the processor. The state
 * holds two pairs of position and velocity maps, and `Current` names the pair to read. A step
 * renders from that pair into the other, after which the driver flips `Current`. The point-sprite
 * draw gets the index taken before the flip, so the picture trails the simulation by one step.
 * Resources and initial maps have to exist before the first step, which is why the driver checks
 * for them in that order.
 */
#include "render/d3d/mass_particle_simulation.h"

#include <cstdint>
#include <initializer_list>

#include "core/runtime_globals.h"
#include "core/xorshift_random.h"
#include "render/d3d/draw_device.h"
#include "render/d3d/mass_particle_initial_state.h"
#include "render/d3d/mass_particle_resources.h"
#include "render/d3d/mass_particle_support.h"
#include "render/d3d/particle_map_operations.h"
#include "render/d3d/particle_program_set.h"
#include "render/d3d/particle_samplers.h"
#include "render/mass_particle_element.h"
#include "render/mass_particle_pass_values.h"

namespace lm3 {

namespace {

// The largest point the step's programs may ask for.
constexpr float kStepPointSizeMax = 64.0f;

// The generator of the initial-state passes, seeded with a value that tells
// this state record from the others of the process: its address.
XorShiftRandom InitialStateRandom(const MassParticleGpuState& state) {
  XorShiftRandom random;
  InitRandomDefault(random);
  // On a 64-bit build the cast keeps the low 32 bits of the address. The particles' start can
  // therefore differ from one run of the program to the next.
  const auto seed = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&state));
  CopyRandomState(random, InitRandomFromSeed(seed));
  return random;
}

}  // namespace

void DrawMassParticles(DrawInfo& info, const res::MassParticle* resource,
                       MassParticleGpuState& state, const NodeDrawParams& params) {
  // The element and its stamp come with the emitter's fill; without one
  // there is nothing to simulate.
  if (state.Element == nullptr) return;
  RenderContext& context = GetEffectRenderer().GetRenderContext();
  // The buffer is the mark of a complete set of resources, so the capability and program checks
  // are passed over once it exists. Programs that are not ready yet do not mark the state; the
  // next draw asks again.
  if (state.VertexBuffer == nullptr) {
    if (!CanSimulateMassParticles(context, DeviceOf(info), GetEffectFactory().Log) ||
        !AreParticleProgramsReady(context.GetParticleProgramSet()))
      return;
    CreateMassParticleDeviceResources(state, resource, info.GetDeviceAddress());
    // Creation reports failure only through the missing buffer.
    if (state.VertexBuffer == nullptr) return;
  }
  const MassParticleElement& element = *state.Element;
  float frameDelta = GetElementFrameDelta(element);
  if (!state.Initialized) {
    state.Initialized = 1;
    XorShiftRandom random = InitialStateRandom(state);
    InitializeMassParticleMaps(state, info, resource, random);
    // The first frame draws the initial state: a step in it takes no time.
    frameDelta = 0.0f;
  }
  // Set before the step, since both the step and the draw take their number of points from it.
  state.DrawCount = GetMassParticleDrawCount(state, GetElementGenerationRate(element));
  // Taken before the flip. With Current at 0, the step reads pair 0 and writes pair 1, Current
  // becomes 1, and pair 0 is still the one drawn; pair 1 shows at the next draw.
  const std::int32_t pairIndex = state.Current;
  if (state.StepPending) {
    StepMassParticles(state, resource, frameDelta, info);
    state.StepPending = 0;
    state.Current = 1 - state.Current;
  }
  RenderMassParticles(state, info, params, resource, pairIndex);
  GetEffectRenderer().SetZEnable(info, true, false);
  ShaderConstantBlock& block = context.GetConstantBlock();
  // The step may multiply the block's World into its birth matrix, so the reset comes after it.
  // The dirty mark tells the renderer that its matrices changed.
  SetIdentityMatrix44(block.World);
  block.MarkDirty(ShaderConstantDirty_Matrices);
}

void StepMassParticles(MassParticleGpuState& state, const res::MassParticle* resource,
                       float frameDelta, DrawInfo& info) {
  IDirect3DDevice9* device = DeviceOf(info);
  void* const* holder = info.GetDeviceAddress();
  EffectRenderer& renderer = GetEffectRenderer();
  RenderContext& context = renderer.GetRenderContext();
  ParticleProgramSet& set = context.GetParticleProgramSet();

  // Has to be built before the pass targets are set, or it would save those instead of the
  // caller's.
  SavedRenderTargets saved(device, true);
  const std::int32_t from = state.Current;
  const std::int32_t to = 1 - from;
  SetPassTargets(device, state.Position[to].Surface, state.Velocity[to].Surface);
  // Direct3D 9 resets the viewport when render target 0 changes, so it is set after the targets.
  // It spans the whole map, one texel per particle.
  const D3DVIEWPORT9 viewport{0, 0, static_cast<DWORD>(state.Side),
                              static_cast<DWORD>(state.Side), 0.0f, 1.0f};
  device->SetViewport(&viewport);
  BindShaderProgram(context, GetStepProgramIndex(resource), ParticleProgramCategory_Step);
  device->SetStreamSource(0, state.VertexBuffer, 0, sizeof(float) * 2);

  SetParticlePassStates(renderer, info, 0.0f, kStepPointSizeMax);

  // The matrix is built only for particles that take the parent's matrix when they are generated;
  // for the other influence types the constant is not written.
  if (res::GetMatrixParentInfluenceType(resource) ==
      MatrixParentNodeInfluenceTypeConst_OnGenerateTime) {
    Matrix44 birth;
    MultiplyMatrix44(birth, state.EmitterMatrix, context.GetConstantBlock().World);
    SetParticleProgramMatrix(set, holder, birth, StepWord_WMatrix);
  }
  BindParticleTexture(set, StepWord_PositionMap, state.Position[from].Texture, holder,
                      D3DTEXF_POINT);
  BindParticleTexture(set, StepWord_VelocityMap, state.Velocity[from].Texture, holder,
                      D3DTEXF_POINT);
  BindParticleTexture(set, StepWord_OrigPositionMap, state.OrigPosition.Texture, holder,
                      D3DTEXF_POINT);
  BindParticleTexture(set, StepWord_OrigVelocityMap, state.OrigVelocity.Texture, holder,
                      D3DTEXF_POINT);
  BindNoiseSampler(StepWord_NoiseTexture, set, holder);

  const StepConstants constants = GetStepConstants(resource, *state.Element, frameDelta);
  SetParticleProgramVector(set, holder, &constants.ElapsedTime.x, StepWord_ElapsedTime);
  SetParticleProgramVector(set, holder, &constants.Gravity.x, StepWord_Gravity);
  SetParticleProgramVector(set, holder, &constants.Deceleration.x, StepWord_Deceleration);
  SetParticleProgramVector(set, holder, &constants.NoiseParam.x, StepWord_NoiseParam);

  // A point list of no points is not a draw.
  if (state.DrawCount > 0)
    device->DrawPrimitive(D3DPT_POINTLIST, 0, static_cast<UINT>(state.DrawCount));

  // After the flip, the pair read here becomes the target of the next step, and a texture must not
  // be sampled while it is rendered into.
  for (std::uint32_t word : {StepWord_NoiseTexture, StepWord_PositionMap, StepWord_VelocityMap,
                             StepWord_OrigPositionMap, StepWord_OrigVelocityMap})
    BindSamplerTexture(holder, set, nullptr, word);
  saved.Restore();
}

}  // namespace lm3
