#ifndef LUMORA_RENDER_PATTERN_DIVISIONS_H
#define LUMORA_RENDER_PATTERN_DIVISIONS_H

// How a texture layer's TextureCropAnimationType cuts the texture into
// cells: 1x1, 2x1, 4x1, 2x2, 4x4 or 8x8, numbered row by row from the upper
// left. Every cell count is a power of two, so a frame index selects its
// cell by masking.

#include <cstdint>

#include "core/enumerations.h"

namespace lm3 {

struct PatternDivision {
  std::uint32_t CellCount;
  std::uint32_t CellsPerRow;
  // In texture coordinates.
  float CellWidth;
  float CellHeight;
};

// The division of a crop type; a type outside the table shows the whole
// texture (1x1).
const PatternDivision& LookUpPatternDivision(TextureCropAnimationTypeConst type);

// The upper-left corner of cell `cell` (below the cell count):
// ((cell mod per row) x width, (cell div per row) x height).
void GetPatternCellOrigin(const PatternDivision& division, std::uint32_t cell, float& u, float& v);

}  // namespace lm3

#endif  // LUMORA_RENDER_PATTERN_DIVISIONS_H
