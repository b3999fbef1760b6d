// What the GPU-particle programs write and draw: each pass renders into
// float targets of a small particle map (one texel a particle) and the
// texels are read back, or draws the particles as point sprites.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "render/shaders/program_code.h"
#include "tests/d3d/renderer_programs_fixture.h"

namespace lm3 {
namespace {

using test::FloatBits;
using test::Releaser;

struct Float4 {
  float x, y, z, w;
};

constexpr UINT kSide = 4;  // particle maps of 4 x 4 particles
// Noise offsets that keep every scaled coordinate of a 4 x 4 map at least a
// seventh of a texel from a texel edge of the 32-texel noise volume, so that
// the card and this test pick the same texels.
constexpr float kNoiseShift = 18.0f / 4096.0f;

::testing::AssertionResult Near(const Float4& actual, const Float4& expected,
                                float tolerance = 1e-3f) {
  const float a[4] = {actual.x, actual.y, actual.z, actual.w};
  const float e[4] = {expected.x, expected.y, expected.z, expected.w};
  for (int i = 0; i < 4; ++i) {
    if (!(std::fabs(a[i] - e[i]) <= tolerance * std::max(1.0f, std::fabs(e[i])))) {
      return ::testing::AssertionFailure()
             << "(" << a[0] << ", " << a[1] << ", " << a[2] << ", " << a[3] << ") is not (" << e[0]
             << ", " << e[1] << ", " << e[2] << ", " << e[3] << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

struct ParticlePasses : test::RendererProgramsFixture {
  std::vector<IUnknown*> objects;  // released at the end
  std::vector<uint8_t> noise;      // the noise volume, z, y, x

  void SetUp() override {
    RendererProgramsFixture::SetUp();
    Create();
    ASSERT_NE(set->NoiseVolume, nullptr);
    D3DLOCKED_BOX box{};
    ASSERT_EQ(set->NoiseVolume->LockBox(0, &box, nullptr, D3DLOCK_READONLY), D3D_OK);
    for (int z = 0; z < 32; ++z)
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
          noise.push_back(
              static_cast<const uint8_t*>(box.pBits)[z * box.SlicePitch + y * box.RowPitch + x]);
    set->NoiseVolume->UnlockBox(0);
  }
  void TearDown() override {
    for (IUnknown* object : objects) object->Release();
    RendererProgramsFixture::TearDown();
  }

  // The noise volume at p with wrap addressing and point filtering.
  float Noise(float x, float y, float z) const {
    auto texel = [](float c) {
      return static_cast<int>(std::floor((c - std::floor(c)) * 32.0f)) & 31;
    };
    return noise[texel(z) * 1024 + texel(y) * 32 + texel(x)] / 255.0f;
  }

  IDirect3DTexture9* FloatTexture(UINT width, UINT height, const std::vector<Float4>& texels) {
    IDirect3DTexture9* texture = nullptr;
    EXPECT_EQ(device->CreateTexture(width, height, 1, 0, D3DFMT_A32B32G32R32F, D3DPOOL_MANAGED,
                                    &texture, nullptr),
              D3D_OK);
    if (!texture) return nullptr;
    objects.push_back(texture);
    D3DLOCKED_RECT rect{};
    EXPECT_EQ(texture->LockRect(0, &rect, nullptr, 0), D3D_OK);
    for (UINT y = 0; y < height; ++y)
      std::memcpy(static_cast<uint8_t*>(rect.pBits) + y * rect.Pitch, &texels[y * width],
                  width * sizeof(Float4));
    texture->UnlockRect(0);
    return texture;
  }
  IDirect3DTexture9* ColourTexture(D3DFORMAT format, uint32_t texel) {
    IDirect3DTexture9* texture = nullptr;
    EXPECT_EQ(device->CreateTexture(1, 1, 1, 0, format, D3DPOOL_MANAGED, &texture, nullptr),
              D3D_OK);
    if (!texture) return nullptr;
    objects.push_back(texture);
    D3DLOCKED_RECT rect{};
    EXPECT_EQ(texture->LockRect(0, &rect, nullptr, 0), D3D_OK);
    std::memcpy(rect.pBits, &texel, format == D3DFMT_A8 ? 1 : 4);
    texture->UnlockRect(0);
    return texture;
  }
  IDirect3DSurface9* Target(D3DFORMAT format, UINT side) {
    IDirect3DTexture9* texture = nullptr;
    EXPECT_EQ(device->CreateTexture(side, side, 1, D3DUSAGE_RENDERTARGET, format, D3DPOOL_DEFAULT,
                                    &texture, nullptr),
              D3D_OK);
    if (!texture) return nullptr;
    objects.push_back(texture);
    IDirect3DSurface9* surface = nullptr;
    EXPECT_EQ(texture->GetSurfaceLevel(0, &surface), D3D_OK);
    objects.push_back(surface);
    return surface;
  }
  std::vector<Float4> ReadFloats(IDirect3DSurface9* surface) {
    D3DSURFACE_DESC desc{};
    surface->GetDesc(&desc);
    IDirect3DSurface9* copy = nullptr;
    Releaser<IDirect3DSurface9> releaseCopy(copy);
    EXPECT_EQ(device->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format,
                                                  D3DPOOL_SYSTEMMEM, &copy, nullptr),
              D3D_OK);
    EXPECT_EQ(device->GetRenderTargetData(surface, copy), D3D_OK);
    D3DLOCKED_RECT rect{};
    EXPECT_EQ(copy->LockRect(&rect, nullptr, D3DLOCK_READONLY), D3D_OK);
    std::vector<Float4> texels(desc.Width * desc.Height);
    for (UINT y = 0; y < desc.Height; ++y)
      std::memcpy(&texels[y * desc.Width], static_cast<const uint8_t*>(rect.pBits) + y * rect.Pitch,
                  desc.Width * sizeof(Float4));
    copy->UnlockRect();
    return texels;
  }

  void Use(std::uint32_t category, std::uint32_t index) {
    SelectShaderProgram(*set, index, category);
    device->SetVertexDeclaration(set->CurrentProgram->Declaration);
    device->SetVertexShader(set->CurrentProgram->VertexShader);
    device->SetPixelShader(set->CurrentProgram->PixelShader);
  }
  void Vector(std::uint32_t word, const Float4& value) {
    SetParticleProgramVector(*set, Holder(), &value.x, word);
  }
  // A matrix as the passes send it: transposed, four registers.
  void Matrix(std::uint32_t word, const float rows[4][4]) {
    float columns[4][4];
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) columns[c][r] = rows[r][c];
    const ShaderConstantLocation location = set->CurrentLocations[word];
    const UINT reg = location & kShaderLocationRegisterMask;
    if (location & kShaderLocationPixel)
      device->SetPixelShaderConstantF(reg, &columns[0][0], 4);
    else
      device->SetVertexShaderConstantF(reg, &columns[0][0], 4);
  }
  void Sampler(std::uint32_t word, IDirect3DBaseTexture9* texture) {
    const ShaderConstantLocation location = set->CurrentLocations[word];
    ASSERT_NE(location, kAbsentParticleSampler) << "word " << word;
    device->SetTexture(location & kShaderLocationRegisterMask, texture);
    SetParticleSamplerFilter(*set, Holder(), word, D3DTEXF_POINT);
    SetParticleSamplerAddress(*set, Holder(), word, D3DTADDRESS_CLAMP);
  }
  void NoiseSampler(std::uint32_t word) {
    Sampler(word, set->NoiseVolume);
    SetParticleSamplerAddress(*set, Holder(), word, D3DTADDRESS_WRAP);
  }

  // One point per particle of a side x side map at its texel's centre.
  void DrawTexelPoints(UINT side) {
    std::vector<float> centres;
    for (UINT y = 0; y < side; ++y)
      for (UINT x = 0; x < side; ++x) {
        centres.push_back((x + 0.5f) / side);
        centres.push_back((y + 0.5f) / side);
      }
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_POINTLIST, side * side, centres.data(), 8), D3D_OK);
    ASSERT_EQ(device->EndScene(), D3D_OK);
  }
  // Renders a pass over side x side targets: the viewport of the map.
  void SetTargets(IDirect3DSurface9* first, IDirect3DSurface9* second) {
    ASSERT_EQ(device->SetRenderTarget(0, first), D3D_OK);
    ASSERT_EQ(device->SetRenderTarget(1, second), D3D_OK);
    device->SetDepthStencilSurface(nullptr);
  }
};

// Category 0, index 0: value = VarianceScalar x (noise3 x NoiseScalar +
// NoiseOffset) + InitialValue, w = start = min(r - WParam.z x (v + u /
// WParam.w), 0) with r = WParam.x + WParam.y x (N_4 x NoiseScalar.w +
// NoiseOffset.w); index 5 places points in a box shell.
TEST_F(ParticlePasses, InitialStatesFollowTheirFormulas) {
  const Float4 noiseScalar{2, 1, 0.5f, 1}, noiseOffset{-1, 0, 0.25f, 0.5f};
  const Float4 variance{1, 2, 3, 1}, initial{10, 20, 30, 0}, wParam{-2, 4, 3, 4};
  const Float4 radius{1, 2, 3, 0.5f};
  IDirect3DSurface9* target = Target(D3DFMT_A32B32G32R32F, kSide);
  ASSERT_NE(target, nullptr);
  for (std::uint32_t index : {0u, 5u}) {
    SCOPED_TRACE("initial-state program " + std::to_string(index));
    SetTargets(target, nullptr);
    Use(ParticleProgramCategory_InitialState, index);
    Vector(InitialStateWord_Time, {kNoiseShift, 0, 0, 0});
    Vector(InitialStateWord_NoiseUVOffset, {kNoiseShift, 0, 0, 0});
    Vector(InitialStateWord_NoiseScalar, noiseScalar);
    Vector(InitialStateWord_NoiseOffset, noiseOffset);
    Vector(InitialStateWord_VarianceScalar, variance);
    Vector(InitialStateWord_InitialValue, initial);
    Vector(InitialStateWord_WParam, wParam);
    Vector(InitialStateWord_Radius, radius);
    NoiseSampler(InitialStateWord_NoiseTexture);
    DrawTexelPoints(kSide);
    const std::vector<Float4> texels = ReadFloats(target);
    ASSERT_EQ(texels.size(), size_t(kSide * kSide));
    for (UINT y = 0; y < kSide; ++y) {
      for (UINT x = 0; x < kSide; ++x) {
        const float u = (x + 0.5f) / kSide, v = (y + 0.5f) / kSide;
        const float qx = u + kNoiseShift, qy = v + kNoiseShift, t = kNoiseShift;
        float n[7];
        for (int k = 1; k <= 6; ++k) n[k] = Noise(k * qx, k * qy, k * t);
        Float4 expected;
        if (index == 0) {
          const float r = wParam.x + wParam.y * (n[4] * noiseScalar.w + noiseOffset.w);
          expected = {variance.x * (n[1] * noiseScalar.x + noiseOffset.x) + initial.x,
                      variance.y * (n[2] * noiseScalar.y + noiseOffset.y) + initial.y,
                      variance.z * (n[3] * noiseScalar.z + noiseOffset.z) + initial.z,
                      std::min(r - wParam.z * (v + u / wParam.w), 0.0f)};
        } else {
          // The box b = Radius x (2 noise3 - 1), one axis (by N_4) pushed
          // into the shell by the sign-keeping f of e = 2 N_5 - 1.
          float b[3] = {radius.x * (2 * n[1] - 1), radius.y * (2 * n[2] - 1),
                        radius.z * (2 * n[3] - 1)};
          const float g = (2 * n[5] - 1) * (1 - radius.w);
          const float f = g > 0 ? radius.w + g : g - radius.w;
          const int axis = n[4] < 0.334f ? 0 : n[4] < 0.667f ? 1 : 2;
          const float r[3] = {radius.x, radius.y, radius.z};
          b[axis] = f * r[axis];
          expected = {b[0], b[1], b[2], 0};
        }
        EXPECT_TRUE(Near(texels[y * kSide + x], expected)) << "particle " << x << ", " << y;
      }
    }
  }
}

// Index 3 with Radius.w = 1 puts every point on the sphere's surface, and
// polar angles 0 to 90 degrees keep it to the upper half.
TEST_F(ParticlePasses, SphereShellOfRadiusOneIsItsSurface) {
  const Float4 radius{1, 2, 3, 1};
  IDirect3DSurface9* target = Target(D3DFMT_A32B32G32R32F, kSide);
  ASSERT_NE(target, nullptr);
  SetTargets(target, nullptr);
  Use(ParticleProgramCategory_InitialState, 3);
  Vector(InitialStateWord_Time, {kNoiseShift, 0, 0, 0});
  Vector(InitialStateWord_NoiseUVOffset, {kNoiseShift, 0, 0, 0});
  Vector(InitialStateWord_Radius, radius);
  Vector(InitialStateWord_Angle, {0, 360, 0, 90});
  NoiseSampler(InitialStateWord_NoiseTexture);
  DrawTexelPoints(kSide);
  for (const Float4& p : ReadFloats(target)) {
    const float x = p.x / radius.x, y = p.y / radius.y, z = p.z / radius.z;
    EXPECT_NEAR(x * x + y * y + z * z, 1.0f, 1e-3f);
    EXPECT_GE(y, -1e-4f);
    EXPECT_EQ(p.w, 0.0f);
  }
}

// Category 1: one step of dt = 0.5 into both targets.
struct StepCase {
  const char* what;
  Float4 position, velocity;  // (xyz, age), (xyz, life)
  Float4 newPosition, newVelocity;
};

TEST_F(ParticlePasses, StepMovesAgesAndEndsParticlesOnBothTargets) {
  // Gravity (0, -2, 0), deceleration 0.1: Vd = (V + G dt) x (1 - 0.1 dt).
  const StepCase cases[] = {
      {"living: moved with the old velocity",
       {1, 2, 3, 1},
       {2, 0, 0, 10},
       {2, 2, 3, 1.5f},
       {1.9f, -0.95f, 0, 10}},
      {"born in this step", {0, 0, 0, -0.25f}, {0, 4, 0, 1}, {0, 2, 0, 0.25f}, {0, 2.85f, 0, 1}},
      {"not yet born: only the age moves",
       {5, 5, 5, -2},
       {1, 1, 1, 3},
       {5, 5, 5, -1.5f},
       {1, 1, 1, 3}},
      {"age reaching the life exactly is dead: age life + 1",
       {7, 8, 9, 2.5f},
       {1, 0, 0, 3},
       {7, 8, 9, 4},
       {1, 0, 0, 3}},
  };
  std::vector<Float4> positions(kSide * kSide, {0, 0, 0, -100});
  std::vector<Float4> velocities(kSide * kSide, {0, 0, 0, 1});
  for (size_t i = 0; i < std::size(cases); ++i) {
    positions[i] = cases[i].position;
    velocities[i] = cases[i].velocity;
  }
  IDirect3DTexture9* positionMap = FloatTexture(kSide, kSide, positions);
  IDirect3DTexture9* velocityMap = FloatTexture(kSide, kSide, velocities);
  IDirect3DSurface9* newPositions = Target(D3DFMT_A32B32G32R32F, kSide);
  IDirect3DSurface9* newVelocities = Target(D3DFMT_A32B32G32R32F, kSide);
  ASSERT_TRUE(positionMap && velocityMap && newPositions && newVelocities);
  SetTargets(newPositions, newVelocities);
  Use(ParticleProgramCategory_Step, 1);
  Vector(StepWord_ElapsedTime, {0.5f, 0, 0, 0});
  Vector(StepWord_Gravity, {0, -2, 0, 0});
  Vector(StepWord_Deceleration, {0.1f, 0, 0, 0});
  Vector(StepWord_NoiseParam, {0, 0, 0, 0});
  Sampler(StepWord_PositionMap, positionMap);
  Sampler(StepWord_VelocityMap, velocityMap);
  NoiseSampler(StepWord_NoiseTexture);
  DrawTexelPoints(kSide);
  device->SetRenderTarget(1, nullptr);
  const std::vector<Float4> p = ReadFloats(newPositions), v = ReadFloats(newVelocities);
  ASSERT_EQ(p.size(), size_t(kSide * kSide));
  ASSERT_EQ(v.size(), size_t(kSide * kSide));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_TRUE(Near(p[i], cases[i].newPosition));
    EXPECT_TRUE(Near(v[i], cases[i].newVelocity));
  }
}

// With the initial-state maps a dead particle starts again from them; with
// the birth transform a particle born in the step leaves the emitter's
// space; the push along the direction of travel takes the length over the
// whole texel, life included.
TEST_F(ParticlePasses, StepVariantsRestartTransformAndPush) {
  const float scaleXMoveX[4][4] = {{2, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {10, 0, 0, 1}};
  struct Variant {
    const char* what;
    std::uint32_t index;
    Float4 gravity;
    Float4 position, velocity, newPosition, newVelocity;
  };
  const Variant variants[] = {
      {"restart from the initial state",
       0,
       {0, 0, 0, 0},
       {1, 1, 1, 2.75f},
       {1, 0, 0, 3},
       {100, 200, 300, -1},
       {4, 5, 6, 7}},
      // (P, 1) x W = (12, 0, 0), V x W = (2, 0, 0), then moved by dt.
      {"transformed at birth",
       3,
       {0, 0, 0, 0},
       {1, 0, 0, -0.25f},
       {1, 0, 0, 2},
       {13, 0, 0, 0.25f},
       {2, 0, 0, 2}},
      {"living particles are not transformed",
       3,
       {0, 0, 0, 0},
       {1, 0, 0, 1},
       {1, 0, 0, 2},
       {1.5f, 0, 0, 1.5f},
       {1, 0, 0, 2}},
      // |(3, 0, 0, 4)| = 5: V + 1 x V / 5 = (3.6, 0, 0).
      {"push along the travel",
       1,
       {0, 0, 0, 1},
       {0, 0, 0, 1},
       {3, 0, 0, 4},
       {1.5f, 0, 0, 1.5f},
       {3.6f, 0, 0, 4}},
  };
  for (const Variant& c : variants) {
    SCOPED_TRACE(c.what);
    IDirect3DTexture9* positionMap = FloatTexture(1, 1, {c.position});
    IDirect3DTexture9* velocityMap = FloatTexture(1, 1, {c.velocity});
    IDirect3DTexture9* origPositions = FloatTexture(1, 1, {{100, 200, 300, -1}});
    IDirect3DTexture9* origVelocities = FloatTexture(1, 1, {{4, 5, 6, 7}});
    IDirect3DSurface9* newPositions = Target(D3DFMT_A32B32G32R32F, 1);
    IDirect3DSurface9* newVelocities = Target(D3DFMT_A32B32G32R32F, 1);
    ASSERT_TRUE(newPositions && newVelocities);
    SetTargets(newPositions, newVelocities);
    Use(ParticleProgramCategory_Step, c.index);
    Vector(StepWord_ElapsedTime, {0.5f, 0, 0, 0});
    Vector(StepWord_Gravity, c.gravity);
    Vector(StepWord_Deceleration, {0, 0, 0, 0});
    Vector(StepWord_NoiseParam, {0, 0, 0, 0});
    if (c.index >= 2) Matrix(StepWord_WMatrix, scaleXMoveX);
    Sampler(StepWord_PositionMap, positionMap);
    Sampler(StepWord_VelocityMap, velocityMap);
    if (c.index == 0 || c.index == 2) {
      Sampler(StepWord_OrigPositionMap, origPositions);
      Sampler(StepWord_OrigVelocityMap, origVelocities);
    }
    NoiseSampler(StepWord_NoiseTexture);
    DrawTexelPoints(1);
    device->SetRenderTarget(1, nullptr);
    EXPECT_TRUE(Near(ReadFloats(newPositions)[0], c.newPosition));
    EXPECT_TRUE(Near(ReadFloats(newVelocities)[0], c.newVelocity));
  }
}

// Turbulence turns the velocity but keeps the speed, and acts only on
// whole ages that are multiples of trunc(life x NoiseParam.y).
TEST_F(ParticlePasses, TurbulenceTurnsTheVelocityAtItsPeriodOnly) {
  // life 10 x 0.2: a period of 2; ages after the step 2.0 and 3.0.
  IDirect3DTexture9* positionMap = FloatTexture(2, 1, {{0, 0, 0, 1.5f}, {0, 0, 0, 2.5f}});
  IDirect3DTexture9* velocityMap = FloatTexture(2, 1, {{3, 4, 0, 10}, {3, 4, 0, 10}});
  IDirect3DSurface9* newPositions = Target(D3DFMT_A32B32G32R32F, 2);
  IDirect3DSurface9* newVelocities = Target(D3DFMT_A32B32G32R32F, 2);
  ASSERT_TRUE(newPositions && newVelocities);
  SetTargets(newPositions, newVelocities);
  Use(ParticleProgramCategory_Step, 1);
  Vector(StepWord_ElapsedTime, {0.5f, 0, 0, 0});
  Vector(StepWord_Gravity, {0, 0, 0, 0});
  Vector(StepWord_Deceleration, {0, 0, 0, 0});
  Vector(StepWord_NoiseParam, {0.1f, 0.2f, 0, 5});
  Sampler(StepWord_PositionMap, positionMap);
  Sampler(StepWord_VelocityMap, velocityMap);
  NoiseSampler(StepWord_NoiseTexture);
  DrawTexelPoints(2);
  device->SetRenderTarget(1, nullptr);
  const std::vector<Float4> v = ReadFloats(newVelocities);
  ASSERT_EQ(v.size(), 4u);
  const float turned = std::sqrt(v[0].x * v[0].x + v[0].y * v[0].y + v[0].z * v[0].z);
  EXPECT_NEAR(turned, 5.0f, 1e-3f);
  EXPECT_FALSE(Near(v[0], {3, 4, 0, 10}));
  EXPECT_TRUE(Near(v[1], {3, 4, 0, 10}));
}

// Category 2, index 0: each particle a point at its position through
// $u_WVPMatrix, of size colour/size-map alpha x SizeParam.x / clip z
// (clamped by the device's largest point size), hidden outside
// 0 < age <= life.
TEST_F(ParticlePasses, DrawPlacesSizesAndHidesParticles) {
  constexpr int kPixels = kTargetSize;
  struct Particle {
    Float4 position, velocity, colourSize;
  };
  const Particle particles[4] = {
      {{0, 0, 0.5f, 0.5f}, {0, 0, 0, 1}, {1, 0, 0, 2}},          // red, 2 x 1 / 0.5 = 4 pixels
      {{0.5f, 0.5f, 0.5f, 0}, {0, 0, 0, 1}, {0, 0, 1, 2}},       // age 0: hidden
      {{-0.75f, -0.5f, 0.5f, 1}, {0, 0, 0, 1}, {0, 1, 0, 200}},  // age = life: drawn, clamped
      {{0.5f, -0.5f, 0.5f, 2}, {0, 0, 0, 1}, {1, 1, 1, 2}},      // age above life: hidden
  };
  std::vector<Float4> positions, velocities, colourSizes;
  for (const Particle& p : particles) {
    positions.push_back(p.position);
    velocities.push_back(p.velocity);
    colourSizes.push_back(p.colourSize);
  }
  IDirect3DTexture9* positionMap = FloatTexture(2, 2, positions);
  IDirect3DTexture9* velocityMap = FloatTexture(2, 2, velocities);
  IDirect3DTexture9* colourSizeMap = FloatTexture(2, 2, colourSizes);
  IDirect3DTexture9* alphaMap = ColourTexture(D3DFMT_A8, 0xFF);
  IDirect3DTexture9* pattern = ColourTexture(D3DFMT_A8R8G8B8, 0xFF0000FF);  // corner 0, size 1
  IDirect3DTexture9* white = ColourTexture(D3DFMT_A8R8G8B8, 0xFFFFFFFF);
  IDirect3DSurface9* target = Target(D3DFMT_A8R8G8B8, kPixels);
  ASSERT_TRUE(positionMap && velocityMap && colourSizeMap && alphaMap && pattern && white &&
              target);
  SetTargets(target, nullptr);
  ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
  Use(ParticleProgramCategory_Draw, 0);
  // Everything moved right by a quarter of the target's half width.
  const float moveRight[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0.25f, 0, 0, 1}};
  Matrix(DrawWord_WVPMatrix, moveRight);
  Vector(DrawWord_SizeParam, {1, 1, 0, 0});
  Vector(DrawWord_ColorScale, {1, 1, 1, 1});
  Vector(DrawWord_OffsetPosition, {0, 0, 0, 1});
  Sampler(DrawWord_PositionMap, positionMap);
  Sampler(DrawWord_VelocityMap, velocityMap);
  Sampler(DrawWord_ColorSizeMap, colourSizeMap);
  Sampler(DrawWord_VertexAlphaMap, alphaMap);
  Sampler(DrawWord_PatternTexture, pattern);
  Sampler(DrawWord_ParticleTexture, white);
  device->SetRenderState(D3DRS_POINTSPRITEENABLE, TRUE);
  device->SetRenderState(D3DRS_POINTSIZE_MIN, FloatBits(0.0f));
  device->SetRenderState(D3DRS_POINTSIZE_MAX, FloatBits(6.0f));
  DrawTexelPoints(2);
  device->SetRenderState(D3DRS_POINTSPRITEENABLE, FALSE);
  const std::vector<uint32_t> pixels = test::ReadPixels32(device, target);
  ASSERT_EQ(pixels.size(), size_t(kPixels * kPixels));
  // Red: clip (0.25, 0) is pixel (10, 8); 4 pixels a side. Green: clip
  // (-0.5, -0.5) is pixel (4, 12); 400 pixels clamped to 6.
  int red = 0, green = 0, other = 0;
  for (int y = 0; y < kPixels; ++y) {
    for (int x = 0; x < kPixels; ++x) {
      const uint32_t p = pixels[y * kPixels + x];
      if (p == 0xFFFF0000) {
        ++red;
        EXPECT_TRUE(x >= 8 && x < 12 && y >= 6 && y < 10) << x << ", " << y;
      } else if (p == 0xFF00FF00) {
        ++green;
        EXPECT_TRUE(x >= 1 && x < 7 && y >= 9 && y < 15) << x << ", " << y;
      } else if (p != 0xFF000000) {
        ++other;
      }
    }
  }
  EXPECT_EQ(red, 16);
  EXPECT_EQ(green, 36);
  // The hidden particles get size 0: at most a pixel each where a device
  // draws zero-sized points at its smallest size.
  EXPECT_LE(other, 2);
}

}  // namespace
}  // namespace lm3
