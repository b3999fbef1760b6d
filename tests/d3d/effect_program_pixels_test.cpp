// What the effect programs draw, piece by piece: each case draws a quad over
// the whole target with one program of the table, its constants sent to the
// registers its location words name (matrices transposed, one column a
// register, as the renderer sends them), and reads the pixels back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "render/shaders/program_code.h"
#include "tests/d3d/renderer_programs_fixture.h"

namespace lm3 {
namespace {

using test::FloatBits;
using VertexLayout = shaders::VertexLayout;

struct Float4 {
  float x, y, z, w;
};

// A row-major matrix of the renderer's convention (row vectors, translation
// in the last row).
struct Matrix {
  float m[4][4];
};
constexpr Matrix kIdentity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

Matrix Translation(float x, float y, float z) {
  Matrix t = kIdentity;
  t.m[3][0] = x;
  t.m[3][1] = y;
  t.m[3][2] = z;
  return t;
}

// Channels within `tolerance` steps of each other.
::testing::AssertionResult NearColour(uint32_t actual, uint32_t expected, int tolerance = 2) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
    if (a - e > tolerance || e - a > tolerance) {
      char text[48];
      std::snprintf(text, sizeof text, "0x%08X is not 0x%08X", unsigned(actual),
                    unsigned(expected));
      return ::testing::AssertionFailure() << text;
    }
  }
  return ::testing::AssertionSuccess();
}

// Vertex records written field by field in the order of their declaration.
class VertexWriter {
 public:
  VertexWriter& F(float v) {
    Append(&v);
    return *this;
  }
  VertexWriter& F3(float x, float y, float z) { return F(x).F(y).F(z); }
  VertexWriter& F2(float x, float y) { return F(x).F(y); }
  VertexWriter& Colour(D3DCOLOR c) {
    Append(&c);
    return *this;
  }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  void Append(const void* word) {
    const auto* p = static_cast<const uint8_t*>(word);
    bytes_.insert(bytes_.end(), p, p + 4);
  }
  std::vector<uint8_t> bytes_;
};

bool HasNormal(VertexLayout l) {
  return l == VertexLayout::PosNormalVertex || l == VertexLayout::PosNormalColorVertex ||
         l == VertexLayout::PosNormalUvVertex || l == VertexLayout::PosNormalColorUvVertex ||
         l == VertexLayout::PosNormalUvUvVertex || l == VertexLayout::PosNormalColorUvUvVertex;
}
bool HasColour(VertexLayout l) {
  return l == VertexLayout::PosColorVertex || l == VertexLayout::PosColorUvVertex ||
         l == VertexLayout::PosNormalColorVertex || l == VertexLayout::PosNormalColorUvVertex ||
         l == VertexLayout::PosNormalColorUvUvVertex || l == VertexLayout::PosColorUvUvVertex;
}
int Layers(VertexLayout l) {
  switch (l) {
    case VertexLayout::PosUvVertex:
    case VertexLayout::PosColorUvVertex:
    case VertexLayout::PosNormalUvVertex:
    case VertexLayout::PosNormalColorUvVertex:
      return 1;
    case VertexLayout::PosUvUvVertex:
    case VertexLayout::PosNormalUvUvVertex:
    case VertexLayout::PosNormalColorUvUvVertex:
    case VertexLayout::PosColorUvUvVertex:
      return 2;
    default:
      return 0;
  }
}

struct EffectPixels : test::RendererProgramsFixture {
  IDirect3DTexture9* target = nullptr;
  IDirect3DSurface9* surface = nullptr;
  std::vector<IDirect3DTexture9*> textures;

  void SetUp() override {
    RendererProgramsFixture::SetUp();
    Create();
    ASSERT_EQ(device->CreateTexture(kTargetSize, kTargetSize, 1, D3DUSAGE_RENDERTARGET,
                                    D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target, nullptr),
              D3D_OK);
    ASSERT_EQ(target->GetSurfaceLevel(0, &surface), D3D_OK);
  }
  void TearDown() override {
    for (IDirect3DTexture9* t : textures) t->Release();
    if (surface) surface->Release();
    if (target) target->Release();
    RendererProgramsFixture::TearDown();
  }

  // A 1 x 1 texture of one colour on `stage`.
  void Texture(DWORD stage, D3DCOLOR colour) {
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(
        device->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr),
        D3D_OK);
    D3DLOCKED_RECT rect{};
    ASSERT_EQ(texture->LockRect(0, &rect, nullptr, 0), D3D_OK);
    std::memcpy(rect.pBits, &colour, 4);
    texture->UnlockRect(0);
    textures.push_back(texture);
    device->SetTexture(stage, texture);
  }

  // Sends a value the way the renderer does: to the stage and register of
  // the program's location word, nothing when the program lacks it.
  void Send(const ShaderProgram& program, ShaderConstantName name, const float* values,
            UINT registers) {
    const ShaderConstantLocation location = program.Locations[name];
    const UINT reg = location & kShaderLocationRegisterMask;
    if (location & kShaderLocationPixel)
      device->SetPixelShaderConstantF(reg, values, registers);
    else if (location & kShaderLocationVertex)
      device->SetVertexShaderConstantF(reg, values, registers);
  }
  void Send(const ShaderProgram& program, ShaderConstantName name, const Float4& value) {
    Send(program, name, &value.x, 1);
  }
  void SendMatrix(const ShaderProgram& program, ShaderConstantName name, const Matrix& m) {
    float columns[4][4];
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) columns[c][r] = m.m[r][c];
    Send(program, name, &columns[0][0], 4);
  }

  // The renderer's starting values for the material (white, a specular
  // power of 1), identity matrices, no light, no offset, no scroll.
  void SendDefaults(const ShaderProgram& program) {
    for (ShaderConstantName m :
         {ShaderConstant_WorldViewProjMatrix, ShaderConstant_WorldViewMatrix,
          ShaderConstant_WorldViewProjTexMatrix, ShaderConstant_InverseProjMatrix})
      SendMatrix(program, m, kIdentity);
    Send(program, ShaderConstant_DiffuseColor, {1, 1, 1, 1});
    Send(program, ShaderConstant_ColorScale, {1, 1, 1, 1});
    Send(program, ShaderConstant_OffsetPosition, {0, 0, 0, 1});
    for (ShaderConstantName v :
         {ShaderConstant_AmbientLightColor, ShaderConstant_LightColor, ShaderConstant_LightDir,
          ShaderConstant_EmissionColor, ShaderConstant_Texture0Scroll,
          ShaderConstant_Texture1Scroll, ShaderConstant_FogColor})
      Send(program, v, {0, 0, 0, 0});
    Send(program, ShaderConstant_SpecularColorAndPow, {1, 1, 1, 1});
    Send(program, ShaderConstant_FogArea, {1, 0, 0, 0});
    Send(program, ShaderConstant_SoftThreshold, {1, 1, 1, 1});
  }

  void Begin(const ShaderProgram& program) {
    ASSERT_EQ(device->SetRenderTarget(0, surface), D3D_OK);
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0), D3D_OK);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    device->SetVertexDeclaration(program.Declaration);
    device->SetVertexShader(program.VertexShader);
    device->SetPixelShader(program.PixelShader);
  }
  void Draw(D3DPRIMITIVETYPE type, UINT count, const VertexWriter& vertices, UINT stride) {
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    EXPECT_EQ(device->DrawPrimitiveUP(type, count, vertices.bytes().data(), stride), D3D_OK);
    ASSERT_EQ(device->EndScene(), D3D_OK);
  }
  std::vector<uint32_t> Pixels() { return test::ReadPixels32(device, surface); }
};

// One case of the slot programs: the program of (group, features), the
// values that differ from the defaults, the stage textures, the vertex
// colour and normal, and the colour expected over the whole quad.
struct PieceCase {
  const char* piece;
  std::uint32_t group, features;
  std::vector<std::pair<ShaderConstantName, Float4>> values;
  D3DCOLOR base, sub, depth;  // 0: no texture
  D3DCOLOR vertexColour;
  Float4 normal;
  D3DCOLOR expected;
};

TEST_F(EffectPixels, EachFeaturePieceDrawsItsFormula) {
  using V = std::vector<std::pair<ShaderConstantName, Float4>>;
  const Float4 kFacing{0, 0, 1, 0};
  const PieceCase cases[] = {
      // DiffuseColor x vertex colour x ColorScale; alpha likewise.
      {"colour product", 0, 1,
       V{{ShaderConstant_DiffuseColor, {1, 0.5f, 1, 1}},
         {ShaderConstant_ColorScale, {1, 1, 0.5f, 1}}},
       0, 0, 0, 0x80FFFFFF, kFacing, 0x80FF7F7F},
      // (LightColor x d + Ambient) x Diffuse + Emission with d = 1; alpha is
      // DiffuseColor.a x ColorScale.a, not lit.
      {"lighting", 0, 4,
       V{{ShaderConstant_DiffuseColor, {1, 1, 1, 0.5f}},
         {ShaderConstant_LightDir, {0, 0, 1, 0}},
         {ShaderConstant_LightColor, {0.5f, 0.5f, 0.5f, 0}},
         {ShaderConstant_AmbientLightColor, {0.25f, 0, 0, 0}},
         {ShaderConstant_EmissionColor, {0, 0.25f, 0, 0}}},
       0, 0, 0, 0, kFacing, 0x80BFBF7F},
      // Half the light: d = cos 60 degrees.
      {"lighting by the angle", 0, 5,
       V{{ShaderConstant_LightDir, {0, 0.8660254f, 0.5f, 0}},
         {ShaderConstant_LightColor, {1, 1, 1, 0}}},
       0, 0, 0, 0xFFFFFFFF, kFacing, 0xFF7F7F7F},
      // Texture groups: c = DiffuseColor, b and s the two layers.
      {"Basic: c x b", 0, 16, V{{ShaderConstant_DiffuseColor, {1, 0.5f, 0.25f, 1}}}, 0xFF7FFFFF, 0,
       0, 0, kFacing, 0xFF7F7F3F},
      {"Alpha: c x b x s.a, transparent black for s.a 0", 1, 16, V{}, 0xFFFFFFFF, 0x00FFFFFF, 0, 0,
       kFacing, 0x00000000},
      {"Alpha with s.a one half", 1, 16, V{}, 0xFFFFFFFF, 0x80FFFFFF, 0, 0, kFacing, 0x80808080},
      {"Add: c x b + s", 2, 16, V{{ShaderConstant_DiffuseColor, {0.5f, 0.5f, 0.5f, 1}}}, 0x80FFFFFF,
       0xFF400040, 0, 0, kFacing, 0x80BF7FBF},
      {"Sub: c x b - s", 3, 16, V{{ShaderConstant_DiffuseColor, {0.5f, 0.5f, 0.5f, 1}}}, 0x80FFFFFF,
       0xFF400040, 0, 0, kFacing, 0x803F7F3F},
      {"Reverse with a black first layer gives the second layer", 4, 16, V{}, 0xFF000000,
       0x80406080, 0, 0, kFacing, 0xFF406080},
      {"Reverse: s - c x b", 4, 16, V{}, 0xFF202020, 0x80406080, 0, 0, kFacing, 0xFF204060},
      {"Normalmapping group without the tangent frame: c x b only", 5, 16, V{}, 0xFF7F7F7F,
       0x01FFFFFF, 0, 0, kFacing, 0xFF7F7F7F},
      // Fog by clip w = 1: FogArea (1, 0) keeps the colour, (0, 0) gives
      // FogColor, alpha included, before the texture.
      {"fog (1, 0)", 0, 65, V{{ShaderConstant_FogColor, {0, 0, 1, 0}}}, 0, 0, 0, 0xFFFF0000,
       kFacing, 0xFFFF0000},
      {"fog (0, 0)", 0, 65,
       V{{ShaderConstant_FogArea, {0, 0, 0, 0}}, {ShaderConstant_FogColor, {0, 0, 1, 0.5f}}}, 0, 0,
       0, 0xFFFF0000, kFacing, 0x800000FF},
      {"fog half way, then the texture", 0, 81,
       V{{ShaderConstant_FogArea, {0.5f, 0, 0, 0}}, {ShaderConstant_FogColor, {0, 0, 1, 1}}},
       0xFF00FF00, 0, 0, 0xFFFFFFFF, kFacing, 0xFF007F00},
      // Depth fade against a scene depth of 0.25 at clip z 0.5:
      // alpha x saturate(|0.5 - 0.25| x SoftThreshold).
      {"depth fade", 0, 9, V{{ShaderConstant_SoftThreshold, {2, 2, 2, 2}}}, 0, 0, 0xFF400000,
       0xFFFFFFFF, kFacing, 0x7FFFFFFF},
      {"depth fade with SoftThreshold 0 is invisible", 0, 9,
       V{{ShaderConstant_SoftThreshold, {0, 0, 0, 0}}}, 0, 0, 0xFF400000, 0xFFFFFFFF, kFacing,
       0x00FFFFFF},
      // In view-space depth through InverseProjMatrix (here z doubled):
      // |2 x 0.5 - 2 x 0.25| x 1.
      {"view-space depth fade", 0, 41, V{}, 0, 0, 0xFF400000, 0xFFFFFFFF, kFacing, 0x7FFFFFFF},
  };
  for (const PieceCase& c : cases) {
    SCOPED_TRACE(c.piece);
    const ShaderProgram* program = FindSlotProgram(*table, c.group, c.features);
    ASSERT_NE(program, nullptr);
    const VertexLayout layout = shaders::kEffectProgramCode[program - table->Programs].layout;
    Begin(*program);
    SendDefaults(*program);
    for (const auto& [name, value] : c.values) Send(*program, name, value);
    if (c.features & ShaderFeature_LinearDepthFade) {
      Matrix doubleZ = kIdentity;
      doubleZ.m[2][2] = 2;
      SendMatrix(*program, ShaderConstant_InverseProjMatrix, doubleZ);
    }
    device->SetTexture(0, nullptr);
    device->SetTexture(1, nullptr);
    device->SetTexture(2, nullptr);
    if (c.base) Texture(0, c.base);
    if (c.sub) Texture(1, c.sub);
    if (c.depth) Texture(2, c.depth);
    // A quad over the target at clip z 0.5.
    VertexWriter quad;
    UINT stride = 0;
    for (auto [x, y] : {std::pair{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}}) {
      const size_t before = quad.bytes().size();
      quad.F3(x, y, 0.5f);
      if (HasNormal(layout)) quad.F3(c.normal.x, c.normal.y, c.normal.z);
      if (HasColour(layout)) quad.Colour(c.vertexColour);
      for (int layer = 0; layer < Layers(layout); ++layer) quad.F2(0.5f, 0.5f);
      stride = static_cast<UINT>(quad.bytes().size() - before);
    }
    Draw(D3DPT_TRIANGLESTRIP, 2, quad, stride);
    const std::vector<uint32_t> pixels = Pixels();
    ASSERT_EQ(pixels.size(), size_t(kTargetSize * kTargetSize));
    EXPECT_TRUE(NearColour(pixels[0], c.expected));
    EXPECT_TRUE(NearColour(pixels[kTargetSize * kTargetSize / 2 + kTargetSize / 2], c.expected));
  }
}

// The highlight from the eye and the light half way between: with the eye
// along +z (the quad 1000 units in front of it) and the light 45 degrees
// up, h is 22.5 degrees from the normal: 0.9239 ^ 8 = 0.531 of
// LightColor x specular colour.
TEST_F(EffectPixels, SpecularAddsTheHighlightOfTheHalfwayDirection) {
  const ShaderProgram* program = FindSlotProgram(*table, 0, 6);
  ASSERT_NE(program, nullptr);
  Begin(*program);
  SendDefaults(*program);
  SendMatrix(*program, ShaderConstant_WorldViewMatrix, Translation(0, 0, -1000));
  Send(*program, ShaderConstant_LightDir, {0, 0.70710678f, 0.70710678f, 0});
  Send(*program, ShaderConstant_LightColor, {1, 1, 1, 0});
  Send(*program, ShaderConstant_SpecularColorAndPow, {1, 0.5f, 0, 8});
  Send(*program, ShaderConstant_DiffuseColor, {0, 0, 0, 1});
  VertexWriter quad;
  for (auto [x, y] : {std::pair{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}})
    quad.F3(x, y, 0.5f).F3(0, 0, 1);
  Draw(D3DPT_TRIANGLESTRIP, 2, quad, 24);
  const std::vector<uint32_t> pixels = Pixels();
  ASSERT_FALSE(pixels.empty());
  // 0.531 x 255 = 135 red, half that green; the alpha is the diffuse one.
  EXPECT_TRUE(NearColour(pixels[kTargetSize * 8 + 8], 0xFF874300, 3));
}

// Programs 117 and 111 (group 5, feature words 23 and 31): the highlight
// from the normal map in SubTexture, with the eye and light in the vertex's
// tangent frame. A normal map texel (0.5, 0.5, 1) is the tangent frame's own
// normal; the eye along +z and the light 45 degrees up give 0.9239 ^ 8 =
// 0.531 of the specular colour over BaseTexture x colour; 111 also fades.
TEST_F(EffectPixels, NormalMappedProgramsLightFromTheNormalMap) {
  struct Case {
    std::uint32_t features;
    float softThreshold;
    D3DCOLOR expected;
  };
  // rgb (1, 0.5, 0) x 0.531 + 0.125; depth fade |0.5 - 0.25| x 2.
  for (const Case& c : {Case{23, 0, 0xFFA86420}, Case{31, 2, 0x7FA86420}}) {
    SCOPED_TRACE(c.features);
    const ShaderProgram* program = FindSlotProgram(*table, 5, c.features);
    ASSERT_NE(program, nullptr);
    Begin(*program);
    SendDefaults(*program);
    SendMatrix(*program, ShaderConstant_WorldViewMatrix, Translation(0, 0, -1000));
    Send(*program, ShaderConstant_LightDir, {0, 0.70710678f, 0.70710678f, 0});
    Send(*program, ShaderConstant_SpecularColorAndPow, {1, 0.5f, 0, 8});
    Send(*program, ShaderConstant_SoftThreshold, {c.softThreshold, 0, 0, 0});
    device->SetTexture(2, nullptr);
    Texture(0, 0xFF202020);
    Texture(1, 0xFF8080FF);
    Texture(2, 0xFF400000);
    VertexWriter quad;
    for (auto [x, y] : {std::pair{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}}) {
      quad.F3(x, y, 0.5f).Colour(0xFFFFFFFF).F2(0.5f, 0.5f);
      quad.F3(1, 0, 0).F3(0, 1, 0).F3(0, 0, 1);
    }
    Draw(D3DPT_TRIANGLESTRIP, 2, quad, 60);
    const std::vector<uint32_t> pixels = Pixels();
    ASSERT_FALSE(pixels.empty());
    EXPECT_TRUE(NearColour(pixels[kTargetSize * 8 + 8], c.expected, 3));
  }
}

// Program 246: a point sprite of PointSpriteScale x size / clip z pixels,
// textured across the point.
TEST_F(EffectPixels, PointSpritesTakeTheirSizeOverClipZ) {
  ShaderProgram& program = table->Programs[kPointSpriteProgram];
  IDirect3DTexture9* quadrants = nullptr;
  ASSERT_EQ(
      device->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &quadrants, nullptr),
      D3D_OK);
  textures.push_back(quadrants);
  D3DLOCKED_RECT rect{};
  ASSERT_EQ(quadrants->LockRect(0, &rect, nullptr, 0), D3D_OK);
  const D3DCOLOR texels[2][2] = {{0xFFFF0000, 0xFF008000}, {0xFF0000FF, 0xFFFFFFFF}};
  for (int y = 0; y < 2; ++y)
    std::memcpy(static_cast<uint8_t*>(rect.pBits) + y * rect.Pitch, texels[y], 8);
  quadrants->UnlockRect(0);

  struct Case {
    const char* what;
    float z, size;
    int expectedSide;  // pixels on a side; 0: at most one pixel
  };
  const Case cases[] = {
      {"scale 2 x size 2 / z 0.5", 0.5f, 2, 8},
      {"scale 2 x size 1 / z 0.5", 0.5f, 1, 4},
      {"size 0", 0.5f, 0, 0},
      // The flat camera's clip z 0: size 0, not an infinite point.
      {"clip z 0", 0.0f, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Begin(program);
    SendDefaults(program);
    Send(program, ShaderConstant_PointSpriteScale, {2, 2, 2, 2});
    device->SetTexture(0, quadrants);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    device->SetRenderState(D3DRS_POINTSPRITEENABLE, TRUE);
    device->SetRenderState(D3DRS_POINTSIZE_MIN, FloatBits(0.0f));
    device->SetRenderState(D3DRS_POINTSIZE_MAX, FloatBits(256.0f));
    VertexWriter point;
    point.F3(0, 0, c.z).F(c.size).Colour(0xFFFFFFFF);
    Draw(D3DPT_POINTLIST, 1, point, 20);
    device->SetRenderState(D3DRS_POINTSPRITEENABLE, FALSE);
    const std::vector<uint32_t> pixels = Pixels();
    ASSERT_EQ(pixels.size(), size_t(kTargetSize * kTargetSize));
    int covered = 0, left = kTargetSize, top = kTargetSize;
    for (int y = 0; y < kTargetSize; ++y)
      for (int x = 0; x < kTargetSize; ++x)
        if (pixels[y * kTargetSize + x] != 0xFF00FF00) {
          ++covered;
          left = std::min(left, x);
          top = std::min(top, y);
        }
    if (c.expectedSide == 0) {
      EXPECT_LE(covered, 1);
      continue;
    }
    EXPECT_EQ(covered, c.expectedSide * c.expectedSide);
    // The sprite's corners show the texture's corners.
    const int side = c.expectedSide;
    EXPECT_EQ(pixels[top * kTargetSize + left], 0xFFFF0000u);
    EXPECT_EQ(pixels[top * kTargetSize + left + side - 1], 0xFF008000u);
    EXPECT_EQ(pixels[(top + side - 1) * kTargetSize + left], 0xFF0000FFu);
    EXPECT_EQ(pixels[(top + side - 1) * kTargetSize + left + side - 1], 0xFFFFFFFFu);
  }
}

// Programs 247 and 248 with a palette of two joints: joint 0 stays, joint 1
// moves by (0.5, 0, 0). A quad over the target's left half moves by the
// blend of its joints, a negative fourth weight included.
TEST_F(EffectPixels, SkinnedProgramsBlendTheJointPalette) {
  // Registers 4i + k hold column k of joint i (the palette is sent as it is
  // kept, column-major).
  float palette[2][4][4] = {};
  for (int joint = 0; joint < 2; ++joint)
    for (int k = 0; k < 4; ++k) palette[joint][k][k] = 1;
  palette[1][0][3] = 0.5f;  // column 0's w: x + 0.5 w
  struct Case {
    const char* what;
    float weights[3];
    uint8_t joints[4];
    float shift;  // of the quad in clip x
  };
  const Case cases[] = {
      {"joint 0 alone", {1, 0, 0}, {0, 1, 1, 1}, 0},
      {"joint 1 alone", {1, 0, 0}, {1, 0, 0, 0}, 0.5f},
      {"half each", {0.5f, 0.5f, 0}, {0, 1, 0, 0}, 0.25f},
      // w3 = 1 - 1 - 1 = -1 on joint 0: 2 x joint 1 - joint 0 moves by 1.
      {"weights above one", {1, 1, 0}, {1, 1, 0, 0}, 1.0f},
  };
  for (uint32_t index : {kSkinnedModelProgram, kTexturedSkinnedModelProgram}) {
    ShaderProgram& program = table->Programs[index];
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "program " << index << ": " << c.what);
      Begin(program);
      SendDefaults(program);
      Send(program, ShaderConstant_JointMatrices, &palette[0][0][0], 8);
      // Unlit white: ambient 1, no light, no highlight.
      Send(program, ShaderConstant_AmbientLightColor, {1, 1, 1, 0});
      device->SetTexture(0, nullptr);
      if (index == kTexturedSkinnedModelProgram) Texture(0, 0xFF00FFFF);
      VertexWriter quad;
      for (auto [x, y] : {std::pair{-1.0f, -1.0f}, {-1.0f, 1.0f}, {0.0f, -1.0f}, {0.0f, 1.0f}}) {
        quad.F3(x, y, 0.5f).F3(0, 0, 1).Colour(0xFFFFFFFF).F2(0.5f, 0.5f);
        quad.F3(c.weights[0], c.weights[1], c.weights[2]);
        uint32_t joints;
        std::memcpy(&joints, c.joints, 4);
        quad.Colour(joints);
      }
      Draw(D3DPT_TRIANGLESTRIP, 2, quad, 52);
      const std::vector<uint32_t> pixels = Pixels();
      ASSERT_EQ(pixels.size(), size_t(kTargetSize * kTargetSize));
      // Covered columns: clip x from -1 + shift to shift, 8 pixels a unit.
      const int first = static_cast<int>(c.shift * 8), last = first + 7;
      const uint32_t drawn = index == kTexturedSkinnedModelProgram ? 0xFF00FFFF : 0xFFFFFFFF;
      const uint32_t* row = &pixels[8 * kTargetSize];
      for (int x = 0; x < kTargetSize; ++x) {
        const bool inside = x >= first && x <= last;
        EXPECT_EQ(row[x], inside ? drawn : 0xFF00FF00u) << "column " << x;
      }
    }
  }
}

}  // namespace
}  // namespace lm3
