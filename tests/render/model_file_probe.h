#ifndef LUMORA_TESTS_RENDER_MODEL_FILE_PROBE_H
#define LUMORA_TESTS_RENDER_MODEL_FILE_PROBE_H

// Runs a loaded model file through everything the renderer does with it
// without a device, and reads every byte its draws read: the animation at a
// spread of times, the world matrices, each mesh's indices and the vertices
// they name, its whole vertex data (what the buffers copy), its triangle
// tables and texture name, the skin's matrices with their joints' worlds,
// and the emission shapes' surface sampler over the mesh it is shown. Fuzzing and the corpus tests
// run it on every file the loader accepts, so that anything the loader let through that leads
// outside the file shows up under the address sanitizer.

#include <cstdint>
#include <cstring>
#include <limits>

#include "core/render_services.h"
#include "core/xorshift_random.h"
#include "render/model_animation.h"
#include "render/model_file_layout.h"
#include "sim/emission_shapes.h"

namespace lm3::model::testing {

inline std::uint32_t ProbeBytes(const void* bytes, std::size_t size) {
  std::uint32_t sum = 0;
  const auto* p = static_cast<const std::uint8_t*>(bytes);
  for (std::size_t i = 0; i < size; ++i) sum = sum * 31u + p[i];
  return sum;
}

// The file must have been loaded and its animation set up in `runtime`.
// Returns a checksum of what it read, so that no read can be left out.
inline std::uint32_t ProbeLoadedModelFile(ModelAnimationRuntime& runtime) {
  std::uint32_t sum = 0;
  Matrix44 identity;
  SetIdentityMatrix44(identity);
  for (const float t :
       {0.0f, 0.5f, 1.0f / 60.0f, 3.0f, -1.0f, 1e30f, std::numeric_limits<float>::quiet_NaN()}) {
    AnimateModel(runtime, t);
    UpdateNodeWorldMatrices(runtime, GetRootNode(runtime), identity);
  }
  if (ModelNode* meshNode = FindModelNode(runtime, GetRootNode(runtime), 0, 3)) {
    sum += ProbeBytes(&meshNode->world, sizeof(Matrix44));
  }
  const void* data = runtime.data;
  ForEachModelCommand(data, [&](std::uint32_t tag, const std::uint32_t* payload) {
    sum += ProbeBytes(payload, 4 * kModelCommandPayloadWords[tag]);
    if (!IsModelMeshTag(tag)) return;
    // Only a file with meshes has its data area inside the file.
    const std::uint8_t* dataArea = ModelBytesAt(data, kDataAreaAt, 0);
    const ModelMesh& mesh = *reinterpret_cast<const ModelMesh*>(payload);
    const auto* indices = reinterpret_cast<const std::uint16_t*>(dataArea + mesh.indexOffset);
    const std::uint8_t* vertices = dataArea + mesh.vertexOffset;
    for (std::uint32_t i = 0; i < mesh.count; ++i) {
      sum += ProbeBytes(vertices + std::size_t{indices[i]} * mesh.stride, mesh.stride);
    }
    sum += ProbeBytes(vertices, std::size_t{mesh.count} * mesh.stride);
    if (tag == ModelCommand_BufferMesh) {
      sum += ProbeBytes(dataArea + mesh.areaTableOffset, 4 * (mesh.count / 3));
      sum += ProbeBytes(dataArea + mesh.triangleTableOffset, 4 * (mesh.count / 3));
    }
    if ((mesh.flags & kMeshTextured) != 0) {
      const char* name = reinterpret_cast<const char*>(
          ModelBytesAt(data, kTextureNameAreaAt, mesh.textureNameOffset));
      sum += ProbeBytes(name, std::strlen(name));
    }
  });
  if (static_cast<std::int32_t>(ReadModelWord(data, kJointCountAt)) > 0) {
    const SkinRecord& skin = *runtime.skin;
    sum += ProbeBytes(&skin.bindShape, sizeof(Matrix44));
    sum += ProbeBytes(&runtime.nodes[skin.rootNode].world, sizeof(Matrix44));
    for (std::int32_t j = 0; j < skin.jointCount; ++j) {
      sum += ProbeBytes(&skin.inverseBind[j], sizeof(Matrix44));
      sum += ProbeBytes(&runtime.nodes[skin.jointNodes[j]].world, sizeof(Matrix44));
    }
  }
  XorShiftRandom generator;
  SeedRandom(generator, sum);
  for (int i = 0; i < 4; ++i) {
    Vector3 point(0, 0, 0);
    Vector3 direction(0, 0, 0);
    ModelSurfaceQuery query{&generator, &point, &direction, false};
    VisitModelMesh(data, SampleModelTriangle, &query);
    sum += ProbeBytes(&point, sizeof point) + ProbeBytes(&direction, sizeof direction);
  }
  return sum;
}

}  // namespace lm3::model::testing

#endif  // LUMORA_TESTS_RENDER_MODEL_FILE_PROBE_H
