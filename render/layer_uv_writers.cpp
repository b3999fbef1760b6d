/*
 * Turns a layer's animation state into a texture rectangle and stores its corners in a quad's
 * vertices. The Get functions only compute rectangles, from a pattern division or the record's
 * table; WriteLayerUvRect alone touches vertex memory.
 */
#include "render/layer_uv_writers.h"

#include "core/texture_pattern_entry.h"
#include "render/pattern_divisions.h"

namespace lm3 {

void WriteLayerUvRect(std::uint8_t* field0, std::int32_t stride, const UvRect& rect) {
  const float right = rect.U + rect.Width;
  const float bottom = rect.V + rect.Height;
  const float corners[4][2] = {{rect.U, rect.V}, {rect.U, bottom}, {right, bottom}, {right, rect.V}};
  for (std::int32_t vertex = 0; vertex < 4; ++vertex) {
    StoreFloats(VertexField(field0, stride, vertex), corners[vertex], 2);
  }
  // Must follow the loop, since the copies take the 8 bytes just stored in vertices 0 and 2.
  CopyQuadVertexField(field0, stride, 2 * static_cast<std::int32_t>(sizeof(float)));
}

UvRect GetCropUvRect(TextureCropAnimationTypeConst division, std::uint32_t frame) {
  const PatternDivision& cells = LookUpPatternDivision(division);
  UvRect rect{0.0f, 0.0f, cells.CellWidth, cells.CellHeight};
  // The mask wraps the index when the cell count is a power of two: with 16 cells, frame 18 gives
  // 15 & 18 = 2.
  GetPatternCellOrigin(cells, (cells.CellCount - 1) & frame, rect.U, rect.V);
  return rect;
}

UvRect GetScrollUvRect(TextureCropAnimationTypeConst division, const res::PatternTable* table,
                       float scrollU, float scrollV) {
  if (res::GetPatternFrameCount(table) < 1) {
    const PatternDivision& cells = LookUpPatternDivision(division);
    return UvRect{scrollU, scrollV, cells.CellWidth, cells.CellHeight};
  }
  const TexturePatternEntry& first = GetTexturePatternEntry(table, 0);
  // The entry's own u and v are ignored; the scroll offset replaces them.
  return UvRect{scrollU, scrollV, first.width, first.height};
}

UvRect GetPatternUvRect(const res::PatternTable* table, std::uint32_t frame) {
  if (res::GetPatternFrameCount(table) < 1) {
    return kUnitUvRect;
  }
  const TexturePatternEntry& entry = GetTexturePatternEntry(table, static_cast<std::int32_t>(frame));
  return UvRect{entry.u, entry.v, entry.width, entry.height};
}

}  // namespace lm3
