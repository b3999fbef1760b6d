/*
 * Builds an uncompressed 32-bit DDS image in memory: a 128-byte header, then the texels in the
 * order given. A mismatched texel count throws before anything is written.
 */
#include "tools/dds_file_writer.h"

#include <stdexcept>

namespace lm3::tools {

namespace {

// The header's flag words, from the DDS format's definition.
constexpr std::uint32_t kHeaderSize = 124;
constexpr std::uint32_t kCaps = 0x1, kHeight = 0x2, kWidth = 0x4, kPitch = 0x8,
                        kPixelFormat = 0x1000;
constexpr std::uint32_t kPixelFormatSize = 32;
constexpr std::uint32_t kAlphaPixels = 0x1, kRgb = 0x40;
constexpr std::uint32_t kTextureCaps = 0x1000;

void PutU32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  // Lowest byte first, whatever the host's byte order: 124 becomes 7C 00 00 00.
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

std::vector<std::uint8_t> WriteDdsFile(std::uint32_t width, std::uint32_t height,
                                       const std::vector<std::uint32_t>& texels) {
  // Widening before multiplying keeps the product from wrapping at 32 bits where size_t is 64
  // bits.
  if (texels.size() != std::size_t{width} * height) {
    throw std::invalid_argument("texel count is not width x height");
  }
  std::vector<std::uint8_t> bytes = {'D', 'D', 'S', ' '};
  PutU32(bytes, kHeaderSize);
  PutU32(bytes, kCaps | kHeight | kWidth | kPitch | kPixelFormat);
  PutU32(bytes, height);
  PutU32(bytes, width);
  PutU32(bytes, width * 4);  // pitch
  PutU32(bytes, 0);          // depth
  PutU32(bytes, 0);          // mip levels
  // These words hold the later fields at their offsets; changing the count would shift the pixel
  // format.
  for (int reserved = 0; reserved < 11; ++reserved) PutU32(bytes, 0);
  PutU32(bytes, kPixelFormatSize);
  PutU32(bytes, kRgb | kAlphaPixels);
  PutU32(bytes, 0);  // four-character code
  PutU32(bytes, 32);
  // Masks for red, green, blue and alpha, so texels are 0xAARRGGBB: 0xFF102030 is stored as 30 20
  // 10 FF.
  PutU32(bytes, 0x00FF0000u);
  PutU32(bytes, 0x0000FF00u);
  PutU32(bytes, 0x000000FFu);
  PutU32(bytes, 0xFF000000u);
  PutU32(bytes, kTextureCaps);
  for (int caps = 0; caps < 4; ++caps) PutU32(bytes, 0);
  for (const std::uint32_t texel : texels) PutU32(bytes, texel);
  return bytes;
}

}  // namespace lm3::tools
