#ifndef LUMORA_RENDER_QUAD_COLORS_H
#define LUMORA_RENDER_QUAD_COLORS_H

// The vertex colours of a quad: each corner's own colour blended with the
// colour of the run's parent instance (render/parent_color_blend.h), stored
// as the D3DCOLOR bytes of the corner's vertex.

#include <cstdint>

#include "core/quad_record.h"
#include "core/vector.h"
#include "render/fill_context.h"
#include "render/parent_color_blend.h"
#include "render/vertex_layout.h"
#include "sim/primitive_records.h"

namespace lm3 {

template <bool Premultiplied>
std::uint32_t BlendCornerColor(const Vector4& own, const ParentColorBlend& blend) {
  return PackColor(BlendWithParentColor<Premultiplied>(own, blend));
}

// The colours of vertices 0 to 3 (corners 0, 2, 3, 1) and of their copies
// 4 and 5, given the colour field of vertex 0.
template <bool Premultiplied>
void WriteQuadColor(std::uint8_t* field0, const prim::quad::Primitive& primitive,
                    const ParentColorBlend& blend, std::int32_t stride) {
  std::uint32_t colors[4];
  for (std::int32_t n = 0; n < 4; ++n) {
    colors[n] = BlendCornerColor<Premultiplied>(primitive.CornerColor[kQuadVertexCorners[n]], blend);
  }
  StoreQuadVertexValues(field0, stride, colors, StoreColorWord);
}

using QuadColorWriter = void (*)(std::uint8_t* field0, const prim::quad::Primitive& primitive,
                                 const ParentColorBlend& blend, std::int32_t stride);

inline QuadColorWriter SelectQuadColorWriter(FillSet set, const res::Quad* resource) {
  return UsesPremultipliedColor(set, resource) ? &WriteQuadColor<true> : &WriteQuadColor<false>;
}

}  // namespace lm3

#endif  // LUMORA_RENDER_QUAD_COLORS_H
