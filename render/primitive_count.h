#ifndef LUMORA_RENDER_PRIMITIVE_COUNT_H
#define LUMORA_RENDER_PRIMITIVE_COUNT_H

#include <cstdint>

namespace lm3 {

// The primitives that `vertexCount` vertices make as a draw of the given
// primitive type (the device's numbering, kPrimitivePointList and on): a
// point each, a line per two, a line strip's count less one, a triangle per
// three, a strip's or fan's count less two; 0 for any other type. Divisions
// truncate toward zero.
std::int32_t PrimitiveCount(std::uint32_t primitiveType, std::int32_t vertexCount);

}  // namespace lm3

#endif  // LUMORA_RENDER_PRIMITIVE_COUNT_H
