// The MassParticle lookups by life ratio: the alpha texels and the texture
// cell texels, written once when the emitter's resources are made.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "render/mass_particle_lookups.h"
#include "tests/support/mass_particle_record_writer.h"

namespace lm3 {
namespace {

using Writer = test::MassParticleRecordWriter;

std::vector<std::uint8_t> AlphaTexels(Writer& writer) {
  std::vector<std::uint8_t> texels(kMassParticleLookupTexels, 0xAA);
  WriteAlphaLookupTexels(writer.Build(), texels.data());
  return texels;
}

TEST(MassParticleLookupsTest, AlphaIsTheValueOrTheCurveOverTheLife) {
  Writer constant;
  constant.U32("AlphaType", BlendAlphaTypeConst_Constant).F32("Alpha", 0.5f);
  EXPECT_EQ(AlphaTexels(constant), std::vector<std::uint8_t>(256, 127));

  // 0 to 1 over the life: texel i shows i / 256 of it, whatever the row's
  // pitch.
  Writer rising;
  rising.U32("AlphaType", BlendAlphaTypeConst_Curve)
      .FloatCurve("AlphaCurve", {{1, 0, 0, 0.0f, 0.0f}, {1, 0, 0, 1.0f, 1.0f}});
  const std::vector<std::uint8_t> ramp = AlphaTexels(rising);
  EXPECT_EQ(ramp[0], 0);
  EXPECT_EQ(ramp[64], 63);    // 0.25 x 255 = 63.75
  EXPECT_EQ(ramp[128], 127);  // 0.5 x 255 = 127.5
  EXPECT_EQ(ramp[255], 254);  // 255/256 x 255 = 254.0039

  // Values beyond [0, 1] are held in it.
  Writer beyond;
  beyond.U32("AlphaType", BlendAlphaTypeConst_Curve)
      .FloatCurve("AlphaCurve", {{1, 0, 0, 1.2f, 0.0f}, {1, 0, 0, -0.5f, 1.0f}});
  const std::vector<std::uint8_t> held = AlphaTexels(beyond);
  EXPECT_EQ(held[0], 255);
  EXPECT_EQ(held[255], 0);

  Writer unknown;
  unknown.U32("AlphaType", 2).F32("Alpha", 0.5f);
  EXPECT_EQ(AlphaTexels(unknown), std::vector<std::uint8_t>(256, 0xAA));
}

// A texel's cell as (u, v, width, height) in 255ths, read back from the
// bytes blue = width, green = v, red = u, alpha = height.
using Cell = std::array<int, 4>;

std::vector<Cell> PatternCells(Writer& writer, std::size_t count) {
  std::vector<std::uint8_t> texels(4 * kMassParticleLookupTexels, 0xAA);
  WritePatternLookupTexels(writer.Build(), texels.data());
  std::vector<Cell> cells;
  for (std::size_t k = 0; k < count; ++k) {
    const std::uint8_t* t = &texels[4 * k];
    cells.push_back({t[2], t[1], t[0], t[3]});
  }
  return cells;
}

TEST(MassParticleLookupsTest, CropCellsFollowTheFrameLength) {
  // Cells of the 2 x 2 division: 0.5 x 255 is 127.
  const Cell c0{0, 0, 127, 127}, c1{127, 0, 127, 127}, c2{0, 127, 127, 127},
      c3{127, 127, 127, 127};
  Writer two;
  two.U32("AnimationType", TextureAnimationTypeConst_Crop)
      .U32("FrameLength", 2)
      .U32("PatternDivision", TextureCropAnimationTypeConst_2x2);
  EXPECT_EQ(PatternCells(two, 8), (std::vector<Cell>{c0, c1, c1, c2, c2, c3, c3, c0}));

  // A frame length of 0 steps every frame, as 1 does.
  Writer one;
  one.U32("AnimationType", TextureAnimationTypeConst_Crop)
      .U32("FrameLength", 1)
      .U32("PatternDivision", TextureCropAnimationTypeConst_2x2);
  EXPECT_EQ(PatternCells(one, 5), (std::vector<Cell>{c1, c2, c3, c0, c1}));
  Writer zero;
  zero.U32("AnimationType", TextureAnimationTypeConst_Crop)
      .U32("FrameLength", 0)
      .U32("PatternDivision", TextureCropAnimationTypeConst_2x2);
  EXPECT_EQ(PatternCells(zero, 256), PatternCells(one, 256));
}

TEST(MassParticleLookupsTest, PatternEntriesLastTheirDurations) {
  const Cell first{0, 0, 63, 255}, second{63, 127, 63, 127};
  const std::vector<tools::PatternFrameData> table = {{1, {0.0f, 0.0f, 0.25f, 1.0f}},
                                                      {2, {0.25f, 0.5f, 0.25f, 0.5f}}};
  Writer held;
  held.U32("AnimationType", TextureAnimationTypeConst_Pattern).U32("FrameLength", 1);
  held.Pattern(false, table);
  // The first frame already uses up entry 0; the last entry stays.
  EXPECT_EQ(PatternCells(held, 256), std::vector<Cell>(256, second));

  Writer looped;
  looped.U32("AnimationType", TextureAnimationTypeConst_Pattern).U32("FrameLength", 1);
  looped.Pattern(true, table);
  EXPECT_EQ(PatternCells(looped, 7),
            (std::vector<Cell>{second, second, first, second, second, first, second}));

  // Durations of 0 (or a frame length of 0) would never end a frame: each
  // lasts one.
  Writer zero;
  zero.U32("AnimationType", TextureAnimationTypeConst_Pattern).U32("FrameLength", 3);
  zero.Pattern(true, {{0, {0.0f, 0.0f, 0.25f, 1.0f}}, {0, {0.25f, 0.5f, 0.25f, 0.5f}}});
  EXPECT_EQ(PatternCells(zero, 4), (std::vector<Cell>{second, first, second, first}));
  Writer noLength;
  noLength.U32("AnimationType", TextureAnimationTypeConst_Pattern).U32("FrameLength", 0);
  noLength.Pattern(true, table);
  EXPECT_EQ(PatternCells(noLength, 4), (std::vector<Cell>{second, first, second, first}));
}

TEST(MassParticleLookupsTest, OtherAnimationsShowTheWholeTextureOrWriteNothing) {
  Writer nothing;
  nothing.U32("AnimationType", TextureAnimationTypeConst_Nothing);
  EXPECT_EQ(PatternCells(nothing, 256), std::vector<Cell>(256, Cell{0, 0, 255, 255}));
  for (std::uint32_t type : {TextureAnimationTypeConst_Scroll, TextureAnimationTypeConst_Transform,
                             static_cast<TextureAnimationTypeConst>(9)}) {
    Writer other;
    other.U32("AnimationType", type);
    EXPECT_EQ(PatternCells(other, 256), std::vector<Cell>(256, Cell{0xAA, 0xAA, 0xAA, 0xAA}))
        << type;
  }
}

}  // namespace
}  // namespace lm3
