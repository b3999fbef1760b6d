/*
 * Converts a vertex count into a draw's primitive count, with one rule per primitive type.
 */
#include "render/primitive_count.h"

#include "core/vertex_manager.h"

namespace lm3 {

std::int32_t PrimitiveCount(std::uint32_t primitiveType, std::int32_t vertexCount) {
  switch (primitiveType) {
    case kPrimitivePointList:
      return vertexCount;
    case kPrimitiveLineList:
      return vertexCount / 2;
    case kPrimitiveLineStrip:
      return vertexCount - 1;
    case kPrimitiveTriangleList:
      return vertexCount / 3;
    case kPrimitiveTriangleStrip:
    case kPrimitiveTriangleFan:
      // Six vertices make 4 triangles here, against 2 as a triangle list.
      return vertexCount - 2;
    default:
      return 0;
  }
}

}  // namespace lm3
