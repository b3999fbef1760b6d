/*
 * Finds a crop type's grid of cells by table index and turns a cell number into that cell's
 * upper-left texture coordinates.
 */
#include "render/pattern_divisions.h"

namespace lm3 {

namespace {

constexpr PatternDivision kDivisions[] = {
    {1, 1, 1.0f, 1.0f},        // 1x1
    {2, 2, 0.5f, 1.0f},        // 2x1
    {4, 4, 0.25f, 1.0f},       // 4x1
    {4, 2, 0.5f, 0.5f},        // 2x2
    {16, 4, 0.25f, 0.25f},     // 4x4
    {64, 8, 0.125f, 0.125f},   // 8x8
};

}  // namespace

const PatternDivision& LookUpPatternDivision(TextureCropAnimationTypeConst type) {
  // Unsigned, so a negative value becomes a large index and also falls back to 1x1.
  const auto index = static_cast<std::uint32_t>(type);
  return index < sizeof(kDivisions) / sizeof(kDivisions[0]) ? kDivisions[index] : kDivisions[0];
}

void GetPatternCellOrigin(const PatternDivision& division, std::uint32_t cell, float& u, float& v) {
  // In the 4x4 division, cell 6 is column 2 of row 1, giving u 0.5 and v 0.25.
  u = static_cast<float>(cell % division.CellsPerRow) * division.CellWidth;
  v = static_cast<float>(cell / division.CellsPerRow) * division.CellHeight;
}

}  // namespace lm3
