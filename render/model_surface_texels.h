#ifndef LUMORA_RENDER_MODEL_SURFACE_TEXELS_H
#define LUMORA_RENDER_MODEL_SURFACE_TEXELS_H

// The textures through which the graphics card samples a model's surface
// for MassParticle emission and goals: an index texture whose every texel
// names a triangle, picked in proportion to its area, and a position and a
// normal texture that hold the mesh's vertices n to a row. The programs
// pick the triangle of their texel, read its three vertices and blend them.

#include <cstdint>

#include "core/render_services.h"
#include "core/vector.h"
#include "core/xorshift_random.h"

namespace lm3 {

struct ModelSurfaceLayout {
  // n: vertices per row (and rows) of the position and normal textures.
  std::int32_t VertexSide = 0;
  // Triangles that the index texture picks from.
  std::int32_t TriangleCount = 0;
  // What the programs read as the model parameters: (n, index count x the
  // float third, not truncated, surface area, 1 / n).
  Vector4 Params;
};

// False when the mesh cannot be an emission surface: it has no whole
// triangle (fewer than three indices) or no per-triangle area table to pick
// one by.
bool GetModelSurfaceLayout(const ModelMeshDescription& mesh, ModelSurfaceLayout& layout);

// `rows` rows of `texelsPerRow` four-channel 16-bit texels, `pitch` bytes
// apart: each the three vertex indices of one triangle and 0, the triangle
// the first cumulative area above a draw in [0, surface area) ends, so each
// is picked in proportion to its area. One draw per texel, row by row.
void WriteModelIndexTexels(std::uint8_t* bits, std::int32_t pitch, std::int32_t rows,
                           std::int32_t texelsPerRow, const ModelMeshDescription& mesh,
                           const ModelSurfaceLayout& layout, XorShiftRandom& generator);

// `rows` rows of `texelsPerRow` four-float texels, `pitch` bytes apart:
// texel x of row y holds vertex k = y x VertexSide + x of the attribute
// array as (x, y, z) times scale, 1, for k below `vertexCount`; the other
// texels stay as they are.
void WriteModelVertexTexels(std::uint8_t* bits, std::int32_t pitch, std::int32_t rows,
                            std::int32_t texelsPerRow, const ModelSurfaceLayout& layout,
                            const void* attributes, std::int32_t stride,
                            std::int32_t vertexCount, const Vector3& scale);

}  // namespace lm3

#endif  // LUMORA_RENDER_MODEL_SURFACE_TEXELS_H
