#include "render/vertex_layout.h"

#include "sim/texture_layer_animation.h"

namespace lm3 {

std::int32_t GetQuadFamilyVertexStride(TextureDrawTypeConst drawType) {
  if (drawType == TextureDrawTypeConst_Normalmapping) {
    return kNormalMappedVertexStride;
  }
  return 16 + 8 * static_cast<std::int32_t>(GetTextureLayerCount(drawType));
}

std::uint8_t FloatToColorByte(float channel) {
  const float scaled = channel * 255.0f;
  if (!(scaled >= -2147483648.0f && scaled < 2147483648.0f)) {
    return 0;
  }
  return static_cast<std::uint8_t>(static_cast<std::uint32_t>(static_cast<std::int32_t>(scaled)));
}

void StoreColorBytes(std::uint8_t* field, float r, float g, float b, float a) {
  field[0] = FloatToColorByte(b);
  field[1] = FloatToColorByte(g);
  field[2] = FloatToColorByte(r);
  field[3] = FloatToColorByte(a);
}

void CopyQuadVertexField(std::uint8_t* field0, std::int32_t stride, std::int32_t bytes) {
  const auto size = static_cast<std::size_t>(bytes);
  std::memcpy(VertexField(field0, stride, 4), field0, size);
  std::memcpy(VertexField(field0, stride, 5), VertexField(field0, stride, 2), size);
}

}  // namespace lm3
