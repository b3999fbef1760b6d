// The names under which the presentation shaders are stored as resources,
// by their slot in the adaptor's shader tables.
#pragma once

namespace lm3 {

enum class ShaderKind { Vertex, Pixel };

constexpr int kVertexShaderSlots = 2;
constexpr int kPixelShaderSlots = 14;

// Pixel-shader slot = colour scale (0 normal, 1 doubled) x 6 + colour
// operation (0 none, 1 invert colour, 2 multiply colour by alpha).
constexpr int kColourOpNone = 0;
constexpr int kColourOpInvert = 1;
constexpr int kColourOpMultiplyAlpha = 2;
constexpr int PixelShaderSlot(int colourScale, int colourOp) { return colourScale * 6 + colourOp; }

// The resource name of a slot, or null for a slot that has no program.
const char* PresentationShaderName(ShaderKind kind, int slot);

}  // namespace lm3
