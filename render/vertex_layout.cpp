/*
 * Holds the out-of-line parts of the vertex format: the stride for a draw type, and the storing
 * and duplicating of fields.
 */
#include "render/vertex_layout.h"

#include "sim/texture_layer_animation.h"

namespace lm3 {

std::int32_t GetQuadFamilyVertexStride(TextureDrawTypeConst drawType) {
  if (drawType == TextureDrawTypeConst_Normalmapping) {
    return kNormalMappedVertexStride;
  }
  return 16 + 8 * static_cast<std::int32_t>(GetTextureLayerCount(drawType));
}

void StoreColorBytes(std::uint8_t* field, float r, float g, float b, float a) {
  StoreColorWord(field, PackColor(r, g, b, a));
}

void CopyQuadVertexField(std::uint8_t* field0, std::int32_t stride, std::int32_t bytes) {
  const auto size = static_cast<std::size_t>(bytes);
  // Vertices 0 and 2 are read back here, so their field must be written before this call.
  std::memcpy(VertexField(field0, stride, 4), field0, size);
  std::memcpy(VertexField(field0, stride, 5), VertexField(field0, stride, 2), size);
}

}  // namespace lm3
