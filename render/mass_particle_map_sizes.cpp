// The sizes of a MassParticle emitter's particle maps, fixed when its draw
// tables are built, and the device memory its resources take.

#include <cstdint>

#include "core/elementary_functions.h"
#include "core/float_conversion.h"
#include "core/mass_particle_record.h"
#include "core/runtime_globals.h"
#include "core/scalar_math.h"
#include "render/mass_particle_gpu_state.h"
#include "render/model_surface_texels.h"

namespace lm3 {

namespace {

// The particle maps: two position and two velocity maps, the initial
// position and velocity, the colour and size, the emission shape.
constexpr std::int64_t kParticleMapCount = 8;
constexpr std::int64_t kLookupTexels = 256;
// Two floats of texel coordinate per particle.
constexpr std::int64_t kTexelCoordinateBytes = 8;

std::int32_t HoldWithinInt32(std::int64_t bytes) {
  return bytes > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(bytes);
}

struct SurfaceBytesQuery {
  std::int64_t side;
  std::int64_t bytes;
};

void CountSurfaceBytes(const ModelMeshDescription& mesh, void* user) {
  auto& query = *static_cast<SurfaceBytesQuery*>(user);
  ModelSurfaceLayout layout;
  if (!GetModelSurfaceLayout(mesh, layout)) return;
  const std::int64_t n = layout.VertexSide;
  query.bytes = ElementSizeOfFormat(GpuTexelFormat_A16B16G16R16) * query.side * query.side +
                2 * ElementSizeOfFormat(GpuTexelFormat_A32B32G32R32F) * n * n;
}

std::int64_t SurfaceBytes(const MassParticleGpuState& state, const void* modelNameField) {
  SurfaceBytesQuery query{state.Side, 0};
  VisitModelMesh(FindModelData(modelNameField, GetResourceRegistry()), CountSurfaceBytes, &query);
  return query.bytes;
}

}  // namespace

void InitMassParticleGpuState(MassParticleGpuState& state, const res::MassParticle* record,
                              const DrawTableBuildContext& context) {
  // A count beyond the i32 range reads as negative, and its root as NaN,
  // which converts to 0.
  const auto count = static_cast<std::int32_t>(res::GetParticleCount(record));
  state.BaseSide = FloatToInt(Sqrt(IntToFloat(count)));
  state.BaseCount = state.BaseSide * state.BaseSide;
  state.Side = ClampInt(FloatToInt(context.CapacityScale * IntToFloat(state.BaseSide)), 0,
                        kMaxParticleMapSide);
  state.Capacity = state.Side * state.Side;
}

std::int32_t ElementSizeOfFormat(std::int32_t format) {
  switch (format) {
    case GpuTexelFormat_A8R8G8B8:
      return 4;
    case GpuTexelFormat_A8:
      return 1;
    case GpuTexelFormat_A16B16G16R16:
    case GpuTexelFormat_A16B16G16R16F:
      return 8;
    case 93:  // a four-byte format none of the resources uses
      return 4;
    case GpuTexelFormat_A32B32G32R32F:
      return 16;
    default:
      return 0;
  }
}

std::int32_t MassParticleGpuBytes(const MassParticleGpuState& state,
                                  const res::MassParticle* record) {
  const std::int64_t capacity = state.Capacity;
  std::int64_t bytes =
      kParticleMapCount * capacity * ElementSizeOfFormat(GpuTexelFormat_A16B16G16R16F) +
      kLookupTexels * (ElementSizeOfFormat(GpuTexelFormat_A8R8G8B8) +
                       ElementSizeOfFormat(GpuTexelFormat_A8)) +
      kTexelCoordinateBytes * capacity;
  if (res::GetGenerateShapeType(res::GetGenerateShapeBlock(record)) ==
      GenerateShapeTypeConst_Model) {
    bytes += SurfaceBytes(state, res::GetShapeModelNameField(res::GetGenerateShapeBlock(record)));
  }
  return HoldWithinInt32(bytes);
}

std::int32_t ModelSurfaceBytes(const MassParticleGpuState& state, const void* modelNameField) {
  return HoldWithinInt32(SurfaceBytes(state, modelNameField));
}

}  // namespace lm3
