#ifndef LUMORA_RENDER_LAYER_UV_WRITERS_H
#define LUMORA_RENDER_LAYER_UV_WRITERS_H

// The texture-coordinate writers of a quad's texture layer, one per
// TextureAnimationType. Each shows a rectangle (u, v, w, h) of the texture
// on the quad: vertex 0 = (u, v), 1 = (u, v + h), 2 = (u + w, v + h),
// 3 = (u + w, v), so that the rectangle's upper left lands on corner 0 and
// its lower right on corner 3; vertices 4 and 5 copy vertices 0 and 2.
//
// The writers are templates over the primitive and its emitter record, so
// that the Quad and the Particle fills (whose primitives and records keep
// their layers alike) share them. A fill picks each layer's writer once per
// run with SelectLayerUvWriter and calls it for every quad with the field
// of vertex 0 at kVertexLayerUvOffsets[layer].

#include <cstdint>

#include "core/draw_info.h"
#include "core/emitter_common_record.h"
#include "core/quad_record.h"
#include "core/record_encodings.h"
#include "render/vertex_layout.h"

namespace lm3 {

struct UvRect {
  float U;
  float V;
  float Width;
  float Height;
};

constexpr UvRect kUnitUvRect = {0.0f, 0.0f, 1.0f, 1.0f};

// Writes the rectangle into vertices 0 to 3 of the quad and makes the
// copies.
void WriteLayerUvRect(std::uint8_t* field0, std::int32_t stride, const UvRect& rect);

// Crop: the cell of the frame index (masked by the cell count) of the
// division.
UvRect GetCropUvRect(TextureCropAnimationTypeConst division, std::uint32_t frame);
// Scroll: the scroll offset as origin; the size of the table's first entry,
// or the division's cell size when the table is empty.
UvRect GetScrollUvRect(TextureCropAnimationTypeConst division, const res::PatternTable* table,
                       float scrollU, float scrollV);
// Pattern: the table's entry of the frame index (the default entry
// {0, 0, 1, 1} for an index outside it); the whole texture when the table
// is empty.
UvRect GetPatternUvRect(const res::PatternTable* table, std::uint32_t frame);

template <typename Primitive, typename Record>
using LayerUvWriter = void (*)(std::uint8_t* field0, const Primitive& primitive,
                               const DrawInfo& info, const Record* resource, std::uint32_t layer,
                               std::int32_t stride);

// A layer that draws no texture: only the copies are made.
template <typename Primitive, typename Record>
void WriteNothingUv(std::uint8_t* field0, const Primitive& /*primitive*/,
                    const DrawInfo& /*info*/, const Record* /*resource*/,
                    std::uint32_t /*layer*/, std::int32_t stride) {
  CopyQuadVertexField(field0, stride, 2 * static_cast<std::int32_t>(sizeof(float)));
}

template <typename Primitive, typename Record>
void WriteCropUv(std::uint8_t* field0, const Primitive& primitive, const DrawInfo& /*info*/,
                 const Record* resource, std::uint32_t layer, std::int32_t stride) {
  WriteLayerUvRect(field0, stride,
                   GetCropUvRect(res::GetPatternDivision(resource, layer),
                                 primitive.TextureLayer[layer].Frame));
}

template <typename Primitive, typename Record>
void WriteScrollUv(std::uint8_t* field0, const Primitive& primitive, const DrawInfo& /*info*/,
                   const Record* resource, std::uint32_t layer, std::int32_t stride) {
  const auto& state = primitive.TextureLayer[layer];
  WriteLayerUvRect(field0, stride,
                   GetScrollUvRect(res::GetPatternDivision(resource, layer),
                                   res::GetPatternTable(resource, layer), state.ScrollU,
                                   state.ScrollV));
}

template <typename Primitive, typename Record>
void WritePatternUv(std::uint8_t* field0, const Primitive& primitive, const DrawInfo& /*info*/,
                    const Record* resource, std::uint32_t layer, std::int32_t stride) {
  WriteLayerUvRect(field0, stride,
                   GetPatternUvRect(res::GetPatternTable(resource, layer),
                                    primitive.TextureLayer[layer].Frame));
}

// The whole texture.
template <typename Primitive, typename Record>
void WriteTransformUv(std::uint8_t* field0, const Primitive& /*primitive*/,
                      const DrawInfo& /*info*/, const Record* /*resource*/,
                      std::uint32_t /*layer*/, std::int32_t stride) {
  WriteLayerUvRect(field0, stride, kUnitUvRect);
}

// The writer of an animation type. A type the runtime does not know shows
// the whole texture, so that the layer never shows what the vertex memory
// held before.
template <typename Primitive, typename Record>
LayerUvWriter<Primitive, Record> SelectLayerUvWriter(TextureAnimationTypeConst type) {
  switch (type) {
    case TextureAnimationTypeConst_Nothing:
      return &WriteNothingUv<Primitive, Record>;
    case TextureAnimationTypeConst_Crop:
      return &WriteCropUv<Primitive, Record>;
    case TextureAnimationTypeConst_Scroll:
      return &WriteScrollUv<Primitive, Record>;
    case TextureAnimationTypeConst_Pattern:
      return &WritePatternUv<Primitive, Record>;
    case TextureAnimationTypeConst_Transform:
    default:
      return &WriteTransformUv<Primitive, Record>;
  }
}

inline TextureAnimationTypeConst GetQuadLayerAnimationType(const res::Quad* resource,
                                                           std::uint32_t layer) {
  return res::GetAnimationType(resource, layer);
}

}  // namespace lm3

#endif  // LUMORA_RENDER_LAYER_UV_WRITERS_H
