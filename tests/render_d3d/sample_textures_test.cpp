// The samples' texture files as the plug-in reads them: D3DX makes each
// into a 32-bit texture holding the texels the writer was given.
#include <gtest/gtest.h>

#include <d3dx9.h>

#include <cstring>

#include "render_device_fixture.h"
#include "tools/dds_file_writer.h"
#include "tools/sample_textures.h"

namespace lm3::test {
namespace {

using SampleTexturesTest = RenderDeviceTest;

// The texels of the texture's top level, row by row, as 0xAARRGGBB words.
std::vector<std::uint32_t> ReadTexels(IDirect3DTexture9* texture, D3DSURFACE_DESC& desc) {
  std::vector<std::uint32_t> texels;
  if (FAILED(texture->GetLevelDesc(0, &desc))) return texels;
  D3DLOCKED_RECT locked;
  if (FAILED(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY))) return texels;
  texels.resize(std::size_t{desc.Width} * desc.Height);
  for (UINT y = 0; y < desc.Height; ++y)
    std::memcpy(&texels[std::size_t{y} * desc.Width],
                static_cast<const char*>(locked.pBits) + std::size_t{y} * locked.Pitch,
                desc.Width * 4);
  texture->UnlockRect(0);
  return texels;
}

IDirect3DTexture9* Load(IDirect3DDevice9* device, const std::vector<std::uint8_t>& file) {
  IDirect3DTexture9* texture = nullptr;
  if (FAILED(D3DXCreateTextureFromFileInMemory(device, file.data(), static_cast<UINT>(file.size()),
                                               &texture)))
    return nullptr;
  return texture;
}

// A non-square texture with every texel different tells rows from columns
// and the channels apart.
TEST_F(SampleTexturesTest, AWrittenFileReadsBackTexelForTexel) {
  std::vector<std::uint32_t> texels;
  for (std::uint32_t i = 0; i < 8 * 4; ++i) texels.push_back(0x10203040u * (i + 1) ^ i << 4);
  IDirect3DTexture9* texture = Load(device, tools::WriteDdsFile(8, 4, texels));
  ASSERT_NE(texture, nullptr);
  D3DSURFACE_DESC desc{};
  EXPECT_EQ(ReadTexels(texture, desc), texels);
  EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
  EXPECT_EQ(desc.Width, 8u);
  EXPECT_EQ(desc.Height, 4u);
  texture->Release();
}

// The glow, the band and the spark are white premultiplied by their coverage (each
// colour channel equals alpha), lit in the middle and clear at the corners;
// the tiles are opaque checks of two colours.
TEST_F(SampleTexturesTest, EverySampleTextureLoadsWithItsShape) {
  const auto textures = tools::WriteSampleTextures();
  ASSERT_EQ(textures.size(), 4u);
  for (const auto& [name, file] : textures) {
    SCOPED_TRACE(name);
    IDirect3DTexture9* texture = Load(device, file);
    ASSERT_NE(texture, nullptr);
    D3DSURFACE_DESC desc{};
    const std::vector<std::uint32_t> texels = ReadTexels(texture, desc);
    texture->Release();
    ASSERT_EQ(texels.size(), 64u * 64u);
    const std::uint32_t middle = texels[32 * 64 + 32];
    if (name == "tiles.dds") {
      EXPECT_EQ(middle, 0xFFF0A030u);
      EXPECT_EQ(texels[8], 0xFF2080C0u);  // the next check along the top row
      int others = 0;
      for (const std::uint32_t texel : texels)
        if (texel != 0xFFF0A030u && texel != 0xFF2080C0u) ++others;
      EXPECT_EQ(others, 0);
      continue;
    }
    EXPECT_TRUE(name == "glow.dds" || name == "band.dds" || name == "spark.dds");
    EXPECT_GE(middle >> 24, 0xE0u);
    EXPECT_EQ(texels[0], 0u);
    int notGrey = 0;
    for (const std::uint32_t texel : texels)
      if (texel != (texel >> 24) * 0x01010101u) ++notGrey;
    EXPECT_EQ(notGrey, 0);
  }
}

}  // namespace
}  // namespace lm3::test
