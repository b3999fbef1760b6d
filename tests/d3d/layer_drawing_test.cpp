// Layer drawing on the real device, read back through a device context:
// texel-exact grids, every blend kind with the presentation shaders and
// with the fixed-function fallback, layer textures on power-of-two devices,
// the view origin, and the shader resources.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "plugin/d3d/layer_texture.h"
#include "tests/d3d/adaptor_fixture.h"
#include "tools/shader_asm/presentation_shaders.h"

namespace lm3::test {
namespace {

using PixelFunction = std::function<uint32_t(int x, int y)>;

// Fills a new layer texture by calling `pixel` once per texel, row by row, for a 32-bit word with
// alpha in the top byte. Gives null when either the creation or the lock fails, so callers assert
// on the result before drawing. Where the device rounds the texture up to a larger size, only the
// width x height part is written.
std::unique_ptr<LayerTexture> BitmapTexture(D3DAdaptor& adaptor, int width, int height,
                                            const PixelFunction& pixel) {
  std::unique_ptr<LayerTexture> texture(adaptor.CreateLayerTexture(width, height));
  if (!texture) return nullptr;
  int pitch = 0;
  auto* bits = static_cast<uint8_t*>(texture->Lock(&pitch));
  if (!bits) return nullptr;
  for (int y = 0; y < height; ++y) {
    // The pitch counts bytes and may be more than width * 4, so the row is stepped on the byte
    // pointer and only then seen as 32-bit texels.
    auto* row = reinterpret_cast<uint32_t*>(bits + y * pitch);
    for (int x = 0; x < width; ++x) row[x] = pixel(x, y);
  }
  texture->Unlock();
  return texture;
}

// Draws `texture` as one cell over the pixel rectangle, as the window
// drawing device does: origin at the target's centre, white corners.
void DrawLayer(D3DAdaptor& adaptor, const LayerTexture& texture, const DoubleRect& where,
               uint32_t mode) {
  adaptor.RestoreDeviceObjects();
  // A 64 x 32 target gives the origin (-32, -16). With it, layer point (0, 0) falls on the top
  // left pixel, so `where` can be given in plain pixel coordinates.
  adaptor.SetOrigin(DoublePoint{-adaptor.GetTargetWidth() / 2.0, -adaptor.GetTargetHeight() / 2.0});
  adaptor.SetBlendMode(mode);
  adaptor.BindLayerTexture(texture);
  // Grid points go row by row, left to right, top row first, the order DrawGrid expects for any
  // number of cells; one cell needs 2 x 2 of them.
  const DoublePoint corners[4] = {{where.left, where.top},
                                  {where.right, where.top},
                                  {where.left, where.bottom},
                                  {where.right, where.bottom}};
  // White modulates by one, so the texels reach the blend stage unchanged, or just doubled in the
  // 2x modes.
  const uint32_t white[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
  adaptor.DrawGrid(corners, white, 1, 1);
}

// An opaque colour that tells each texel from its neighbours: red grows by 5 a column, green by 7
// a row. (1, 0) gives 0xFF080101 and (0, 1) gives 0xFF030803. Within 48 x 20 neither channel wraps
// (at most 238 and 134), so no two texels of that bitmap are alike.
uint32_t DistinctPixel(int x, int y) {
  return 0xFF000000u | (uint32_t(x * 5 + 3) & 0xFF) << 16 | (uint32_t(y * 7 + 1) & 0xFF) << 8 |
         (uint32_t(x ^ (y * 3)) & 0xFF);
}

// One set of device abilities to imitate. The tests copy the flags into the seam's state before
// MakeAdaptor, so that the adaptor is built on a device that already has them.
struct DeviceKind {
  const char* name;
  bool shaders;
  bool powerOfTwoOnly;
};
const DeviceKind kDeviceKinds[] = {
    {"shaders", true, false},
    {"fixed function", false, false},
    {"shaders, power-of-two textures", true, true},
    {"fixed function, power-of-two textures", false, true},
};

// The bitmap is smaller than the target on both axes, so the loop checks the layer's right and
// bottom edges as well as its inside. Neither 48 nor 20 is a power of two, so the restricted
// devices must also map only part of their texture.
TEST_F(AdaptorTest, OneToOneGridIsTexelExact) {
  constexpr int kWidth = 64, kHeight = 32;
  constexpr int kBitmapWidth = 48, kBitmapHeight = 20;
  for (const DeviceKind& kind : kDeviceKinds) {
    SCOPED_TRACE(kind.name);
    seam.state().noShaderModel2 = !kind.shaders;
    seam.state().powerOfTwoTexturesOnly = kind.powerOfTwoOnly;
    MakeAdaptor(kWidth, kHeight);
    // With linear filtering a grid placed a fraction of a texel off mixes neighbouring texels and
    // fails the comparison; point sampling could hide the shift.
    SetLinearFiltering(adaptor.get(), true);
    std::unique_ptr<LayerTexture> texture =
        BitmapTexture(*adaptor, kBitmapWidth, kBitmapHeight, DistinctPixel);
    ASSERT_TRUE(texture);
    Dib dib(kWidth, kHeight);
    adaptor->SetClearColor(0xFF000000);
    adaptor->BeginFrame();
    DrawLayer(*adaptor, *texture, DoubleRect{0, 0, kBitmapWidth, kBitmapHeight}, 0);
    ASSERT_EQ(adaptor->EndFrame(dib.dc(), nullptr), kDeviceWorking);
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // Rgb carries no alpha, so the opaque top byte is masked off. Outside the bitmap the black
        // clear colour must remain.
        uint32_t expected =
            x < kBitmapWidth && y < kBitmapHeight ? DistinctPixel(x, y) & 0xFFFFFF : 0;
        // The count goes up for every wrong pixel, but only the first five are described, which
        // keeps a total failure readable.
        if (dib.Rgb(x, y) != expected && wrong++ < 5) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << dib.Rgb(x, y)
                        << " not " << expected;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
    texture.reset();
    adaptor.reset();
  }
}

// What each blend kind makes of source s (alpha a) over destination d, per
// channel in 0..1, before the result is clamped.
double Blend(uint32_t mode, double s, double a, double d) {
  // Any bit of the high nibble doubles the source colour. The product is not clamped here; the
  // largest channel in the test, 0x60, becomes 0xC0 and stays within range.
  if (mode & 0xF0) s *= 2;
  switch (mode & 0x0F) {
    case 1:
      return s * a + d;
    case 2:
      return d - s * a;
    case 3:
      // Multiply, faded by alpha. For the test's red channel, 96 over 64 with alpha 128, this is
      // 64 * (0.376 * 0.502 + 0.498), about 44.
      return s * a * d + d * (1 - a);
    case 4:
      return s * a * (1 - d) + d;
    case 5:
      return d - (1 - s) * a;
    case 6:
      return s;
    default:
      return s * a + d * (1 - a);  // 0, and 7 to 15 drawn as 0
  }
}

// Compares the drawn result with Blend() channel by channel. In mode 0, red 96 over 64 at alpha
// 128 gives 48.2 + 31.9, about 80.
TEST_F(AdaptorTest, BlendKindsCompositeOverTheBackgroundAsTheirTableSays) {
  constexpr int kSize = 16;
  const uint32_t background = 0x406080;
  const uint32_t source = 0x80604020;  // a 0x80, r 0x60, g 0x40, b 0x20
  const uint32_t modes[] = {0, 1, 2, 3, 4, 5, 6, 0x10, 0x13, 0x15, 7, 15};
  for (const DeviceKind& kind : kDeviceKinds) {
    // The 4 x 4 texture is already a power of two, so the size restriction would change nothing
    // here.
    if (kind.powerOfTwoOnly) continue;
    SCOPED_TRACE(kind.name);
    seam.state().noShaderModel2 = !kind.shaders;
    MakeAdaptor(kSize, kSize);
    // Starts the count afresh for this kind of device, so that the check for pixel shaders below
    // sees none of the earlier kinds' calls.
    seam.ClearCalls();
    // All texels are the same, so filtering cannot alter the colour and the centre pixel stands
    // for the whole layer.
    std::unique_ptr<LayerTexture> texture =
        BitmapTexture(*adaptor, 4, 4, [&](int, int) { return source; });
    ASSERT_TRUE(texture);
    Dib dib(kSize, kSize);
    adaptor->SetClearColor(background);
    for (uint32_t mode : modes) {
      SCOPED_TRACE(testing::Message() << "blend mode " << mode);
      adaptor->BeginFrame();
      DrawLayer(*adaptor, *texture, DoubleRect{0, 0, kSize, kSize}, mode);
      ASSERT_EQ(adaptor->EndFrame(dib.dc(), nullptr), kDeviceWorking);
      const double a = (source >> 24) / 255.0;
      for (int shift : {16, 8, 0}) {
        const double s = ((source >> shift) & 0xFF) / 255.0;
        const double d = ((background >> shift) & 0xFF) / 255.0;
        // The clamp matters: mode 5 takes red to 64 - 159 * 0.502, about -16, which the target
        // stores as 0.
        const double expected = std::clamp(Blend(mode, s, a, d), 0.0, 1.0) * 255.0;
        const int actual = (dib.Rgb(kSize / 2, kSize / 2) >> shift) & 0xFF;
        // Two steps of 255 leave room for rounding in the device's 8-bit arithmetic.
        EXPECT_NEAR(actual, expected, 2.0) << "channel at bit " << shift;
      }
    }
    if (!kind.shaders) {
      EXPECT_EQ(seam.Calls(Device9Call::CreatePixelShader), 0);
    }
    texture.reset();
    adaptor.reset();
  }
}

TEST_F(AdaptorTest, ReadBackCopiesWholeOrScaledIntoTheRectangle) {
  constexpr int kSize = 64;
  MakeAdaptor(kSize, kSize);
  // Four quadrants of four colours.
  const uint32_t quadrant[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
  std::unique_ptr<LayerTexture> texture = BitmapTexture(*adaptor, kSize, kSize, [&](int x, int y) {
    // The lower half adds 2 and the right half adds 1, so (40, 10) takes entry 1, green.
    return quadrant[(y >= kSize / 2) * 2 + (x >= kSize / 2)];
  });
  ASSERT_TRUE(texture);
  const uint32_t untouched = 0xABCDEF;
  Dib dib(kSize, kSize);
  const DoubleRect scaledRect{8, 4, 40, 36};
  for (const DoubleRect* rect : {static_cast<const DoubleRect*>(nullptr), &scaledRect}) {
    SCOPED_TRACE(rect ? "scaled into (8, 4)-(40, 36)" : "whole back buffer");
    // Filled anew on each pass, so that pixels the copy must leave alone can be told from drawn
    // ones.
    dib.Fill(untouched);
    adaptor->BeginFrame();
    // Mode 6 replaces the destination, so the quadrant colours arrive unmixed.
    DrawLayer(*adaptor, *texture, DoubleRect{0, 0, kSize, kSize}, 6);
    ASSERT_EQ(adaptor->EndFrame(dib.dc(), rect), kDeviceWorking);
    // The scaled rectangle is 32 pixels on both axes, so one size serves for width and height.
    const int left = rect ? 8 : 0, top = rect ? 4 : 0, size = rect ? 32 : kSize;
    for (int q = 0; q < 4; ++q) {
      // Samples the middle of each quadrant, away from the seams where scaling may mix colours.
      // Quadrant 3 of the scaled copy is read at (8 + 16 + 8, 4 + 16 + 8) = (32, 28).
      const int x = left + (q % 2) * size / 2 + size / 4;
      const int y = top + (q / 2) * size / 2 + size / 4;
      EXPECT_EQ(dib.Rgb(x, y), quadrant[q] & 0xFFFFFF) << "quadrant " << q;
    }
    // Right and bottom are exclusive: (39, 35) is the last pixel drawn, and (40, 36) below must be
    // untouched.
    EXPECT_EQ(dib.Rgb(left + size - 1, top + size - 1), quadrant[3] & 0xFFFFFF);
    if (rect) {
      EXPECT_EQ(dib.Rgb(7, 4), untouched);
      EXPECT_EQ(dib.Rgb(8, 3), untouched);
      EXPECT_EQ(dib.Rgb(40, 36), untouched);
      EXPECT_EQ(dib.Rgb(63, 63), untouched);
    }
  }
  // Scaling goes through a render target; every surface made is released.
  EXPECT_EQ(seam.LiveDefaultPoolResources(), 0);
}

TEST_F(AdaptorTest, LayerTexturesArePowerOfTwoOnlyWhereTheDeviceDemands) {
  for (bool powerOfTwoOnly : {true, false}) {
    SCOPED_TRACE(powerOfTwoOnly ? "power-of-two device" : "any-size device");
    seam.state().powerOfTwoTexturesOnly = powerOfTwoOnly;
    MakeAdaptor(32, 32);
    std::unique_ptr<LayerTexture> texture(adaptor->CreateLayerTexture(300, 200));
    ASSERT_TRUE(texture);
    D3DSURFACE_DESC desc{};
    texture->texture()->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Width, powerOfTwoOnly ? 512u : 300u);
    EXPECT_EQ(desc.Height, powerOfTwoOnly ? 256u : 200u);
    EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
    EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
    // The layer covers 300 of 512 columns and 200 of 256 rows. Both fractions are exact in binary,
    // so they can be compared for equality.
    EXPECT_EQ(texture->uvExtent().x, powerOfTwoOnly ? 0.5859375 : 1.0);
    EXPECT_EQ(texture->uvExtent().y, powerOfTwoOnly ? 0.78125 : 1.0);
    int pitch = 0;
    void* bits = texture->Lock(&pitch);
    EXPECT_NE(bits, nullptr);
    EXPECT_GE(pitch, 300 * 4);
    texture->Unlock();
    texture.reset();
    adaptor.reset();
  }
}

TEST_F(AdaptorTest, LayerTextureFailuresGiveNull) {
  MakeAdaptor(32, 32);
  D3DCAPS9 caps{};
  device()->GetDeviceCaps(&caps);
  // Twice the largest width the device reports cannot be created, and the failure must come back
  // as null.
  EXPECT_EQ(adaptor->CreateLayerTexture(int(caps.MaxTextureWidth) * 2, 4), nullptr);
  LayerTexture empty(nullptr, DoublePoint{1, 1});
  // A value no lock would give, to show that a failed Lock leaves the caller's pitch alone.
  int pitch = -7;
  EXPECT_EQ(empty.Lock(&pitch), nullptr);
  EXPECT_EQ(pitch, -7);
  empty.Unlock();
}

TEST_F(AdaptorTest, SetOriginTouchesTheDeviceOnlyWhenTheOriginMoves) {
  MakeAdaptor(32, 32);
  adaptor->SetOrigin(DoublePoint{-16, -16});
  seam.ClearCalls();
  adaptor->SetOrigin(DoublePoint{-16, -16});
  EXPECT_EQ(seam.DeviceCallCount(), 0);
  // A move of half a unit on one axis is enough. The origin goes out twice, as a transform for
  // fixed-function drawing and as a constant for the vertex shader, so each call is expected once.
  adaptor->SetOrigin(DoublePoint{-16, -15.5});
  EXPECT_EQ(seam.Calls(Device9Call::SetTransform), 1);
  EXPECT_EQ(seam.Calls(Device9Call::SetVertexShaderConstantF), 1);
}

// Counts draw calls only. The 4 x 3 points make 3 x 2 cells; the first call reads just the first
// four of them as a single cell, and the second uses all twelve.
TEST_F(AdaptorTest, GridDrawsOneStripPerRowOfCells) {
  MakeAdaptor(32, 32);
  std::unique_ptr<LayerTexture> texture = BitmapTexture(*adaptor, 4, 4, DistinctPixel);
  ASSERT_TRUE(texture);
  adaptor->BindLayerTexture(*texture);
  std::vector<DoublePoint> points;
  for (int j = 0; j <= 2; ++j)
    for (int i = 0; i <= 3; ++i) points.push_back(DoublePoint{i * 8.0, j * 8.0});
  std::vector<uint32_t> colours(points.size(), 0xFFFFFFFF);
  adaptor->BeginFrame();
  seam.ClearCalls();
  adaptor->DrawGrid(points.data(), colours.data(), 1, 1);
  EXPECT_EQ(seam.Calls(Device9Call::DrawPrimitiveUP), 1);
  seam.ClearCalls();
  adaptor->DrawGrid(points.data(), colours.data(), 3, 2);
  EXPECT_EQ(seam.Calls(Device9Call::DrawPrimitiveUP), 2);
  EXPECT_EQ(adaptor->EndFrame(nullptr, nullptr), kDeviceWorking);
}

// The compiled program the device holds for the bound pixel shader.
std::vector<uint32_t> BoundPixelProgram(IDirect3DDevice9* device) {
  // GetPixelShader adds a reference, which is released below once the code is copied out.
  IDirect3DPixelShader9* shader = nullptr;
  device->GetPixelShader(&shader);
  if (!shader) return {};
  UINT size = 0;
  // Called without a buffer, GetFunction only reports the size, in bytes; the second call copies
  // the program.
  shader->GetFunction(nullptr, &size);
  std::vector<uint32_t> words(size / 4);
  shader->GetFunction(words.data(), &size);
  shader->Release();
  return words;
}

// Assembles the named program from its source, as the reference for what the device holds. An
// unknown name gives an empty vector, as BoundPixelProgram does when no shader is bound, so names
// must match exactly, case included.
std::vector<uint32_t> AssembledProgram(const char* name) {
  for (const lm3::shader_asm::ShaderSource& shader : lm3::shader_asm::PresentationShaders()) {
    if (std::strcmp(shader.name, name) == 0)
      return lm3::shader_asm::Assemble(shader.assembly, shader.constants).tokens;
  }
  return {};
}

TEST_F(AdaptorTest, LinkedShaderResourcesAreTheAssemblersOutput) {
  for (const lm3::shader_asm::ShaderSource& shader : lm3::shader_asm::PresentationShaders()) {
    SCOPED_TRACE(shader.name);
    std::wstring name(shader.name, shader.name + std::strlen(shader.name));
    HRSRC resource = FindResourceW(GetModuleHandleW(nullptr), name.c_str(), RT_RCDATA);
    ASSERT_NE(resource, nullptr);
    EXPECT_NE(FindResourceExW(GetModuleHandleW(nullptr), RT_RCDATA, name.c_str(),
                              MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)),
              nullptr)
        << "stored under language 1033";
    // Resource data belongs to the loaded module, so nothing is freed here.
    HGLOBAL loaded = LoadResource(GetModuleHandleW(nullptr), resource);
    const auto* bytes = static_cast<const uint32_t*>(LockResource(loaded));
    const DWORD size = SizeofResource(GetModuleHandleW(nullptr), resource);
    EXPECT_EQ(std::vector<uint32_t>(bytes, bytes + size / 4), AssembledProgram(shader.name))
        << "the linked resource is not what the assembler makes of the program";
  }
  // Resource names match whatever their case.
  EXPECT_NE(
      FindResourceW(GetModuleHandleW(nullptr), L"Ps_Normal_Modulate_Nop_InvertColor", RT_RCDATA),
      nullptr);
}

TEST_F(AdaptorTest, BlendModesSelectTheirShaderAndAlphaBlend) {
  MakeAdaptor(32, 32);
  struct Case {
    uint32_t mode;
    const char* program;
    DWORD sourceAlpha, destinationAlpha;
  };
  // ZERO with ONE keeps the target's alpha as it was, while ONE with INVSRCALPHA lays the source's
  // alpha over it. Mode 9 must act as mode 0, and 0x25 shows that any high-nibble bit selects the
  // doubled program.
  const Case cases[] = {
      {0, "PS_NORMAL_MODULATE_NOP_NOP", D3DBLEND_ONE, D3DBLEND_INVSRCALPHA},
      {3, "PS_NORMAL_MODULATE_NOP_MULTIPLYALPHA", D3DBLEND_ZERO, D3DBLEND_ONE},
      {4, "PS_NORMAL_MODULATE_NOP_MULTIPLYALPHA", D3DBLEND_ZERO, D3DBLEND_ONE},
      {5, "PS_NORMAL_MODULATE_NOP_INVERTCOLOR", D3DBLEND_ZERO, D3DBLEND_ONE},
      {6, "PS_NORMAL_MODULATE_NOP_NOP", D3DBLEND_ZERO, D3DBLEND_ONE},
      {0x10, "PS_NORMAL_MODULATE2X_NOP_NOP", D3DBLEND_ONE, D3DBLEND_INVSRCALPHA},
      {0x13, "PS_NORMAL_MODULATE2X_NOP_MULTIPLYALPHA", D3DBLEND_ZERO, D3DBLEND_ONE},
      {0x25, "PS_NORMAL_MODULATE2X_NOP_INVERTCOLOR", D3DBLEND_ZERO, D3DBLEND_ONE},
      {9, "PS_NORMAL_MODULATE_NOP_NOP", D3DBLEND_ONE, D3DBLEND_INVSRCALPHA},
  };
  // The second round finds every program already made, so the creation counts below would double
  // if SetBlendMode did not reuse them.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "blend mode " << c.mode);
      adaptor->SetBlendMode(c.mode);
      EXPECT_EQ(BoundPixelProgram(device()), AssembledProgram(c.program));
      DWORD value = 0;
      device()->GetRenderState(D3DRS_SRCBLENDALPHA, &value);
      EXPECT_EQ(value, c.sourceAlpha);
      device()->GetRenderState(D3DRS_DESTBLENDALPHA, &value);
      EXPECT_EQ(value, c.destinationAlpha);
    }
  }
  // Each program is made once, on first use, and then only made current.
  EXPECT_EQ(seam.Calls(Device9Call::CreatePixelShader), 6);
  EXPECT_EQ(seam.Calls(Device9Call::CreateVertexShader), 1);
}

TEST_F(AdaptorTest, MissingShaderResourcesLeaveTheSlotsEmpty) {
  // A module without the shader resources.
  ShaderModule() = GetModuleHandleW(L"kernel32.dll");
  // Made only after the module is switched, so that shaders loaded while the adaptor is set up are
  // looked for in the wrong module too.
  MakeAdaptor(32, 32);
  // These four modes call for four different programs, so several slots are tried.
  for (uint32_t mode : {0u, 3u, 5u, 0x10u}) adaptor->SetBlendMode(mode);
  EXPECT_EQ(seam.Calls(Device9Call::CreatePixelShader), 0);
  EXPECT_EQ(seam.Calls(Device9Call::CreateVertexShader), 0);
  EXPECT_TRUE(BoundPixelProgram(device()).empty());
  adaptor->BeginFrame();
  EXPECT_EQ(adaptor->EndFrame(nullptr, nullptr), kDeviceWorking);
  // An empty slot is tried again on its next use.
  ShaderModule() = GetModuleHandleW(nullptr);
  // The module is put back before this call, which must now find the program. Since ShaderModule()
  // is one static for the whole process, putting it back also keeps later tests from searching the
  // wrong module.
  adaptor->SetBlendMode(0);
  EXPECT_EQ(BoundPixelProgram(device()), AssembledProgram("PS_NORMAL_MODULATE_NOP_NOP"));
}

}  // namespace
}  // namespace lm3::test
