// The device resources a MassParticle emitter's GPU state owns: its
// texel-coordinate buffer, the surface textures of its models, their release
// with the draw tables, and the restart of its particles from their initial
// maps.

#include "render/d3d/mass_particle_resources.h"

#include <cstdint>

#include "core/render_services.h"
#include "core/runtime_globals.h"
#include "render/d3d/particle_map_operations.h"
#include "render/draw_table.h"
#include "render/mass_particle_lookups.h"
#include "render/mass_particle_pass_values.h"
#include "render/model_surface_texels.h"

namespace lm3 {

namespace {

// Bytes per texel-coordinate vertex.
constexpr std::int32_t kTexelCoordinateStride = 8;

// Receives the mesh from the visit. `found` stays false when the callback never ran, which
// separates a missing mesh from one whose fields happen to be zero.
struct FoundMesh {
  ModelMeshDescription mesh{};
  bool found = false;
};

// The callback of VisitModelMesh; `user` has to point at a FoundMesh. Each call overwrites the one
// before, so of several visited meshes the last is kept.
void KeepMesh(const ModelMeshDescription& mesh, void* user) {
  auto& out = *static_cast<FoundMesh*>(user);
  out.mesh = mesh;
  out.found = true;
}

// One mip level in the managed pool, so the runtime brings the texels back after a device reset
// and nothing has to refill them. A failed create nulls the slot's texture, and the null test at
// the end then answers for both outcomes.
bool CreateManagedTexture(IDirect3DDevice9* device, std::int32_t width, std::int32_t height,
                          D3DFORMAT format, GpuRenderTarget& slot) {
  if (FAILED(device->CreateTexture(static_cast<UINT>(width), static_cast<UINT>(height), 1, 0,
                                   format, D3DPOOL_MANAGED, &slot.Texture, nullptr))) {
    slot.Texture = nullptr;
  }
  return slot.Texture != nullptr;
}

// Locks the whole level and lets the model writer fill it. `random` is taken by reference, so the
// fill moves the caller's generator on.
bool FillIndexTexture(const GpuRenderTarget& slot, std::int32_t side,
                      const ModelMeshDescription& mesh, const ModelSurfaceLayout& layout,
                      XorShiftRandom& random) {
  D3DLOCKED_RECT locked{};
  if (FAILED(slot.Texture->LockRect(0, &locked, nullptr, 0))) return false;
  // The driver chooses the pitch, and it may be wider than the row. At 8 bytes a texel, a 64-texel
  // row needs 512 bytes; with a pitch of 768 this gives 96 texels per row, and stepping by `side`
  // instead would land in the wrong row.
  const std::int32_t texelsPerRow = locked.Pitch / ElementSizeOfFormat(GpuTexelFormat_A16B16G16R16);
  WriteModelIndexTexels(static_cast<std::uint8_t*>(locked.pBits), locked.Pitch, side,
                        texelsPerRow, mesh, layout, random);
  slot.Texture->UnlockRect(0);
  return true;
}

// Serves positions and normals alike: `attributes` and `stride` choose the stream, and the caller
// passes a scale of one to keep normals unscaled. The texture must be layout.VertexSide texels on
// a side, since that is the extent handed to the writer.
bool FillVertexTexture(const GpuRenderTarget& slot, const ModelSurfaceLayout& layout,
                       const void* attributes, std::int32_t stride, std::int32_t vertexCount,
                       const Vector3& scale) {
  D3DLOCKED_RECT locked{};
  if (FAILED(slot.Texture->LockRect(0, &locked, nullptr, 0))) return false;
  const std::int32_t texelsPerRow =
      locked.Pitch / ElementSizeOfFormat(GpuTexelFormat_A32B32G32R32F);
  WriteModelVertexTexels(static_cast<std::uint8_t*>(locked.pBits), locked.Pitch,
                         layout.VertexSide, texelsPerRow, layout, attributes, stride, vertexCount,
                         scale);
  slot.Texture->UnlockRect(0);
  return true;
}

// A failed create leaves the lookup null, so a later release or fill never meets a stale pointer.
bool CreateLookup(IDirect3DDevice9* device, D3DFORMAT format, IDirect3DTexture9*& lookup) {
  if (FAILED(device->CreateTexture(kMassParticleLookupTexels, 1, 1, 0, format, D3DPOOL_MANAGED,
                                   &lookup, nullptr))) {
    lookup = nullptr;
  }
  return lookup != nullptr;
}

// The lookup's one row, locked whole; the texels are written over the
// lookup's width whatever the row's pitch.
template <typename Write>
bool FillLookup(IDirect3DTexture9* lookup, const res::MassParticle* resource, Write write) {
  D3DLOCKED_RECT locked{};
  if (lookup == nullptr || FAILED(lookup->LockRect(0, &locked, nullptr, 0))) return false;
  write(resource, static_cast<std::uint8_t*>(locked.pBits));
  lookup->UnlockRect(0);
  return true;
}

}  // namespace

// Capacity sizes the buffer while Side alone drives the writing, so the two must agree. With a
// Side of 64 and a Capacity of 4096 the buffer takes 4096 * 8 = 32768 bytes, two floats for each
// texel.
bool CreateTexelCoordinateBuffer(MassParticleGpuState& state, IDirect3DDevice9* device) {
  if (state.Capacity <= 0) return false;
  const auto bytes = static_cast<UINT>(state.Capacity) * kTexelCoordinateStride;
  if (FAILED(device->CreateVertexBuffer(bytes, 0, 0, D3DPOOL_MANAGED, &state.VertexBuffer,
                                        nullptr))) {
    state.VertexBuffer = nullptr;
    return false;
  }
  void* data = nullptr;
  // A buffer that cannot be filled must not stay in the state, because the emitter's draw takes a
  // non-null VertexBuffer as the sign that the device resources are complete.
  if (state.VertexBuffer == nullptr || FAILED(state.VertexBuffer->Lock(0, bytes, &data, 0)) ||
      data == nullptr) {
    ReleaseAndClear(state.VertexBuffer);
    return false;
  }
  WriteTexelCoordinates(static_cast<float*>(data), state.Side);
  state.VertexBuffer->Unlock();
  return true;
}

// The mesh and its layout are settled before the device is asked for anything, so an unsuitable
// model costs no texture. The three slots should come in empty: a create overwrites the pointer
// without releasing what it held.
bool CreateModelSurfaceTextures(MassParticleGpuState& state, XorShiftRandom& random,
                                const void* modelNameField, const Vector3& scale,
                                GpuRenderTarget& indexTexture, GpuRenderTarget& positionTexture,
                                GpuRenderTarget& normalTexture, IDirect3DDevice9* device,
                                Vector4& modelParams) {
  FoundMesh found;
  VisitModelMesh(FindModelData(modelNameField, GetResourceRegistry()), KeepMesh, &found);
  ModelSurfaceLayout layout;
  if (!found.found || !GetModelSurfaceLayout(found.mesh, layout)) return false;
  const ModelMeshDescription& mesh = found.mesh;
  const std::int32_t n = layout.VertexSide;
  // The format keeps one count for indices and vertices: every index
  // counted has its vertex.
  const std::int32_t vertexCount = mesh.IndexCount;
  // The chain stops at the first failure. The fills come after all three creates, so a refused
  // texture leaves `random` where it was.
  const bool made =
      CreateManagedTexture(device, state.Side, state.Side, D3DFMT_A16B16G16R16, indexTexture) &&
      CreateManagedTexture(device, n, n, D3DFMT_A32B32G32R32F, positionTexture) &&
      CreateManagedTexture(device, n, n, D3DFMT_A32B32G32R32F, normalTexture) &&
      FillIndexTexture(indexTexture, state.Side, mesh, layout, random) &&
      FillVertexTexture(positionTexture, layout, mesh.Positions, mesh.PositionStride, vertexCount,
                        scale) &&
      FillVertexTexture(normalTexture, layout, mesh.Normals, mesh.NormalStride, vertexCount,
                        Vector3(1.0f, 1.0f, 1.0f));
  // All three slots are released wherever the chain stopped, including those it never reached.
  if (!made) {
    ReleaseGpuTarget(indexTexture);
    ReleaseGpuTarget(positionTexture);
    ReleaseGpuTarget(normalTexture);
    return false;
  }
  // Written on success alone; after a failure the caller's parameters are unchanged.
  modelParams = layout.Params;
  return true;
}

// Position and velocity each get two maps because a step cannot sample the texture it renders
// into: it reads one pair and writes the other. The initial maps need no partner, as the step just
// reads them.
bool CreateMassParticleTargets(MassParticleGpuState& state, void* const* deviceHolder) {
  auto* device = static_cast<IDirect3DDevice9*>(*deviceHolder);
  for (int i = 0; i < 2; ++i) {
    if (!CreateParticleMap(device, state.Side, state.Position[i]) ||
        !CreateParticleMap(device, state.Side, state.Velocity[i]))
      return false;
  }
  return CreateParticleMap(device, state.Side, state.OrigPosition) &&
         CreateParticleMap(device, state.Side, state.OrigVelocity) &&
         CreateParticleMap(device, state.Side, state.ColorSize) &&
         CreateLookup(device, D3DFMT_A8, state.AlphaLookup) &&
         CreateLookup(device, D3DFMT_A8R8G8B8, state.PatternLookup);
}

// Needs the lookup made by CreateMassParticleTargets; a null one counts as a failed fill.
bool FillMassParticleAlphaLookup(MassParticleGpuState& state, const res::MassParticle* resource) {
  return FillLookup(state.AlphaLookup, resource, WriteAlphaLookupTexels);
}

bool FillMassParticlePatternLookup(MassParticleGpuState& state,
                                   const res::MassParticle* resource) {
  return FillLookup(state.PatternLookup, resource, WritePatternLookupTexels);
}

// The two refusal marks are tested first, so a refused emitter costs a few comparisons per draw
// instead of a new round of device calls. They last until ReleaseMassParticleGpuState clears them.
void CreateMassParticleDeviceResources(MassParticleGpuState& state,
                                       const res::MassParticle* resource,
                                       void* const* deviceHolder) {
  VertexManagerInterface* manager = GetVertexManagerSlot().Manager;
  if (state.Capacity <= 0 || state.DeviceObjectsRefused || state.BudgetRefused ||
      manager == nullptr)
    return;
  const std::int32_t bytes = MassParticleGpuBytes(state, resource);
  // The budget is asked before the device, so a refusal here leaves nothing to undo.
  if (!manager->Reserve(bytes)) {
    state.BudgetRefused = 1;
    return;
  }
  // Recorded only once granted and before the first create, so the release on failure gives back
  // exactly these bytes.
  state.ReservedBytes = bytes;
  auto* device = static_cast<IDirect3DDevice9*>(*deviceHolder);
  if (!CreateTexelCoordinateBuffer(state, device) ||
      !CreateMassParticleTargets(state, deviceHolder) ||
      !FillMassParticleAlphaLookup(state, resource) ||
      !FillMassParticlePatternLookup(state, resource)) {
    // Everything made goes, and the reservation with it.
    ReleaseMassParticleGpuState(state);
    // Must follow the release, which clears both refusal marks. Set before it, the mark would be
    // lost and the creation tried again at the next draw.
    state.DeviceObjectsRefused = 1;
  }
}

// Also runs on a half-made state, where some slots are still null. Side, Capacity and the element
// are left alone, so the next draw can build the resources again.
void ReleaseMassParticleGpuState(MassParticleGpuState& state) {
  ReleaseAndClear(state.VertexBuffer);
  ReleaseAndClear(state.AlphaLookup);
  ReleaseAndClear(state.PatternLookup);
  ReleaseGpuTarget(state.ColorSize);
  ReleaseGpuTarget(state.ShapeTarget);
  ReleaseGpuTarget(state.ModelIndexTexture);
  ReleaseGpuTarget(state.ModelPositionTexture);
  ReleaseGpuTarget(state.ModelNormalTexture);
  ReleaseGpuTarget(state.Goal);
  ReleaseGpuTarget(state.GoalModelIndexTexture);
  ReleaseGpuTarget(state.GoalModelPositionTexture);
  ReleaseGpuTarget(state.GoalModelNormalTexture);
  ReleaseGpuTarget(state.OrigPosition);
  ReleaseGpuTarget(state.OrigVelocity);
  for (GpuRenderTarget& target : state.Position) ReleaseGpuTarget(target);
  for (GpuRenderTarget& target : state.Velocity) ReleaseGpuTarget(target);
  VertexManagerInterface* manager = GetVertexManagerSlot().Manager;
  // Zeroing the count below keeps a second release from returning the same bytes twice.
  if (state.ReservedBytes > 0 && manager != nullptr) manager->Unreserve(state.ReservedBytes);
  state.ReservedBytes = 0;
  // New maps hold no particles yet, so the initial-state passes have to run again after the next
  // creation.
  state.Initialized = 0;
  state.DeviceObjectsRefused = 0;
  state.BudgetRefused = 0;
}

// Restarts without running the initial-state passes again: the kept initial maps are copied over
// pair 0. Only the entries of the first table are walked.
void ResetMassParticleStates(DrawTableSet& set, void* const* deviceHolder) {
  if (set.tables == nullptr || set.tables[0].Entries == nullptr || deviceHolder == nullptr ||
      *deviceHolder == nullptr) {
    return;
  }
  auto* device = static_cast<IDirect3DDevice9*>(*deviceHolder);
  for (std::int32_t j = 0; j < set.entryCount; ++j) {
    const DrawEntry& entry = set.tables[0].Entries[j];
    if (entry.Kind != EmitterTypeConst_MassParticle || entry.DrawState == nullptr) continue;
    auto& state = *static_cast<MassParticleGpuState*>(entry.DrawState);
    // Without the passes the initial maps have no content to copy; such an emitter gets its start
    // at its first draw anyway.
    if (!state.Initialized) continue;
    CopyRenderTarget(device, state.Position[0], state.OrigPosition);
    CopyRenderTarget(device, state.Velocity[0], state.OrigVelocity);
    // The copies went into pair 0. With Current left at 1, the next draw would show and step the
    // particles from before the restart.
    state.Current = 0;
  }
}

}  // namespace lm3
