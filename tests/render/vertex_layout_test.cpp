// The Quad-family vertex record: its stride per draw type, its colour
// bytes and the copies that close every quad.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "render/vertex_layout.h"

namespace lm3 {
namespace {

TEST(QuadFamilyVertexStride, FollowsTheDrawTypesLayers) {
  struct Case {
    std::uint32_t drawType;
    std::int32_t stride;
  };
  const Case cases[] = {
      {TextureDrawTypeConst_Basic, 24},
      {TextureDrawTypeConst_Alpha, 32},
      {TextureDrawTypeConst_Add, 32},
      {TextureDrawTypeConst_Sub, 32},
      {TextureDrawTypeConst_Reverse, 32},
      // The tangent frame takes layer 1's place and more.
      {TextureDrawTypeConst_Normalmapping, 60},
      // A type the runtime does not know (whose emitter is neither filled
      // nor drawn) gets the one-layer size.
      {6, 24},
      {0xFFFFFFFFu, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawType);
    EXPECT_EQ(GetQuadFamilyVertexStride(static_cast<TextureDrawTypeConst>(c.drawType)), c.stride);
  }
}

TEST(FloatToColorByte, TruncatesAndWrapsWithoutClampingInEveryChannel) {
  struct Case {
    float channel;
    std::uint8_t byte;
  };
  const Case cases[] = {
      {1.0f, 255},
      {0.5f, 127},
      {0.0f, 0},
      {-0.0f, 0},
      // 256.0 wraps to 0, -1.0 to 255.
      {256.0f / 255.0f, 0},
      {-1.0f / 255.0f, 255},
      {2.0f, 254},
      // Beyond the 32-bit range, and NaN, as the processor converts them.
      {1.0e10f, 0},
      {-1.0e10f, 0},
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {std::numeric_limits<float>::infinity(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    EXPECT_EQ(FloatToColorByte(c.channel), c.byte);
    // The four-lane conversion of a whole colour agrees in every channel.
    const float x = c.channel;
    EXPECT_EQ((PackColor(x, 0.5f, 0.5f, 0.5f) >> 16) & 0xFFu, c.byte);
    EXPECT_EQ((PackColor(0.5f, x, 0.5f, 0.5f) >> 8) & 0xFFu, c.byte);
    EXPECT_EQ(PackColor(0.5f, 0.5f, x, 0.5f) & 0xFFu, c.byte);
    EXPECT_EQ(PackColor(0.5f, 0.5f, 0.5f, x) >> 24, c.byte);
  }
}

TEST(StoreColorBytes, StoresBlueGreenRedAlpha) {
  std::uint8_t field[5] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
  StoreColorBytes(field, 1.0f, 0.5f, 0.0f, 1.0f);
  EXPECT_EQ(std::vector<std::uint8_t>(field, field + 5),
            (std::vector<std::uint8_t>{0, 127, 255, 255, 0xAA}));
}

// Vertex 4 repeats vertex 0 and vertex 5 repeats vertex 2, field by field:
// the rest of each vertex is left as it was.
TEST(CopyQuadVertexField, CopiesVertexZeroAndTwoOnly) {
  constexpr std::int32_t kStride = 24;
  std::vector<std::uint8_t> quad(kQuadVertexCount * kStride);
  for (std::size_t i = 0; i < quad.size(); ++i) {
    quad[i] = static_cast<std::uint8_t>(i);
  }
  const std::vector<std::uint8_t> before = quad;
  CopyQuadVertexField(quad.data() + kVertexColorOffset, kStride, 4);
  for (std::int32_t vertex = 0; vertex < kQuadVertexCount; ++vertex) {
    for (std::int32_t byte = 0; byte < kStride; ++byte) {
      SCOPED_TRACE(testing::Message() << "vertex " << vertex << " byte " << byte);
      const std::size_t at = static_cast<std::size_t>(vertex * kStride + byte);
      const bool copied = vertex >= 4 && byte >= kVertexColorOffset && byte < kVertexColorOffset + 4;
      const std::int32_t from = vertex == 4 ? 0 : 2;
      EXPECT_EQ(quad[at], copied ? before[static_cast<std::size_t>(from * kStride + byte)] : before[at]);
    }
  }
}

}  // namespace
}  // namespace lm3
