#ifndef LUMORA_RENDER_MODEL_DRAW_VALUES_H
#define LUMORA_RENDER_MODEL_DRAW_VALUES_H

// What the model draw sends for a mesh, worked out without the device: the
// material's constants, the joint palette of a skinned mesh and the feature
// bits of a mesh.

#include <cstdint>

#include "core/matrix.h"
#include "core/vector.h"
#include "render/model_animation.h"
#include "render/model_file_layout.h"

namespace lm3::model {

// The material in force for the meshes after a material record; before the
// first one `seen` is false and the block keeps what it holds.
struct ModelMaterialValues {
  bool seen = false;
  Vector4 diffuse{1.0f, 1.0f, 1.0f, 1.0f};
  Vector4 specular{0.0f, 0.0f, 0.0f, 1.0f};
  Vector4 emission{0.0f, 0.0f, 0.0f, 1.0f};
  float power = 0.0f;
};

// The record's diffuse colour times the instance colour, component by
// component; with lighting the record's specular, emission and power,
// without it (0, 0, 0, 1), (0, 0, 0, 1) and 0.
ModelMaterialValues ResolveModelMaterial(const ModelMaterial& material, const float color[4],
                                         bool lighting);

// The mesh's program features: lighting, plus vertex colour and texture as
// its flags say.
std::uint32_t GetModelMeshFeatures(const ModelMesh& mesh);

// Whether the mesh is drawn skinned: the model has joints and a runtime,
// and the mesh has the skinned vertex layout.
bool IsSkinnedModelMesh(const ModelAnimationRuntime* runtime, const ModelMesh& mesh);

// palette[j] = transpose(bind shape x inverse bind j x world of joint j's
// node), for the skin's joints after the hierarchy's world matrices are up
// to date; returns how many it wrote.
std::uint32_t ComputeJointPalette(const ModelAnimationRuntime& runtime, Matrix44* palette);

}  // namespace lm3::model

#endif  // LUMORA_RENDER_MODEL_DRAW_VALUES_H
