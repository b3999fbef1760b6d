// Models by name, and what the runtime reads of them: their data, and the
// mesh the emission shapes' surface sampler picks points on.

#include "core/record_encodings.h"
#include "core/render_services.h"
#include "core/resource_handles.h"
#include "core/resource_registry.h"
#include "core/runtime_globals.h"
#include "render/model_file_layout.h"
#include "render/model_lookup.h"

namespace lm3 {

model::HandleBase* FindModel(const void* modelNameField, const ResourceRegistry& registry) {
  const char16_t* name = res::ReadStringReference(modelNameField, 0);
  return static_cast<model::HandleBase*>(
      FindInRegistry(registry, ResourceTypeConst_Model, name, nullptr));
}

void ApplyModelMaterialFlags(const void* modelNameField) {
  if (model::HandleBase* handle = FindModel(modelNameField, GetResourceRegistry()))
    handle->UpdateRenderFlags();
}

const void* FindModelData(const void* modelNameField, const ResourceRegistry& registry) {
  const model::HandleBase* handle = FindModel(modelNameField, registry);
  return handle != nullptr ? handle->GetData() : nullptr;
}

void VisitModelMesh(const void* modelData, ModelMeshVisitor visitor, void* user) {
  if (modelData == nullptr) return;
  std::uint32_t lastTag = model::ModelCommand_End;
  const model::ModelMesh* last = nullptr;
  model::ForEachModelMesh(modelData, [&](std::uint32_t tag, const model::ModelMesh& mesh) {
    lastTag = tag;
    last = &mesh;
  });
  if (last == nullptr) return;
  // The loader has checked every range below against the file.
  const std::uint8_t* dataArea = model::ModelBytesAt(modelData, model::kDataAreaAt, 0);
  const std::uint8_t* vertices = dataArea + last->vertexOffset;
  ModelMeshDescription mesh{};
  mesh.IndexCount = static_cast<std::int32_t>(last->count);
  mesh.Indices = reinterpret_cast<const std::uint16_t*>(dataArea + last->indexOffset);
  mesh.Positions = vertices;
  mesh.PositionStride = static_cast<std::int32_t>(last->stride);
  mesh.Normals = last->count != 0 ? vertices + model::kVertexNormalAt : nullptr;
  mesh.NormalStride = static_cast<std::int32_t>(last->stride);
  mesh.SurfaceArea = last->surfaceArea;
  // A mesh drawn from memory has no per-triangle tables: nothing to pick a
  // triangle by.
  if (lastTag == model::ModelCommand_BufferMesh) {
    mesh.CumulativeAreas = reinterpret_cast<const float*>(dataArea + last->areaTableOffset);
    mesh.TriangleTable = dataArea + last->triangleTableOffset;
  }
  visitor(mesh, user);
}

}  // namespace lm3
