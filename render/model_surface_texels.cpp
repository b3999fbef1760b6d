/*
 * Turns a mesh into texel data from which a surface point can be picked at random. The layout must
 * be computed first: its triangle count bounds the index texels and its side sets where each
 * vertex lands. Index texels draw on the generator and the cumulative area table, while vertex
 * texels are a plain scaled copy of one attribute array.
 */
#include "render/model_surface_texels.h"

#include <algorithm>
#include <cstring>

#include "core/elementary_functions.h"
#include "core/float_conversion.h"
#include "core/scalar_math.h"
#include "sim/emission_shapes.h"

namespace lm3 {

bool GetModelSurfaceLayout(const ModelMeshDescription& mesh, ModelSurfaceLayout& layout) {
  const std::int32_t triangles = GetMeshTriangleCount(mesh);
  if (triangles <= 0 || mesh.Indices == nullptr || mesh.Positions == nullptr ||
      mesh.Normals == nullptr || mesh.CumulativeAreas == nullptr) {
    return false;
  }
  // The added 1 makes up for the truncated root, so side x side exceeds the index count: 30
  // indices give 5 + 1 = 6 and 36 texels, and 36 indices give 7 and 49.
  const std::int32_t side = FloatToInt(Sqrt(IntToFloat(mesh.IndexCount))) + 1;
  layout.VertexSide = side;
  layout.TriangleCount = triangles;
  layout.Params = Vector4(IntToFloat(side), IntToFloat(mesh.IndexCount) * (1.0f / 3.0f),
                          mesh.SurfaceArea, 1.0f / IntToFloat(side));
  return true;
}

void WriteModelIndexTexels(std::uint8_t* bits, std::int32_t pitch, std::int32_t rows,
                           std::int32_t texelsPerRow, const ModelMeshDescription& mesh,
                           const ModelSurfaceLayout& layout, XorShiftRandom& generator) {
  const float* areas = mesh.CumulativeAreas;
  const float* areasEnd = areas + layout.TriangleCount;
  for (std::int32_t y = 0; y < rows; ++y) {
    std::uint8_t* row = bits + y * pitch;
    for (std::int32_t x = 0; x < texelsPerRow; ++x) {
      const float r = RandomFloatBelow(generator, mesh.SurfaceArea);
      // Each entry is the area before its triangle: the triangle holding r
      // is the one before the first entry above it.
      const auto after = static_cast<std::int32_t>(std::upper_bound(areas, areasEnd, r) - areas);
      // With areas {0, 2, 2, 5} and r = 3 the first entry above r is number 3, so triangle 2 is
      // taken; triangle 1, with no area, is not picked for any r. The clamp keeps the index valid
      // when even the first entry lies above r.
      const std::int32_t triangle = ClampInt(after - 1, 0, layout.TriangleCount - 1);
      const std::uint16_t texel[4] = {mesh.Indices[3 * triangle], mesh.Indices[3 * triangle + 1],
                                      mesh.Indices[3 * triangle + 2], 0};
      std::memcpy(row + 8 * x, texel, sizeof texel);
    }
  }
}

void WriteModelVertexTexels(std::uint8_t* bits, std::int32_t pitch, std::int32_t rows,
                            std::int32_t texelsPerRow, const ModelSurfaceLayout& layout,
                            const void* attributes, std::int32_t stride,
                            std::int32_t vertexCount, const Vector3& scale) {
  for (std::int32_t y = 0; y < rows; ++y) {
    std::uint8_t* row = bits + y * pitch;
    for (std::int32_t x = 0; x < texelsPerRow; ++x) {
      // Rows advance by VertexSide, not by texelsPerRow, so the place of a vertex depends on the
      // layout alone: with a side of 7, vertex 16 is texel 2 of row 2.
      const std::int32_t k = y * layout.VertexSide + x;
      if (k >= vertexCount) continue;
      const float* a = GetMeshVertexAttribute(attributes, static_cast<std::uint32_t>(k), stride);
      const float texel[4] = {a[0] * scale.x, a[1] * scale.y, a[2] * scale.z, 1.0f};
      std::memcpy(row + 16 * x, texel, sizeof texel);
    }
  }
}

}  // namespace lm3
