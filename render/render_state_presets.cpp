#include "render/render_state_presets.h"

#include <cstddef>

namespace lm3 {

namespace {

// D3DBLEND values.
constexpr std::uint32_t kBlendZero = 1;
constexpr std::uint32_t kBlendOne = 2;
constexpr std::uint32_t kBlendInvSrcColor = 4;
constexpr std::uint32_t kBlendSrcAlpha = 5;
constexpr std::uint32_t kBlendInvSrcAlpha = 6;
constexpr std::uint32_t kBlendInvDestColor = 10;

// Indexed by BlendTypeConst.
constexpr BlendPreset kBlendPresets[] = {
    {kBlendOne, kBlendZero},                  // Non
    {kBlendSrcAlpha, kBlendInvSrcAlpha},      // Semitrans
    {kBlendSrcAlpha, kBlendOne},              // SemiAdd
    {kBlendZero, kBlendInvSrcAlpha},          // SemiSub
    {kBlendOne, kBlendOne},                   // Add
    {kBlendZero, kBlendInvSrcColor},          // Sub
    {kBlendInvDestColor, kBlendInvSrcColor},  // Reverse
};

// D3DCMPFUNC values indexed by DepthTestTypeConst / AlphaTestTypeConst:
// Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual, Never, Always.
constexpr std::uint32_t kComparisonFunctions[] = {2, 4, 5, 7, 3, 6, 1, 8};

template <typename T, std::size_t N>
constexpr bool InTable(std::int32_t mode, const T (&)[N]) {
  return mode >= 0 && static_cast<std::size_t>(mode) < N;
}

}  // namespace

const BlendPreset* FindBlendPreset(std::int32_t mode) {
  return InTable(mode, kBlendPresets) ? &kBlendPresets[mode] : nullptr;
}

std::uint32_t FindComparisonFunction(std::int32_t mode) {
  return InTable(mode, kComparisonFunctions) ? kComparisonFunctions[mode] : 0;
}

std::uint32_t AlphaReferenceOf(float reference) {
  const double scaled = static_cast<double>(reference) * 255.0;
  // Converting NaN or an out-of-range double to an integer is undefined in
  // C++; the bounds are those of a truncation that fits in 32 bits.
  if (!(scaled > -2147483649.0 && scaled < 2147483648.0)) return 0x80000000u;
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(scaled));
}

}  // namespace lm3
