// Checks that the Direct3D 9 device the tests run on offers what the
// renderer needs, and says so by name when it does not. Each feature is used
// on a real device made on a window, not only read from the capabilities:
// drivers have been known to report what they cannot do.
#include <gtest/gtest.h>

#include <windows.h>
#include <d3d9.h>
#include <d3dx9.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/d3d_support/test_device.h"

namespace {

using lm3::test::ReadPixels32;
using lm3::test::ReadPixels64;
using lm3::test::Releaser;

constexpr int kSize = 8;

// Shader model 3 programs for the probes. The vertex program passes the
// position through and hands its colour input on; the pixel program shows it.
const char kPassVs[] =
    "vs_3_0\n"
    "dcl_position v0\n"
    "dcl_color v1\n"
    "dcl_position o0\n"
    "dcl_color o1\n"
    "mov o0, v0\n"
    "mov o1, v1\n";
const char kColourPs[] =
    "ps_3_0\n"
    "dcl_color v0\n"
    "mov oC0, v0\n";

// Must match kVertexFvf byte for byte: three floats, then the diffuse colour at offset 12, 16
// bytes in all. The draws pass sizeof(Vertex) as the stride, and the stream offset and UBYTE4
// probes count on these places too.
struct Vertex {
  float x, y, z;
  D3DCOLOR colour;
};
constexpr DWORD kVertexFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE;

// Two triangles covering clip space, in one colour.
std::vector<Vertex> FullScreenQuad(D3DCOLOR colour) {
  // In strip order the triangles are corners 0, 1, 2 and 1, 2, 3, which share a diagonal. Depth
  // 0.5 lies inside the clip range of 0 to 1, and the missing w reaches the vertex program as 1.
  return {
      {-1, -1, 0.5f, colour}, {-1, 1, 0.5f, colour}, {1, -1, 0.5f, colour}, {1, 1, 0.5f, colour}};
}

// Gives each test its own window and device. SetUp stops at the first thing that fails, and gtest
// then skips the test body but still runs TearDown, hence its null checks. Objects local to a test
// are destroyed when its body returns, before TearDown releases the device.
struct DeviceProbe : ::testing::Test {
  lm3::test::TestWindow window{kSize, kSize};
  IDirect3D9* d3d = nullptr;
  IDirect3DDevice9* device = nullptr;
  D3DCAPS9 caps{};

  void SetUp() override {
    ASSERT_NE(window.handle(), nullptr);
    d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr) << "Direct3DCreate9 returned null (is libgl1:i386 installed?)";
    ASSERT_EQ(lm3::test::CreateTestDevice(d3d, window.handle(), kSize, kSize, &device), D3D_OK);
    ASSERT_EQ(device->GetDeviceCaps(&caps), D3D_OK);
  }
  void TearDown() override {
    if (device) device->Release();
    if (d3d) d3d->Release();
  }

  bool Supports(DWORD usage, D3DRESOURCETYPE type, D3DFORMAT format) {
    // Asks about the hardware device with an X8R8G8B8 display mode. It tells only what the driver
    // reports, so the tests also draw with the format.
    return SUCCEEDED(d3d->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8,
                                            usage, type, format));
  }

  // Assembles with the D3DX assembler; an empty result fails the test.
  std::vector<DWORD> Assemble(const char* source) {
    ID3DXBuffer* code = nullptr;
    ID3DXBuffer* errors = nullptr;
    HRESULT hr = D3DXAssembleShader(source, static_cast<UINT>(std::strlen(source)), nullptr,
                                    nullptr, 0, &code, &errors);
    std::string message = errors ? static_cast<const char*>(errors->GetBufferPointer()) : "";
    if (errors) errors->Release();
    EXPECT_EQ(hr, D3D_OK) << message << "\n" << source;
    // ASSERT macros return nothing and so can't be used in a function with a result; EXPECT
    // records the failure and the empty vector tells the caller.
    if (FAILED(hr) || !code) return {};
    const DWORD* words = static_cast<const DWORD*>(code->GetBufferPointer());
    std::vector<DWORD> result(words, words + code->GetBufferSize() / sizeof(DWORD));
    code->Release();
    return result;
  }

  // Returns a new shader whose reference the caller owns, or null when assembling or creating
  // failed. The failure is already recorded by then, and DrawStrip refuses a null program.
  IDirect3DVertexShader9* VertexShader(const char* source) {
    std::vector<DWORD> code = Assemble(source);
    IDirect3DVertexShader9* shader = nullptr;
    if (!code.empty()) {
      EXPECT_EQ(device->CreateVertexShader(code.data(), &shader), D3D_OK);
    }
    return shader;
  }
  IDirect3DPixelShader9* PixelShader(const char* source) {
    std::vector<DWORD> code = Assemble(source);
    IDirect3DPixelShader9* shader = nullptr;
    if (!code.empty()) {
      EXPECT_EQ(device->CreatePixelShader(code.data(), &shader), D3D_OK);
    }
    return shader;
  }

  // A default-pool render-target texture and its top surface.
  struct Target {
    IDirect3DTexture9* texture = nullptr;
    IDirect3DSurface9* surface = nullptr;
    // Surface and texture each hold a reference of their own. Pass a Target by reference, as
    // MakeTarget does, since a copy would release the same two again.
    ~Target() {
      if (surface) surface->Release();
      if (texture) texture->Release();
    }
  };
  void MakeTarget(Target& target, D3DFORMAT format, int size = kSize) {
    // A failed ASSERT leaves only this helper, not the calling test; target.surface is then still
    // null.
    ASSERT_EQ(device->CreateTexture(size, size, 1, D3DUSAGE_RENDERTARGET, format, D3DPOOL_DEFAULT,
                                    &target.texture, nullptr),
              D3D_OK)
        << "render target format " << format;
    ASSERT_EQ(target.texture->GetSurfaceLevel(0, &target.surface), D3D_OK);
  }

  // Draws `vertices` as a strip into `target` with the two programs.
  void DrawStrip(IDirect3DSurface9* target, IDirect3DVertexShader9* vs, IDirect3DPixelShader9* ps,
                 const std::vector<Vertex>& vertices) {
    ASSERT_NE(vs, nullptr);
    ASSERT_NE(ps, nullptr);
    ASSERT_EQ(device->SetRenderTarget(0, target), D3D_OK);
    // Clears to transparent black, so that pixels the draw misses read 0 and not the colours of an
    // earlier draw.
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    // Culling is off so that the winding of the strip doesn't matter, depth testing so that what a
    // depth buffer holds can't hide the quad.
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
    device->SetFVF(kVertexFvf);
    device->SetVertexShader(vs);
    device->SetPixelShader(ps);
    // A strip of n vertices makes n - 2 triangles, for a quad 4 - 2 = 2, so at least three are
    // needed. EXPECT and not ASSERT, because a failed draw must still reach EndScene.
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, static_cast<UINT>(vertices.size() - 2),
                                      vertices.data(), sizeof(Vertex)),
              D3D_OK);
    ASSERT_EQ(device->EndScene(), D3D_OK);
  }
};

// Channels of two A8R8G8B8 pixels agree within one step.
::testing::AssertionResult NearColour(uint32_t actual, uint32_t expected) {
  // Compares byte by byte, since a step in one channel must not carry into the next. One step is
  // allowed for rounding: 0.25 * 255 = 63.75 may be stored as 0x3F or 0x40.
  for (int shift = 0; shift < 32; shift += 8) {
    int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
    if (a - e > 1 || e - a > 1) {
      char text[48];
      std::snprintf(text, sizeof text, "0x%08X is not 0x%08X", unsigned(actual),
                    unsigned(expected));
      return ::testing::AssertionFailure() << text;
    }
  }
  return ::testing::AssertionSuccess();
}

// Layer textures take the size of their layers, which is seldom a power of
// two. The adaptor shrinks them to one on a device that demands it, and every
// pixel-exact test of the layer drawing takes it that this device does not:
// the capabilities must allow any size (neither POW2 nor conditional
// support, or both), and a 5 x 3 texture must be sampled texel for texel.
// What the device offers also goes to the test log and the XML report, so a
// failure elsewhere can be read against it.
TEST_F(DeviceProbe, TexturesOfAnySizeAreSampledTexelForTexel) {
  D3DADAPTER_IDENTIFIER9 adapter{};
  ASSERT_EQ(d3d->GetAdapterIdentifier(D3DADAPTER_DEFAULT, 0, &adapter), D3D_OK);
  const bool pow2 = (caps.TextureCaps & D3DPTEXTURECAPS_POW2) != 0;
  const bool conditional = (caps.TextureCaps & D3DPTEXTURECAPS_NONPOW2CONDITIONAL) != 0;
  char text[512];
  // Shader versions keep the major number in bits 8 to 15 and the minor in bits 0 to 7, so
  // 0xFFFE0300 prints as 3.0.
  std::snprintf(text, sizeof text,
                "%s: vs %lu.%lu, ps %lu.%lu, %lu render targets, point size %g, "
                "texture caps pow2 %d conditional %d, stream offset %d, ubyte4 %d",
                adapter.Description, (caps.VertexShaderVersion >> 8) & 0xFF,
                caps.VertexShaderVersion & 0xFF, (caps.PixelShaderVersion >> 8) & 0xFF,
                caps.PixelShaderVersion & 0xFF, caps.NumSimultaneousRTs, caps.MaxPointSize, pow2,
                conditional, (caps.DevCaps2 & D3DDEVCAPS2_STREAMOFFSET) != 0,
                (caps.DeclTypes & D3DDTCAPS_UBYTE4) != 0);
  std::printf("%s\n", text);
  RecordProperty("device", text);
  EXPECT_EQ(pow2, conditional) << "the device limits texture sizes to powers of two";

  constexpr int kWidth = 5, kHeight = 3;
  IDirect3DTexture9* texture = nullptr;
  Releaser<IDirect3DTexture9> releaseTexture(texture);
  ASSERT_EQ(device->CreateTexture(kWidth, kHeight, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture,
                                  nullptr),
            D3D_OK);
  // No two texels are alike, so a shifted or blended sample shows. Texel (2, 1) has red 2 * 50 =
  // 0x64 and green 1 * 100 = 0x64, which makes 0xFF646420.
  std::vector<uint32_t> texels;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      texels.push_back(0xFF000000u | static_cast<uint32_t>(x * 50) << 16 |
                       static_cast<uint32_t>(y * 100) << 8 | 0x20);
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  // Copied row by row, because Pitch may be larger than the 5 * 4 = 20 bytes a row needs.
  for (int y = 0; y < kHeight; ++y)
    std::memcpy(static_cast<char*>(locked.pBits) + y * locked.Pitch, &texels[y * kWidth],
                kWidth * sizeof(uint32_t));
  texture->UnlockRect(0);

  IDirect3DTexture9* targetTexture = nullptr;
  Releaser<IDirect3DTexture9> releaseTarget(targetTexture);
  ASSERT_EQ(device->CreateTexture(kWidth, kHeight, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                  D3DPOOL_DEFAULT, &targetTexture, nullptr),
            D3D_OK);
  IDirect3DSurface9* target = nullptr;
  Releaser<IDirect3DSurface9> releaseSurface(target);
  ASSERT_EQ(targetTexture->GetSurfaceLevel(0, &target), D3D_OK);

  // Each pixel reads the middle of its own texel: the texture coordinate at
  // a pixel's centre is its position over the size, plus half a texel.
  IDirect3DVertexShader9* vs = VertexShader(
      "vs_3_0\n"
      "dcl_position v0\n"
      "dcl_position o0\n"
      "dcl_texcoord o1\n"
      "def c0, 0.5, -0.5, 0.100000001, 0.166666672\n"
      "mov o0, v0\n"
      "mad r0, v0.xyxy, c0.xyxy, c0.x\n"
      "add o1, r0, c0.zwzw\n");
  Releaser<IDirect3DVertexShader9> releaseVs(vs);
  IDirect3DPixelShader9* ps = PixelShader(
      "ps_3_0\n"
      "dcl_texcoord v0\n"
      "dcl_2d s0\n"
      "texld r0, v0, s0\n"
      "mov oC0, r0\n");
  Releaser<IDirect3DPixelShader9> releasePs(ps);
  device->SetTexture(0, texture);
  // Point sampling takes one texel unblended, which lets the read-back be compared for equality
  // with no tolerance.
  device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
  device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  device->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
  // The vertex program's mad turns clip x from -1..1 into 0..1 and flips y, and its add moves on
  // by half a texel, 0.5 / 5 and 0.5 / 3. Direct3D 9 puts the centre of the first pixel at clip
  // (-1, 1), which becomes (0, 0) + (0.1, 0.1667): the middle of the top left texel. The quad's
  // colour isn't read, so 0 will do.
  DrawStrip(target, vs, ps, FullScreenQuad(0));
  device->SetTexture(0, nullptr);
  EXPECT_EQ(ReadPixels32(device, target), texels);
}

TEST_F(DeviceProbe, ShaderModel3ProgramsAreCreated) {
  EXPECT_GE(caps.VertexShaderVersion, D3DVS_VERSION(3, 0));
  EXPECT_GE(caps.PixelShaderVersion, D3DPS_VERSION(3, 0));
  IDirect3DVertexShader9* vs = VertexShader(kPassVs);
  Releaser<IDirect3DVertexShader9> releaseVs(vs);
  IDirect3DPixelShader9* ps = PixelShader(kColourPs);
  Releaser<IDirect3DPixelShader9> releasePs(ps);
  EXPECT_NE(vs, nullptr);
  EXPECT_NE(ps, nullptr);
}

TEST_F(DeviceProbe, TwoRenderTargetsAreWrittenInOnePass) {
  ASSERT_GE(caps.NumSimultaneousRTs, 2u);
  Target first, second;
  MakeTarget(first, D3DFMT_A8R8G8B8);
  MakeTarget(second, D3DFMT_A8R8G8B8);
  IDirect3DVertexShader9* vs = VertexShader(kPassVs);
  Releaser<IDirect3DVertexShader9> releaseVs(vs);
  IDirect3DPixelShader9* ps = PixelShader(
      "ps_3_0\n"
      "def c0, 1, 0, 0, 1\n"
      "def c1, 0, 0, 1, 1\n"
      "mov oC0, c0\n"
      "mov oC1, c1\n");
  Releaser<IDirect3DPixelShader9> releasePs(ps);
  // DrawStrip sets target 0 and leaves the others, so target 1 has to be bound before it and
  // unbound after it. Both are 8 x 8, as targets written together need the same size.
  ASSERT_EQ(device->SetRenderTarget(1, second.surface), D3D_OK);
  DrawStrip(first.surface, vs, ps, FullScreenQuad(0));
  device->SetRenderTarget(1, nullptr);
  // Constant (1, 0, 0, 1) is stored as 0xFFFF0000 and (0, 0, 1, 1) as 0xFF0000FF; the quad's
  // colour is 0, so neither can come from the vertices.
  EXPECT_EQ(ReadPixels32(device, first.surface), std::vector<uint32_t>(kSize * kSize, 0xFFFF0000));
  EXPECT_EQ(ReadPixels32(device, second.surface), std::vector<uint32_t>(kSize * kSize, 0xFF0000FF));
}

TEST_F(DeviceProbe, HalfFloatRenderTargetsHoldValuesAboveOne) {
  ASSERT_TRUE(Supports(D3DUSAGE_RENDERTARGET, D3DRTYPE_TEXTURE, D3DFMT_A16B16G16R16F));
  Target target;
  MakeTarget(target, D3DFMT_A16B16G16R16F);
  IDirect3DVertexShader9* vs = VertexShader(kPassVs);
  Releaser<IDirect3DVertexShader9> releaseVs(vs);
  IDirect3DPixelShader9* ps = PixelShader(
      "ps_3_0\n"
      "def c0, 0.25, 0.5, 2, 1\n"
      "mov oC0, c0\n");
  Releaser<IDirect3DPixelShader9> releasePs(ps);
  DrawStrip(target.surface, vs, ps, FullScreenQuad(0));
  // Half floats, red in the low word: 0.25, 0.5, 2.0, 1.0.
  const uint64_t expected = 0x3C00400038003400ull;
  // From the low end, 0x3400 is 0.25, 0x3800 is 0.5, 0x4000 is 2 and 0x3C00 is 1. A target that
  // clamps to 1 would give 0x3C00 in the third place. All four are exact in half precision, so no
  // tolerance is needed.
  EXPECT_EQ(ReadPixels64(device, target.surface), std::vector<uint64_t>(kSize * kSize, expected));
}

// A vertex program reads the middle of a 1 x 1 texture and the pixel program
// shows the value it got.
struct VertexTextureCase {
  D3DFORMAT format;
  std::vector<uint8_t> texel;
  uint32_t expected;
};

TEST_F(DeviceProbe, VertexProgramsFetchFloatHalfAndA8Textures) {
  const float floats[4] = {0.25f, 0.5f, 0.75f, 1.0f};
  std::vector<uint8_t> floatTexel(16);
  std::memcpy(floatTexel.data(), floats, 16);
  const uint16_t halves[4] = {0x3400, 0x3800, 0x3A00, 0x3C00};
  std::vector<uint8_t> halfTexel(8);
  std::memcpy(halfTexel.data(), halves, 8);
  // The output colour is A8R8G8B8 of (r, g, b, a) = (0.25, 0.5, 0.75, 1).
  const VertexTextureCase cases[] = {
      {D3DFMT_A32B32G32R32F, floatTexel, 0xFF4080BF},
      {D3DFMT_A16B16G16R16F, halfTexel, 0xFF4080BF},
      {D3DFMT_A8, {0x80}, 0x80000000},
  };
  // texldl takes the mip level from w, since a vertex program has no screen derivatives to choose
  // one by. c0 is (0.5, 0.5, 0, 0): the middle of the texture, level 0.
  IDirect3DVertexShader9* vs = VertexShader(
      "vs_3_0\n"
      "dcl_position v0\n"
      "dcl_2d s0\n"
      "dcl_position o0\n"
      "dcl_color o1\n"
      "def c0, 0.5, 0.5, 0, 0\n"
      "texldl r0, c0, s0\n"
      "mov o0, v0\n"
      "mov o1, r0\n");
  Releaser<IDirect3DVertexShader9> releaseVs(vs);
  IDirect3DPixelShader9* ps = PixelShader(kColourPs);
  Releaser<IDirect3DPixelShader9> releasePs(ps);
  Target target;
  MakeTarget(target, D3DFMT_A8R8G8B8);
  for (const VertexTextureCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "vertex texture format " << c.format);
    EXPECT_TRUE(Supports(D3DUSAGE_QUERY_VERTEXTEXTURE, D3DRTYPE_TEXTURE, c.format));
    IDirect3DTexture9* texture = nullptr;
    Releaser<IDirect3DTexture9> releaseTexture(texture);
    ASSERT_EQ(device->CreateTexture(1, 1, 1, 0, c.format, D3DPOOL_MANAGED, &texture, nullptr),
              D3D_OK);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    std::memcpy(locked.pBits, c.texel.data(), c.texel.size());
    texture->UnlockRect(0);
    // Vertex programs read from sampler slots of their own, starting at D3DVERTEXTEXTURESAMPLER0;
    // s0 in the vertex program is this slot and not pixel sampler 0.
    device->SetTexture(D3DVERTEXTEXTURESAMPLER0, texture);
    device->SetSamplerState(D3DVERTEXTEXTURESAMPLER0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    device->SetSamplerState(D3DVERTEXTEXTURESAMPLER0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    device->SetSamplerState(D3DVERTEXTEXTURESAMPLER0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
    DrawStrip(target.surface, vs, ps, FullScreenQuad(0));
    // Unbound so that the device no longer refers to the texture of this turn when the next one is
    // made.
    device->SetTexture(D3DVERTEXTEXTURESAMPLER0, nullptr);
    std::vector<uint32_t> pixels = ReadPixels32(device, target.surface);
    ASSERT_EQ(pixels.size(), size_t(kSize * kSize));
    // The A8 case has no colour channels: sampling gives 0 for red, green and blue, and 0x80 comes
    // back in the alpha byte alone.
    EXPECT_TRUE(NearColour(pixels[0], c.expected));
    EXPECT_TRUE(NearColour(pixels[kSize * kSize - 1], c.expected));
  }
}

TEST_F(DeviceProbe, StreamOffsetSelectsTheVerticesDrawn) {
  ASSERT_TRUE(caps.DevCaps2 & D3DDEVCAPS2_STREAMOFFSET);
  // A red quad, then a green one; the offset makes the draw start at the green.
  std::vector<Vertex> vertices = FullScreenQuad(0xFFFF0000);
  for (const Vertex& v : FullScreenQuad(0xFF00FF00)) vertices.push_back(v);
  const UINT bytes = static_cast<UINT>(vertices.size() * sizeof(Vertex));
  IDirect3DVertexBuffer9* buffer = nullptr;
  Releaser<IDirect3DVertexBuffer9> releaseBuffer(buffer);
  ASSERT_EQ(device->CreateVertexBuffer(bytes, D3DUSAGE_WRITEONLY, kVertexFvf, D3DPOOL_MANAGED,
                                       &buffer, nullptr),
            D3D_OK);
  void* data = nullptr;
  ASSERT_EQ(buffer->Lock(0, 0, &data, 0), D3D_OK);
  std::memcpy(data, vertices.data(), bytes);
  buffer->Unlock();

  IDirect3DVertexShader9* vs = VertexShader(kPassVs);
  Releaser<IDirect3DVertexShader9> releaseVs(vs);
  IDirect3DPixelShader9* ps = PixelShader(kColourPs);
  Releaser<IDirect3DPixelShader9> releasePs(ps);
  Target target;
  MakeTarget(target, D3DFMT_A8R8G8B8);
  // DrawStrip draws from client memory, which has no stream offset, so the draw is written out
  // here with a vertex buffer.
  ASSERT_EQ(device->SetRenderTarget(0, target.surface), D3D_OK);
  ASSERT_EQ(device->BeginScene(), D3D_OK);
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device->SetRenderState(D3DRS_ZENABLE, FALSE);
  device->SetFVF(kVertexFvf);
  device->SetVertexShader(vs);
  device->SetPixelShader(ps);
  // The offset is in bytes: 4 * 16 = 64, the start of vertex 4. DrawPrimitive below starts at
  // vertex 0, so the offset alone can select the green quad; if it were ignored, the pixels would
  // be red.
  ASSERT_EQ(device->SetStreamSource(0, buffer, 4 * sizeof(Vertex), sizeof(Vertex)), D3D_OK);
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
  ASSERT_EQ(device->EndScene(), D3D_OK);
  device->SetStreamSource(0, nullptr, 0, 0);
  EXPECT_EQ(ReadPixels32(device, target.surface), std::vector<uint32_t>(kSize * kSize, 0xFF00FF00));
}

TEST_F(DeviceProbe, UByte4DeclarationDeliversIntegers) {
  ASSERT_TRUE(caps.DeclTypes & D3DDTCAPS_UBYTE4);
  // Names the 4 bytes at offset 12, where Vertex keeps its colour, as blend indices, so the Vertex
  // struct and its stride serve unchanged.
  const D3DVERTEXELEMENT9 elements[] = {
      {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
      {0, 12, D3DDECLTYPE_UBYTE4, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_BLENDINDICES, 0},
      D3DDECL_END()};
  IDirect3DVertexDeclaration9* declaration = nullptr;
  Releaser<IDirect3DVertexDeclaration9> releaseDeclaration(declaration);
  ASSERT_EQ(device->CreateVertexDeclaration(elements, &declaration), D3D_OK);

  // UBYTE4 arrives as the integers 0 to 255, not as 0 to 1: the program scales
  // them down. Bytes in memory x, y, z, w = 64, 128, 191, 255.
  IDirect3DVertexShader9* vs = VertexShader(
      "vs_3_0\n"
      "dcl_position v0\n"
      "dcl_blendindices v1\n"
      "dcl_position o0\n"
      "dcl_color o1\n"
      "def c0, 0.00392156886, 0, 0, 0\n"
      "mov o0, v0\n"
      "mul o1, v1, c0.x\n");
  Releaser<IDirect3DVertexShader9> releaseVs(vs);
  IDirect3DPixelShader9* ps = PixelShader(kColourPs);
  Releaser<IDirect3DPixelShader9> releasePs(ps);
  Target target;
  MakeTarget(target, D3DFMT_A8R8G8B8);
  // The same bytes as the Vertex colour word 0xFFBF8040 (x = 0x40 first).
  std::vector<Vertex> quad = FullScreenQuad(0xFFBF8040);
  ASSERT_EQ(device->SetRenderTarget(0, target.surface), D3D_OK);
  ASSERT_EQ(device->BeginScene(), D3D_OK);
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device->SetRenderState(D3DRS_ZENABLE, FALSE);
  // Set in place of SetFVF, which would replace this declaration; DrawStrip calls SetFVF and so
  // can't be used here.
  device->SetVertexDeclaration(declaration);
  device->SetVertexShader(vs);
  device->SetPixelShader(ps);
  // The program's factor c0.x is 1 / 255. Had the bytes arrived as 0 to 1, the products would be
  // at most 1 / 255 and the quad almost black.
  EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad.data(), sizeof(Vertex)), D3D_OK);
  ASSERT_EQ(device->EndScene(), D3D_OK);
  std::vector<uint32_t> pixels = ReadPixels32(device, target.surface);
  ASSERT_FALSE(pixels.empty());
  // Shown as (r, g, b, a) = (x, y, z, w) / 255.
  EXPECT_TRUE(NearColour(pixels[0], 0xFF4080BF));
}

TEST_F(DeviceProbe, PointSpritesOfSize100AreDrawn) {
  ASSERT_GE(caps.MaxPointSize, 100.0f);
  // Wider than the sprite, so that it isn't cut off: 100 pixels around the centre at 64 run from
  // 14 to 114.
  constexpr int kTarget = 128;
  // The size comes from the psize output, which takes the place of the device's point-size state;
  // c0.x is 100.
  IDirect3DVertexShader9* vs = VertexShader(
      "vs_3_0\n"
      "dcl_position v0\n"
      "dcl_color v1\n"
      "dcl_position o0\n"
      "dcl_color o1\n"
      "dcl_psize o2\n"
      "def c0, 100, 0, 0, 0\n"
      "mov o0, v0\n"
      "mov o1, v1\n"
      "mov o2, c0.x\n");
  Releaser<IDirect3DVertexShader9> releaseVs(vs);
  IDirect3DPixelShader9* ps = PixelShader(kColourPs);
  Releaser<IDirect3DPixelShader9> releasePs(ps);
  Target target;
  MakeTarget(target, D3DFMT_A8R8G8B8, kTarget);
  device->SetRenderState(D3DRS_POINTSPRITEENABLE, TRUE);
  const Vertex point{0, 0, 0.5f, 0xFFFFFFFF};
  ASSERT_EQ(device->SetRenderTarget(0, target.surface), D3D_OK);
  ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0), D3D_OK);
  ASSERT_EQ(device->BeginScene(), D3D_OK);
  device->SetRenderState(D3DRS_ZENABLE, FALSE);
  device->SetFVF(kVertexFvf);
  device->SetVertexShader(vs);
  device->SetPixelShader(ps);
  EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_POINTLIST, 1, &point, sizeof(Vertex)), D3D_OK);
  ASSERT_EQ(device->EndScene(), D3D_OK);
  std::vector<uint32_t> pixels = ReadPixels32(device, target.surface);
  ASSERT_EQ(pixels.size(), size_t(kTarget * kTarget));
  int lit = 0;
  // The comparison adds 1 for a white pixel and 0 otherwise. The count must be 10000 of the 128 *
  // 128 = 16384 pixels, so a missing row or column at an edge shows.
  for (uint32_t p : pixels) lit += p == 0xFFFFFFFF;
  EXPECT_EQ(lit, 100 * 100) << "a sprite of 100 x 100 pixels";
}

}  // namespace
