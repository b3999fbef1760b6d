/*
 * Computes a mesh's shader inputs from the file's records and the current pose, without touching
 * the device. The joint palette reads node world matrices, so the hierarchy has to be updated for
 * the draw's time first.
 */
#include "render/model_draw_values.h"

#include "core/shader_programs.h"

namespace lm3::model {

ModelMaterialValues ResolveModelMaterial(const ModelMaterial& material, const float color[4],
                                         bool lighting) {
  ModelMaterialValues values;
  values.seen = true;
  values.diffuse = Vector4(material.diffuse.x * color[0], material.diffuse.y * color[1],
                           material.diffuse.z * color[2], material.diffuse.w * color[3]);
  if (lighting) {
    values.specular = material.specular;
    values.emission = material.emission;
    values.power = material.power;
  }
  return values;
}

std::uint32_t GetModelMeshFeatures(const ModelMesh& mesh) {
  // The flags add to lighting independently: 4 | 8 = 12 yields all three features.
  std::uint32_t features = ShaderFeature_Lighting;
  if ((mesh.flags & kMeshVertexColor) != 0) features |= ShaderFeature_VertexColor;
  if ((mesh.flags & kMeshTextured) != 0) features |= ShaderFeature_Texture;
  return features;
}

bool IsSkinnedModelMesh(const ModelAnimationRuntime* runtime, const ModelMesh& mesh) {
  // The null test must stay first, as the next operand reads the header through the runtime.
  return runtime != nullptr &&
         static_cast<std::int32_t>(ReadModelWord(runtime->header, kJointCountAt)) > 0 &&
         mesh.stride == kSkinnedVertexStride;
}

std::uint32_t ComputeJointPalette(const ModelAnimationRuntime& runtime, Matrix44* palette) {
  const SkinRecord& skin = *runtime.skin;
  // The count comes from the skin record, not the header. Validation limits it to 32, so a palette
  // with room for kMaxJoints matrices suffices.
  const auto joints = static_cast<std::uint32_t>(skin.jointCount);
  for (std::uint32_t j = 0; j < joints; ++j) {
    Matrix44& joint = palette[j];
    MultiplyMatrix44(joint, skin.bindShape, skin.inverseBind[j]);
    MultiplyMatrix44(joint, joint, runtime.nodes[skin.jointNodes[j]].world);
    TransposeMatrix44(joint);
  }
  return joints;
}

}  // namespace lm3::model
