// The blend, comparison and alpha-reference values the render-state cache
// writes for the effect data's modes, and the modes it refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/enumerations.h"
#include "render/render_state_presets.h"

namespace lm3 {
namespace {

TEST(RenderStatePresets, BlendFactorsOfEveryBlendType) {
  struct Case {
    BlendTypeConst mode;
    std::uint32_t source;
    std::uint32_t destination;
  };
  // D3DBLEND: 1 ZERO, 2 ONE, 4 INVSRCCOLOR, 5 SRCALPHA, 6 INVSRCALPHA, 10 INVDESTCOLOR.
  const Case cases[] = {
      {BlendTypeConst_Non, 2, 1},      {BlendTypeConst_Semitrans, 5, 6},
      {BlendTypeConst_SemiAdd, 5, 2},  {BlendTypeConst_SemiSub, 1, 6},
      {BlendTypeConst_Add, 2, 2},      {BlendTypeConst_Sub, 1, 4},
      {BlendTypeConst_Reverse, 10, 4},
  };
  for (const Case& c : cases) {
    const BlendPreset* preset = FindBlendPreset(static_cast<std::int32_t>(c.mode));
    ASSERT_NE(preset, nullptr) << ToText(c.mode);
    EXPECT_EQ(preset->SourceBlend, c.source) << ToText(c.mode);
    EXPECT_EQ(preset->DestinationBlend, c.destination) << ToText(c.mode);
  }
}

TEST(RenderStatePresets, ComparisonOfEveryDepthAndAlphaTestType) {
  // D3DCMPFUNC: 1 NEVER, 2 LESS, 3 EQUAL, 4 LESSEQUAL, 5 GREATER, 6 NOTEQUAL,
  // 7 GREATEREQUAL, 8 ALWAYS.
  const std::uint32_t expected[] = {2, 4, 5, 7, 3, 6, 1, 8};
  for (std::int32_t mode = 0; mode < 8; ++mode) {
    EXPECT_EQ(FindComparisonFunction(mode), expected[mode]) << mode;
  }
  EXPECT_EQ(FindComparisonFunction(DepthTestTypeConst_LessEqual), 4u);
  EXPECT_EQ(FindComparisonFunction(AlphaTestTypeConst_Always), 8u);
}

TEST(RenderStatePresets, ModesOutsideTheTablesHaveNoPreset) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  for (const std::int32_t mode : {-1, 7, 255, kMin, kMax}) {
    EXPECT_EQ(FindBlendPreset(mode), nullptr) << mode;
  }
  for (const std::int32_t mode : {-1, 8, 255, kMin, kMax}) {
    EXPECT_EQ(FindComparisonFunction(mode), 0u) << mode;
  }
}

TEST(RenderStatePresets, AlphaReferenceIsTruncatedTimes255) {
  struct Case {
    float reference;
    std::uint32_t expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {0.0f, 0},
      {0.5f, 127},
      {1.0f, 255},
      // 0.2f is a little above 0.2, and 51.0000007 truncates to 51.
      {0.2f, 51},
      // Just below 1: 254.99998 truncates to 254.
      {0.99999994f, 254},
      // Truncation goes toward zero, and the 32-bit pattern reaches the device.
      {-0.5f, static_cast<std::uint32_t>(-127)},
      {nan, 0x80000000u},
      {infinity, 0x80000000u},
      {-infinity, 0x80000000u},
      {1e10f, 0x80000000u},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AlphaReferenceOf(c.reference), c.expected) << c.reference;
  }
}

}  // namespace
}  // namespace lm3
