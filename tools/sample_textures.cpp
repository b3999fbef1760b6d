/*
 * Paints four square textures from formulas: Draw calls a shading function at each texel centre,
 * row by row, and hands the packed colours to the DDS writer. Three of the shaders return Grey and
 * the checkerboard returns Texel directly.
 */
#include "tools/sample_textures.h"

#include <algorithm>
#include <cmath>

#include "tools/dds_file_writer.h"

namespace lm3::tools {

namespace {

constexpr std::uint32_t kSide = 64;

std::uint32_t Texel(double alpha, std::uint32_t rgb) {
  // Adding 0.5 before the cast rounds to nearest: 0.25 gives 63.75 and becomes 64, so Grey(0.25)
  // is 0x40404040.
  const auto a = static_cast<std::uint32_t>(std::clamp(alpha, 0.0, 1.0) * 255.0 + 0.5);
  return a << 24 | (rgb & 0xFFFFFFu);
}

// White of coverage c, its colour premultiplied by it as well, so that it
// looks the same under the additive blends, which ignore alpha.
std::uint32_t Grey(double c) {
  const auto g = static_cast<std::uint32_t>(std::clamp(c, 0.0, 1.0) * 255.0 + 0.5);
  return Texel(c, g << 16 | g << 8 | g);
}

// Texel centres, from -1 to 1 across the texture.
template <typename Shade>
std::vector<std::uint8_t> Draw(Shade shade) {
  std::vector<std::uint32_t> texels;
  for (std::uint32_t y = 0; y < kSide; ++y) {
    for (std::uint32_t x = 0; x < kSide; ++x) {
      // The half-texel shift keeps u within -0.984375 to 0.984375, so no sample falls exactly on
      // an edge or on 0.
      const double u = (x + 0.5) / kSide * 2.0 - 1.0;
      const double v = (y + 0.5) / kSide * 2.0 - 1.0;
      texels.push_back(shade(u, v));
    }
  }
  return WriteDdsFile(kSide, kSide, texels);
}

}  // namespace

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> WriteSampleTextures() {
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> textures;
  textures.emplace_back("glow.dds", Draw([](double u, double v) {
                          const double r = std::sqrt(u * u + v * v);
                          // The clamp must come before the squaring: in the corners r exceeds 1,
                          // and a negative difference would square to a positive glow.
                          const double a = std::clamp(1.0 - r, 0.0, 1.0);
                          return Grey(a * a);
                        }));
  textures.emplace_back("band.dds", Draw([](double u, double) {
                          const double a = std::clamp(1.0 - std::abs(u), 0.0, 1.0);
                          return Grey(a * a);
                        }));
  textures.emplace_back("tiles.dds", Draw([](double u, double v) {
                          // Each axis splits into cells 0 to 7, eight texels wide; an even sum of
                          // the two cell numbers picks the first colour.
                          const bool even = (static_cast<int>((u + 1.0) * 4.0) +
                                             static_cast<int>((v + 1.0) * 4.0)) % 2 == 0;
                          return Texel(1.0, even ? 0xF0A030 : 0x2080C0);
                        }));
  textures.emplace_back("spark.dds", Draw([](double u, double v) {
                          const double r = std::sqrt(u * u + v * v);
                          const double rays =
                              std::max({1.0 - std::abs(u) * 8.0, 1.0 - std::abs(v) * 8.0, 0.0});
                          // The core fades out at r = 1/3. At u = 0.5, v = 0 it is negative, and
                          // the ray gives 1 * 0.5 = 0.5.
                          return Grey(std::max(1.0 - r * 3.0, rays * std::max(1.0 - r, 0.0)));
                        }));
  return textures;
}

}  // namespace lm3::tools
