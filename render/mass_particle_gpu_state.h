#ifndef LUMORA_RENDER_MASS_PARTICLE_GPU_STATE_H
#define LUMORA_RENDER_MASS_PARTICLE_GPU_STATE_H

// The draw-state object of a MassParticle emitter: it owns every device
// resource of the emitter's simulation on the graphics card (particle maps,
// lookup textures, the texel-coordinate vertex buffer, model-surface
// textures), the sizes of its particle maps, and what the emitter's fill
// leaves for the draw each frame.

#include <cstdint>

#include "core/d3d_types.h"
#include "core/matrix.h"
#include "core/render_services.h"
#include "core/vector.h"

namespace lm3::prim::massparticle {
struct Primitive;
}  // namespace lm3::prim::massparticle

namespace lm3::res {
struct MassParticle;
}  // namespace lm3::res

namespace lm3 {

// A texture with its level-0 surface (null for the model-surface textures,
// which are only sampled).
struct GpuRenderTarget {
  IDirect3DTexture9* Texture = nullptr;
  IDirect3DSurface9* Surface = nullptr;
};

struct MassParticleGpuState {
  IDirect3DVertexBuffer9* VertexBuffer = nullptr;
  // Which of the two position and velocity targets holds the current state.
  std::int32_t Current = 0;
  GpuRenderTarget OrigPosition;
  GpuRenderTarget OrigVelocity;
  GpuRenderTarget Position[2];
  GpuRenderTarget Velocity[2];
  GpuRenderTarget ShapeTarget;
  GpuRenderTarget ModelIndexTexture;
  GpuRenderTarget ModelPositionTexture;
  GpuRenderTarget ModelNormalTexture;
  GpuRenderTarget ColorSize;
  IDirect3DTexture9* AlphaLookup = nullptr;
  IDirect3DTexture9* PatternLookup = nullptr;
  GpuRenderTarget Goal;
  GpuRenderTarget GoalModelIndexTexture;
  GpuRenderTarget GoalModelPositionTexture;
  GpuRenderTarget GoalModelNormalTexture;
  // Sizes of the particle maps and the particles drawn.
  std::int32_t BaseSide = 0;
  std::int32_t BaseCount = 0;
  std::int32_t Side = 0;
  std::int32_t Capacity = 0;
  std::int32_t DrawCount = 0;
  // The one-time initial-state passes have run.
  std::uint8_t Initialized = 0;
  // Written by the emitter's fill every frame.
  Matrix44 EmitterMatrix = {{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f,
                             0.0f, 0.0f, 0.0f, 0.0f, 1.0f}};
  Vector4 EmitterScale = Vector4(0.0f, 0.0f, 0.0f, 1.0f);
  const Vector4* ParentColor = nullptr;
  const prim::massparticle::Primitive* Element = nullptr;
  std::uint8_t StepPending = 0;
  // The device memory held back with the vertex manager for this emitter.
  std::int32_t ReservedBytes = 0;
  std::uint8_t Premultiplied = 0;
  // The device refused one of the state's objects: what was made is
  // released, the reservation returned, and the emitter is not tried again.
  std::uint8_t DeviceObjectsRefused = 0;
  // The vertex manager refused the state's budget: nothing was made, and the
  // emitter is not asked for again (a budget refused once would be refused
  // at every later draw of an unchanged pool).
  std::uint8_t BudgetRefused = 0;
};

static_assert(sizeof(GpuRenderTarget) == 8 && sizeof(MassParticleGpuState) == 260,
              "MassParticle GPU state layout");

// The runtime's codes of the texel formats the state's resources use.
enum GpuTexelFormat : std::int32_t {
  GpuTexelFormat_A8R8G8B8 = 0,          // the pattern lookup
  GpuTexelFormat_A8 = 7,                // the alpha lookup
  GpuTexelFormat_A16B16G16R16 = 15,     // the model index texture
  GpuTexelFormat_A16B16G16R16F = 92,    // the particle maps
  GpuTexelFormat_A32B32G32R32F = 95,    // the model position and normal textures
};

// Bytes per texel of a format code: 0 -> 4, 7 -> 1, 15 -> 8, 92 -> 8, 93 -> 4,
// 95 -> 16, any other code 0.
std::int32_t ElementSizeOfFormat(std::int32_t format);

// The largest side of a particle map whose texel count fits 32 bits.
constexpr std::int32_t kMaxParticleMapSide = 46340;

// Sizes the particle maps when the draw tables are built: BaseSide is the
// side of the largest square the record's particle count fills, Side that
// side times the build's capacity scale (truncated, and held within
// kMaxParticleMapSide), BaseCount and Capacity their squares. A count below
// 1 leaves every size 0.
void InitMassParticleGpuState(MassParticleGpuState& state, const res::MassParticle* record,
                              const DrawTableBuildContext& context);
// The device memory the state's resources take, held back with the vertex
// manager before any is made: eight particle maps, the two 256-texel
// lookups and the texel-coordinate buffer (72 x Capacity + 1280), and the
// surface textures of the emission model when the record emits from one.
// Counted in 64 bits and held at INT32_MAX, which no vertex manager grants.
std::int32_t MassParticleGpuBytes(const MassParticleGpuState& state,
                                  const res::MassParticle* record);
// The surface textures of the model the record field names: an index
// texture of Side x Side and a position and a normal texture of n x n,
// n = floor(sqrt(index count)) + 1; 0 when no such model is registered or
// its mesh cannot be an emission surface.
std::int32_t ModelSurfaceBytes(const MassParticleGpuState& state, const void* modelNameField);

// Releases every device resource of the state and gives its reserved bytes
// back to the vertex manager; called when the draw tables are destroyed.
// The state starts over: a later draw asks for its budget and objects again
// (a refusal before is forgotten) and reruns the initial-state passes.
// The renderer's Direct3D half defines it.
void ReleaseMassParticleGpuState(MassParticleGpuState& state);

}  // namespace lm3

#endif  // LUMORA_RENDER_MASS_PARTICLE_GPU_STATE_H
