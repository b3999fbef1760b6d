#ifndef LUMORA_RENDER_RENDER_STATE_PRESETS_H
#define LUMORA_RENDER_RENDER_STATE_PRESETS_H

// The Direct3D 9 values that the render-state cache writes for the effect
// data's blend, depth-test and alpha-test modes. The values are the plain
// numbers of D3DBLEND and D3DCMPFUNC, so this half of the renderer needs no
// platform header; the device half checks them against the real constants.
//
// Modes come from effect files, so a value outside its table is answered
// with "no preset" and the cache leaves the device alone.

#include <cstdint>

namespace lm3 {

// The SRCBLEND and DESTBLEND factors of a BlendTypeConst mode (blending
// itself is always on, Non included).
struct BlendPreset {
  std::uint32_t SourceBlend;
  std::uint32_t DestinationBlend;
};
const BlendPreset* FindBlendPreset(std::int32_t mode);

// The D3DCMPFUNC of a DepthTestTypeConst or AlphaTestTypeConst mode (the two
// share one order), or 0 for a mode outside 0 to 7.
std::uint32_t FindComparisonFunction(std::int32_t mode);

// The ALPHAREF of an alpha-test reference in [0, 1]: reference x 255 in
// double precision, truncated toward zero (0.5 gives 127). A reference whose
// product is NaN or outside the 32-bit range gives 0x80000000, the value the
// processor's truncation produces for it.
std::uint32_t AlphaReferenceOf(float reference);

}  // namespace lm3

#endif  // LUMORA_RENDER_RENDER_STATE_PRESETS_H
