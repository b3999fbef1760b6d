/*
 * Computes the depth key that primitives are sorted by and the address where each one's vertices
 * go.
 */
#include "render/depth_sort.h"

namespace lm3 {

float ComputeDepthKey(const Vector3& world, const DrawInfo& info) {
  // Row 3 of the inverse view matrix is the camera's world position; column 2 is its z.
  const float cameraZ = (*info.GetInverseViewMatrix())(3, 2);
  Vector3 view = world;
  TransformVector4(view, *info.GetViewMatrix());
  return view.z - cameraZ;
}

std::uint8_t* GetRegisteredVertex(const PrepareContext& context, std::int32_t i) {
  if (context.BaseVertex == nullptr) {
    return nullptr;
  }
  return context.BaseVertex + static_cast<std::intptr_t>(i) * context.BytesPerPrimitive;
}

}  // namespace lm3
