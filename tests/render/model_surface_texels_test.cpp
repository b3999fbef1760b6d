// The model-surface textures' texels, from hand-made meshes: which meshes
// can be a surface, the layout the programs read, which triangle each index
// texel names, and the vertex texels.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "render/model_surface_texels.h"

namespace lm3 {
namespace {

// Vertices of 24 bytes: position, then normal.
struct Vertex {
  float position[3];
  float normal[3];
};

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<std::uint16_t> indices;
  std::vector<float> before;  // per triangle, the area before it
  float area = 0.0f;

  ModelMeshDescription Description() const {
    ModelMeshDescription mesh{};
    mesh.IndexCount = static_cast<std::int32_t>(indices.size());
    mesh.Indices = indices.data();
    mesh.Positions = vertices.data();
    mesh.PositionStride = sizeof(Vertex);
    mesh.Normals = &vertices[0].normal;
    mesh.NormalStride = sizeof(Vertex);
    mesh.SurfaceArea = area;
    mesh.CumulativeAreas = before.empty() ? nullptr : before.data();
    return mesh;
  }
};

// Triangles of the given areas over vertices 3t, 3t + 1, 3t + 2, each
// vertex k at (k, 10 k, 100 k) with normal (-k, 0, 1).
Mesh MeshOfAreas(const std::vector<float>& areas) {
  Mesh mesh;
  for (float area : areas) {
    mesh.before.push_back(mesh.area);
    mesh.area += area;
    for (int corner = 0; corner < 3; ++corner) {
      const auto k = static_cast<float>(mesh.vertices.size());
      mesh.indices.push_back(static_cast<std::uint16_t>(mesh.vertices.size()));
      mesh.vertices.push_back({{k, 10 * k, 100 * k}, {-k, 0, 1}});
    }
  }
  return mesh;
}

struct IndexTexel {
  std::uint16_t i0, i1, i2, zero;
};

std::vector<IndexTexel> IndexTexels(const Mesh& mesh, std::int32_t side, std::uint32_t seed) {
  const ModelMeshDescription description = mesh.Description();
  ModelSurfaceLayout layout;
  EXPECT_TRUE(GetModelSurfaceLayout(description, layout));
  std::vector<IndexTexel> texels(side * side, IndexTexel{0xAAAA, 0xAAAA, 0xAAAA, 0xAAAA});
  XorShiftRandom random;
  CopyRandomState(random, InitRandomFromSeed(seed));
  WriteModelIndexTexels(reinterpret_cast<std::uint8_t*>(texels.data()), 8 * side, side, side,
                        description, layout, random);
  return texels;
}

TEST(ModelSurfaceTexelsTest, AMeshWithoutAWholeTriangleOrAreaTableIsNoSurface) {
  ModelSurfaceLayout layout;
  Mesh twoIndices = MeshOfAreas({1.0f});
  twoIndices.indices.resize(2);
  EXPECT_FALSE(GetModelSurfaceLayout(twoIndices.Description(), layout));
  Mesh none = MeshOfAreas({1.0f});
  none.indices.clear();
  EXPECT_FALSE(GetModelSurfaceLayout(none.Description(), layout));
  // A mesh drawn from memory carries no per-triangle table.
  Mesh noTable = MeshOfAreas({1.0f});
  noTable.before.clear();
  EXPECT_FALSE(GetModelSurfaceLayout(noTable.Description(), layout));
  EXPECT_TRUE(GetModelSurfaceLayout(MeshOfAreas({1.0f}).Description(), layout));
}

// 36 indices: seven vertices a row, twelve triangles, the area, 1/7; the
// third is the float third, not truncated.
TEST(ModelSurfaceTexelsTest, LayoutOfTheProgramsModelParameters) {
  const Mesh cube = MeshOfAreas(std::vector<float>(12, 2.0f));
  ModelSurfaceLayout layout;
  ASSERT_TRUE(GetModelSurfaceLayout(cube.Description(), layout));
  EXPECT_EQ(layout.VertexSide, 7);
  EXPECT_EQ(layout.TriangleCount, 12);
  EXPECT_EQ(layout.Params.x, 7.0f);
  EXPECT_EQ(layout.Params.y, 12.0f);
  EXPECT_EQ(layout.Params.z, 24.0f);
  EXPECT_EQ(layout.Params.w, 1.0f / 7.0f);

  Mesh five = MeshOfAreas({1.0f, 1.0f});
  five.indices.resize(5);
  ASSERT_TRUE(GetModelSurfaceLayout(five.Description(), layout));
  EXPECT_EQ(layout.VertexSide, 3);
  EXPECT_EQ(layout.TriangleCount, 1);
  EXPECT_EQ(layout.Params.y, 5.0f * (1.0f / 3.0f));
}

// Triangles of areas 1, 0 and 3: over 64 x 64 texels the first holds about
// a quarter, the empty one none, the last about three quarters, and every
// texel is one triangle's three indices and 0.
TEST(ModelSurfaceTexelsTest, IndexTexelsPickTrianglesByArea) {
  const Mesh mesh = MeshOfAreas({1.0f, 0.0f, 3.0f});
  const std::vector<IndexTexel> texels = IndexTexels(mesh, 64, 7);
  int counts[3] = {};
  for (const IndexTexel& t : texels) {
    ASSERT_EQ(t.i0 % 3, 0);
    ASSERT_LT(t.i0 / 3, 3);
    EXPECT_EQ(t.i1, t.i0 + 1);
    EXPECT_EQ(t.i2, t.i0 + 2);
    EXPECT_EQ(t.zero, 0);
    ++counts[t.i0 / 3];
  }
  EXPECT_NEAR(counts[0] / 4096.0, 0.25, 0.03);
  EXPECT_EQ(counts[1], 0);
  EXPECT_NEAR(counts[2] / 4096.0, 0.75, 0.03);
  // One draw per texel, in order: the same seed gives the same picks.
  const std::vector<IndexTexel> again = IndexTexels(mesh, 64, 7);
  EXPECT_EQ(std::memcmp(texels.data(), again.data(), texels.size() * sizeof(IndexTexel)), 0);
}

// Texels 0 to 35 of the 7 x 7 position texture hold the scaled vertices
// (the normal texture the normals as they are), the texels past the
// vertices stay as they were; the rows follow the pitch.
TEST(ModelSurfaceTexelsTest, VertexTexelsHoldTheVerticesSevenToARow) {
  const Mesh cube = MeshOfAreas(std::vector<float>(12, 1.0f));
  ModelSurfaceLayout layout;
  ASSERT_TRUE(GetModelSurfaceLayout(cube.Description(), layout));
  constexpr std::int32_t kRowTexels = 8;  // a pitch one texel wider than the row
  const float untouched[4] = {-9, -9, -9, -9};
  std::vector<float> positions(7 * kRowTexels * 4), normals(7 * kRowTexels * 4);
  for (std::size_t i = 0; i < positions.size(); i += 4) {
    std::memcpy(&positions[i], untouched, sizeof untouched);
    std::memcpy(&normals[i], untouched, sizeof untouched);
  }
  const ModelMeshDescription mesh = cube.Description();
  WriteModelVertexTexels(reinterpret_cast<std::uint8_t*>(positions.data()), kRowTexels * 16, 7, 7,
                         layout, mesh.Positions, mesh.PositionStride, 36, Vector3(2, 3, 4));
  WriteModelVertexTexels(reinterpret_cast<std::uint8_t*>(normals.data()), kRowTexels * 16, 7, 7,
                         layout, mesh.Normals, mesh.NormalStride, 36, Vector3(1, 1, 1));
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < kRowTexels; ++x) {
      const int k = y * 7 + x;
      const float* p = &positions[(y * kRowTexels + x) * 4];
      const float* n = &normals[(y * kRowTexels + x) * 4];
      SCOPED_TRACE(testing::Message() << "texel " << x << ", " << y);
      if (x < 7 && k < 36) {
        EXPECT_EQ(p[0], 2.0f * k);
        EXPECT_EQ(p[1], 30.0f * k);
        EXPECT_EQ(p[2], 400.0f * k);
        EXPECT_EQ(p[3], 1.0f);
        EXPECT_EQ(n[0], -1.0f * k);
        EXPECT_EQ(n[1], 0.0f);
        EXPECT_EQ(n[2], 1.0f);
        EXPECT_EQ(n[3], 1.0f);
      } else {
        EXPECT_EQ(std::memcmp(p, untouched, sizeof untouched), 0);
        EXPECT_EQ(std::memcmp(n, untouched, sizeof untouched), 0);
      }
    }
  }
}

}  // namespace
}  // namespace lm3
