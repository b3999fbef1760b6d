// The texture coordinates each animation type writes into a quad's six
// vertices, read back byte for byte from vertex memory.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "core/draw_info.h"
#include "core/quad_record.h"
#include "render/layer_uv_writers.h"
#include "render/pattern_divisions.h"
#include "sim/primitive_records.h"
#include "tests/sim/emitter_record_file.h"

namespace lm3 {
namespace {

using Quad = prim::quad::Primitive;
using UvList = std::vector<std::pair<float, float>>;

constexpr std::uint8_t kUntouched = 0xCD;

// Six vertices of vertex memory as the buffer held them before.
struct QuadVertices {
  explicit QuadVertices(std::int32_t stride)
      : Stride(stride), Bytes(static_cast<std::size_t>(kQuadVertexCount * stride), kUntouched) {}

  std::uint8_t* Field(std::int32_t offset) { return Bytes.data() + offset; }
  UvList ReadUv(std::int32_t offset) const {
    UvList uv;
    for (std::int32_t vertex = 0; vertex < kQuadVertexCount; ++vertex) {
      float pair[2];
      std::memcpy(pair, Bytes.data() + vertex * Stride + offset, sizeof(pair));
      uv.emplace_back(pair[0], pair[1]);
    }
    return uv;
  }
  // Whether every byte outside the field of every vertex still holds what
  // the buffer held.
  bool OnlyFieldWritten(std::int32_t offset, std::int32_t size) const {
    for (std::size_t i = 0; i < Bytes.size(); ++i) {
      const auto inVertex = static_cast<std::int32_t>(i % static_cast<std::size_t>(Stride));
      if ((inVertex < offset || inVertex >= offset + size) && Bytes[i] != kUntouched) {
        return false;
      }
    }
    return true;
  }

  std::int32_t Stride;
  std::vector<std::uint8_t> Bytes;
};

// The rectangle (u, v, w, h) as the writers lay it on the six vertices.
UvList Shown(float u, float v, float w, float h) {
  return {{u, v}, {u, v + h}, {u + w, v + h}, {u + w, v}, {u, v}, {u + w, v + h}};
}

class LayerUvWritersTest : public ::testing::Test {
 protected:
  LayerUvWritersTest() : record_(NodeTypeConst_EmitterQuad) {}

  // Writes layer `layer` of the quad with the writer of its animation type
  // into 32-byte vertices and returns what the layer's field holds.
  UvList Write(std::uint32_t layer, const res::Quad* resource) {
    const auto writer = SelectLayerUvWriter<Quad, res::Quad>(GetQuadLayerAnimationType(resource, layer));
    writer(vertices_.Field(kVertexLayerUvOffsets[layer]), quad_, info_, resource, layer,
           vertices_.Stride);
    EXPECT_TRUE(vertices_.OnlyFieldWritten(kVertexLayerUvOffsets[layer], 8));
    return vertices_.ReadUv(kVertexLayerUvOffsets[layer]);
  }

  test::EmitterRecordFile record_;
  Quad quad_{};
  DrawInfo info_;
  QuadVertices vertices_{32};
};

TEST_F(LayerUvWritersTest, CropShowsTheFramesCellOfTheDivision) {
  struct Case {
    std::uint32_t division;
    std::uint32_t frame;
    UvList uv;
  };
  const Case cases[] = {
      // Frame 6 of four cells is cell 2, the lower left.
      {TextureCropAnimationTypeConst_2x2, 6, Shown(0.0f, 0.5f, 0.5f, 0.5f)},
      // Frame 65 of 64 cells is cell 1.
      {TextureCropAnimationTypeConst_8x8, 65, Shown(0.125f, 0.0f, 0.125f, 0.125f)},
      {TextureCropAnimationTypeConst_4x4, 7, Shown(0.75f, 0.25f, 0.25f, 0.25f)},
      {TextureCropAnimationTypeConst_4x1, 3, Shown(0.75f, 0.0f, 0.25f, 1.0f)},
      {TextureCropAnimationTypeConst_2x1, 1, Shown(0.5f, 0.0f, 0.5f, 1.0f)},
      {TextureCropAnimationTypeConst_1x1, 9, Shown(0.0f, 0.0f, 1.0f, 1.0f)},
      // A division outside the table shows the whole texture.
      {6, 5, Shown(0.0f, 0.0f, 1.0f, 1.0f)},
      {0xFFFFFFFFu, 5, Shown(0.0f, 0.0f, 1.0f, 1.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "division " << c.division << " frame " << c.frame);
    test::EmitterRecordFile file(NodeTypeConst_EmitterQuad);
    file.U32("Layer1AnimationType", TextureAnimationTypeConst_Crop)
        .U32("Layer1PatternDivision", c.division);
    quad_.TextureLayer[1].Frame = c.frame;
    EXPECT_EQ(Write(1, file.Load<res::Quad>()), c.uv);
  }
}

TEST_F(LayerUvWritersTest, ScrollMovesTheOriginAndKeepsTheSize) {
  quad_.TextureLayer[0].ScrollU = 0.25f;
  quad_.TextureLayer[0].ScrollV = 0.0f;
  record_.U32("Layer0AnimationType", TextureAnimationTypeConst_Scroll)
      .U32("Layer0PatternDivision", TextureCropAnimationTypeConst_4x1);
  test::EmitterRecordFile withTable(NodeTypeConst_EmitterQuad);
  withTable.U32("Layer0AnimationType", TextureAnimationTypeConst_Scroll)
      .U32("Layer0PatternDivision", TextureCropAnimationTypeConst_4x1)
      .Pattern("Layer0PatternTable", true, {{3, {0.5f, 0.5f, 0.75f, 0.125f}}, {1, {0, 0, 1, 1}}});

  // Without a table the division's cell size.
  EXPECT_EQ(Write(0, record_.Load<res::Quad>()), Shown(0.25f, 0.0f, 0.25f, 1.0f));
  // With one, the size of its first entry, not its origin.
  EXPECT_EQ(Write(0, withTable.Load<res::Quad>()), Shown(0.25f, 0.0f, 0.75f, 0.125f));
}

TEST_F(LayerUvWritersTest, PatternShowsTheFramesEntry) {
  record_.U32("Layer0AnimationType", TextureAnimationTypeConst_Pattern)
      .Pattern("Layer0PatternTable", false,
               {{2, {0.0f, 0.0f, 0.5f, 0.5f}}, {2, {0.5f, 0.25f, 0.25f, 0.75f}}});
  const res::Quad* resource = record_.Load<res::Quad>();
  quad_.TextureLayer[0].Frame = 1;
  EXPECT_EQ(Write(0, resource), Shown(0.5f, 0.25f, 0.25f, 0.75f));
  // A frame beyond the table shows the default entry: the whole texture.
  quad_.TextureLayer[0].Frame = 2;
  EXPECT_EQ(Write(0, resource), Shown(0.0f, 0.0f, 1.0f, 1.0f));
}

// The layers that show no animation of their own: the whole texture, where
// the vertex memory would otherwise keep whatever an earlier frame left.
TEST_F(LayerUvWritersTest, TransformEmptyPatternAndUnknownTypesShowTheWholeTexture) {
  const std::uint32_t types[] = {TextureAnimationTypeConst_Transform,
                                 TextureAnimationTypeConst_Pattern, 5, 0xFFFFFFFFu};
  for (const std::uint32_t type : types) {
    SCOPED_TRACE(type);
    test::EmitterRecordFile file(NodeTypeConst_EmitterQuad);
    file.U32("Layer0AnimationType", type).U32("Layer0PatternDivision", TextureCropAnimationTypeConst_2x2);
    quad_.TextureLayer[0].Frame = 3;
    QuadVertices fresh(32);
    vertices_ = fresh;
    EXPECT_EQ(Write(0, file.Load<res::Quad>()), Shown(0.0f, 0.0f, 1.0f, 1.0f));
  }
}

// Nothing writes no coordinates of its own; the copies still close the
// quad, so vertices 4 and 5 repeat whatever vertices 0 and 2 held.
TEST_F(LayerUvWritersTest, NothingOnlyMakesTheCopies) {
  record_.U32("Layer0AnimationType", TextureAnimationTypeConst_Nothing);
  const float held[4][2] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
  for (std::int32_t vertex = 0; vertex < 4; ++vertex) {
    std::memcpy(vertices_.Field(vertex * 32 + 16), held[vertex], 8);
  }
  EXPECT_EQ(Write(0, record_.Load<res::Quad>()), (UvList{{1, 2}, {3, 4}, {5, 6}, {7, 8}, {1, 2}, {5, 6}}));
}

TEST(LookUpPatternDivision, CellsAndOriginsRowByRow) {
  const PatternDivision& d = LookUpPatternDivision(TextureCropAnimationTypeConst_4x4);
  EXPECT_EQ(d.CellCount, 16u);
  EXPECT_EQ(d.CellsPerRow, 4u);
  float u = 0.0f;
  float v = 0.0f;
  GetPatternCellOrigin(d, 14, u, v);
  EXPECT_EQ(u, 0.5f);
  EXPECT_EQ(v, 0.75f);
  EXPECT_EQ(&LookUpPatternDivision(static_cast<TextureCropAnimationTypeConst>(6)),
            &LookUpPatternDivision(TextureCropAnimationTypeConst_1x1));
}

}  // namespace
}  // namespace lm3
