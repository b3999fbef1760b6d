/*
 * Gives PrimitiveCount seven vertices under the six topologies and under type values outside them,
 * which count as 0.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "core/vertex_manager.h"
#include "render/primitive_count.h"

namespace lm3 {
namespace {

TEST(PrimitiveCount, OfSevenVerticesByPrimitiveType) {
  struct Case {
    std::uint32_t type;
    std::int32_t primitives;
  };
  // Seven divides by neither list size: 7 / 2 gives 3 lines, 7 / 3 gives 2 triangles.
  const Case cases[] = {
      {kPrimitivePointList, 7},
      {kPrimitiveLineList, 3},
      {kPrimitiveLineStrip, 6},
      {kPrimitiveTriangleList, 2},
      {kPrimitiveTriangleStrip, 5},
      {kPrimitiveTriangleFan, 5},
      {0, 0},
      {7, 0},
      {0xFFFFFFFFu, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PrimitiveCount(c.type, 7), c.primitives) << c.type;
  }
}

}  // namespace
}  // namespace lm3
