// A MassParticle emitter's particles drawn as point sprites on the Wine
// device: where the camera puts them and how large, their alpha over their
// life, their texture, the effect's offset and the emitter's matrix, read
// back pixel by pixel; and what the draw leaves on the device.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "core/matrix.h"
#include "core/node_header.h"
#include "core/resource_registry.h"
#include "core/standard_hash.h"
#include "emitter_draw_fixture.h"
#include "mass_particle_emitter.h"
#include "render/draw_states.h"
#include "render/vertex_layout.h"
#include "stage_texture.h"

namespace lm3 {
namespace {

using test::Device9Call;
using test::NearColour;
using Emitter = test::MassParticleEmitter;
using Writer = test::MassParticleRecordWriter;

constexpr D3DCOLOR kBlue = 0xFF0000FF;

// The pixels that differ from the background, and the box around them.
struct Coverage {
  int count = 0;
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

Coverage Covered(const std::vector<std::uint32_t>& pixels, int side, D3DCOLOR background) {
  Coverage c;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      if ((pixels[y * side + x] & 0xFFFFFF) == (background & 0xFFFFFF)) continue;
      ++c.count;
      c.left = std::min(c.left, x);
      c.top = std::min(c.top, y);
      c.right = std::max(c.right, x);
      c.bottom = std::max(c.bottom, y);
    }
  }
  return c;
}

// Particles that are all born at once at `x, y, z`, standing still, white
// and opaque, drawn without blending as sprites of 2 x the viewport height
// x `sizeRate` pixels over their clip z.
auto StillParticles(float x, float y, float z, float sizeRate) {
  return [=](Writer& r) {
    r.Vec4("PositionValue", x, y, z)
        .Vec4("VelocityValue", 0, 0, 0)
        .Vec4("ColorSizeValue", 1, 1, 1, 1)
        .F32("ColorSizeRateX", sizeRate)
        .U32("AlphaType", BlendAlphaTypeConst_Constant)
        .F32("Alpha", 1.0f)
        .U32("BlendType", BlendTypeConst_Non)
        .String("TextureName", u"white");
  };
}

class MassParticleRenderTest : public test::MassParticleEmitterTest {
 protected:
  void SetUp() override {
    test::MassParticleEmitterTest::SetUp();
    if (HasFatalFailure()) return;
    GetResourceRegistry().Maps[ResourceTypeConst_Texture] = &textures_;
    RegisterTexture(u"white", {0xFFFFFFFF});
  }
  void TearDown() override {
    ReleaseEmitters();
    if (backBuffer_ != nullptr) {
      device->SetRenderTarget(0, backBuffer_);
      device->SetDepthStencilSurface(backDepth_);
    }
    GetResourceRegistry().Maps[ResourceTypeConst_Texture] = nullptr;
    for (IUnknown* object : objects_) object->Release();
    stageTextures_.clear();
    test::MassParticleEmitterTest::TearDown();
  }

  // A texture of one row registered under the name, as the host registers
  // textures.
  void RegisterTexture(const char16_t* name, const std::vector<D3DCOLOR>& texels) {
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(static_cast<UINT>(texels.size()), 1, 1, 0, D3DFMT_A8R8G8B8,
                                    D3DPOOL_MANAGED, &texture, nullptr),
              D3D_OK);
    objects_.push_back(texture);
    D3DLOCKED_RECT rect{};
    ASSERT_EQ(texture->LockRect(0, &rect, nullptr, 0), D3D_OK);
    std::memcpy(rect.pBits, texels.data(), texels.size() * 4);
    texture->UnlockRect(0);
    stageTextures_.push_back(std::make_unique<test::StageTexture>(texture));
    textures_.Add(name, stageTextures_.back().get());
  }

  // Draws from now on into a side x side target with a depth buffer of its
  // own (the viewport follows it).
  void UseTarget(int side) {
    targetSide_ = side;
    ASSERT_EQ(device->GetRenderTarget(0, &backBuffer_), D3D_OK);
    ASSERT_EQ(device->GetDepthStencilSurface(&backDepth_), D3D_OK);
    objects_.push_back(backBuffer_);
    objects_.push_back(backDepth_);
    ASSERT_EQ(device->CreateRenderTarget(side, side, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0,
                                         FALSE, &target_, nullptr),
              D3D_OK);
    objects_.push_back(target_);
    IDirect3DSurface9* depth = nullptr;
    ASSERT_EQ(device->CreateDepthStencilSurface(side, side, D3DFMT_D24S8, D3DMULTISAMPLE_NONE,
                                                0, TRUE, &depth, nullptr),
              D3D_OK);
    objects_.push_back(depth);
    device->SetRenderTarget(0, target_);
    device->SetDepthStencilSurface(depth);
  }

  // One frame drawn over a blue background: the target's pixels.
  std::vector<std::uint32_t> Frame(Emitter& emitter, bool stamped, float delta = 1.0f) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBlue, 1.0f, 0);
    Draw(emitter, stamped, delta);
    return target_ != nullptr ? test::ReadPixels32(device, target_) : test::ReadBackBuffer(device);
  }

  // The particles as they are at `age` frames: the first frame makes and
  // starts them without time passing, the second steps them by `age`, and
  // the third, without an update, draws what that step wrote.
  std::vector<std::uint32_t> ShowAtAge(Emitter& emitter, float age) {
    Draw(emitter);
    Draw(emitter, true, age);
    return Frame(emitter, false);
  }

  Coverage Sprite(const std::vector<std::uint32_t>& pixels) const {
    return Covered(pixels, targetSide_, kBlue);
  }

 private:
  StandardHash textures_;
  std::vector<std::unique_ptr<test::StageTexture>> stageTextures_;
  std::vector<IUnknown*> objects_;
  int targetSide_ = kSize;
  IDirect3DSurface9* target_ = nullptr;
  IDirect3DSurface9* backBuffer_ = nullptr;
  IDirect3DSurface9* backDepth_ = nullptr;
};

// The camera's view, then its projection, place each sprite; its size is
// the size map's over clip z, at most 100 pixels; at clip z 0 (the flat
// camera's plane), where the division has no finite result, nothing is
// drawn, not even the pixel a point of size 0 covers.
TEST_F(MassParticleRenderTest, SpritesSitWhereTheCameraPutsThemAtMostAHundredPixelsAcross) {
  UseTarget(128);
  Matrix44 view, projection;
  SetIdentityMatrix44(view);
  SetIdentityMatrix44(projection);
  view.m[12] = 0.5f;
  view.m[14] = 0.25f;
  projection.m[0] = 0.5f;
  struct Case {
    const char* what;
    float x, y, z, sizeRate;
    bool camera;
    int left, top, side;  // side 0: nothing drawn
  };
  const Case cases[] = {
      // Clip ((0.5 + 0.5) x 0.5, 0.5, 0.25 + 0.25) is pixel (96, 32); 2 x 128 / 64 / 0.5 = 8.
      {"placed by the camera", 0.5f, 0.5f, 0.25f, 1.0f / 64, true, 92, 28, 8},
      // 2 x 128 / 2 / 0.5 = 256 pixels, held at 100 around pixel (64, 64).
      {"held at 100", 0.0f, 0.0f, 0.5f, 0.5f, false, 14, 14, 100},
      {"at clip z 0", 0.0f, 0.0f, 0.0f, 1.0f / 64, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetIdentityMatrix44(info.ViewMatrix);
    SetIdentityMatrix44(info.ProjectionMatrix);
    Emitter& emitter = Make(4, StillParticles(c.x, c.y, c.z, c.sizeRate));
    if (c.camera) {
      info.ViewMatrix = view;
      info.ProjectionMatrix = projection;
    }
    const Coverage sprite = Sprite(ShowAtAge(emitter, 10));
    if (c.side == 0) {
      EXPECT_EQ(sprite.count, 0);
      continue;
    }
    EXPECT_EQ(sprite.count, c.side * c.side);
    EXPECT_EQ(sprite.left, c.left);
    EXPECT_EQ(sprite.top, c.top);
    EXPECT_EQ(sprite.right, c.left + c.side - 1);
    EXPECT_EQ(sprite.bottom, c.top + c.side - 1);
  }
}

// Particles not yet born, and dead ones that do not start again, leave no
// pixel.
TEST_F(MassParticleRenderTest, HiddenParticlesLeaveNoPixel) {
  struct Case {
    const char* what;
    std::uint32_t delay, life;
  };
  const Case cases[] = {{"not yet born", 100, 100}, {"dead", 0, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Emitter& emitter = Make(4, [&](Writer& r) {
      StillParticles(0, 0, 0.5f, 1.0f / 16)(r);
      r.U32("StartDelay", c.delay).U32("Life", c.life);
    });
    EXPECT_EQ(Sprite(ShowAtAge(emitter, 10)).count, 0);
  }
}

// The alpha curve (0 at birth, 1 at the end of the life) fades the white
// sprites over black by their age.
TEST_F(MassParticleRenderTest, TheAlphaCurveFollowsEachParticlesLife) {
  for (const float age : {25.0f, 75.0f}) {
    SCOPED_TRACE(age);
    Emitter& emitter = Make(4, [](Writer& r) {
      StillParticles(0, 0, 0.5f, 0.5f)(r);
      r.U32("AlphaType", BlendAlphaTypeConst_Curve)
          .FloatCurve("AlphaCurve", {{1, 0, 0, 0.0f, 0.0f}, {1, 0, 0, 1.0f, 1.0f}})
          .U32("BlendType", BlendTypeConst_Semitrans);
    });
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    Draw(emitter);
    Draw(emitter, true, age);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    Draw(emitter, false);
    const std::vector<std::uint32_t> pixels = test::ReadBackBuffer(device);
    const int red = (pixels[16 * kSize + 16] >> 16) & 0xFF;
    EXPECT_NEAR(red, 255.0f * age / 100.0f, 4.0f);
  }
}

// Without a registered texture the sprites show the soft round default:
// white in the middle, transparent black at the corners.
TEST_F(MassParticleRenderTest, TheDefaultTextureStandsInForAnUnregisteredOne) {
  struct Case {
    const char16_t* name;
    D3DCOLOR corner;
  };
  const Case cases[] = {{u"white", 0xFFFFFF}, {u"missing", 0x000000}, {u"", 0x000000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "texture of " << c.name[0] << " characters");
    // 2 x 32 / 4 / 0.5: a sprite over the whole target.
    Emitter& emitter = Make(4, [&](Writer& r) {
      StillParticles(0, 0, 0.5f, 0.25f)(r);
      r.String("TextureName", c.name);
    });
    const std::vector<std::uint32_t> pixels = ShowAtAge(emitter, 10);
    EXPECT_TRUE(NearColour(pixels[16 * kSize + 16], 0xFFFFFF));
    EXPECT_TRUE(NearColour(pixels[0], c.corner));
    EXPECT_TRUE(NearColour(pixels[kSize * kSize - 1], c.corner));
  }
}

// The effect's offset of (1, 0, 0) moves every particle by one unit in x,
// half the target, whether or not the particles follow their emitter.
TEST_F(MassParticleRenderTest, TheEffectsOffsetShiftsTheParticlesUnderEveryInfluenceType) {
  for (const std::uint32_t type :
       {MatrixParentNodeInfluenceTypeConst_Off, MatrixParentNodeInfluenceTypeConst_On,
        MatrixParentNodeInfluenceTypeConst_OnGenerateTime}) {
    SCOPED_TRACE(type);
    Emitter& emitter = Make(4, [&](Writer& r) {
      StillParticles(-0.5f, 0, 0.5f, 1.0f / 32)(r);
      r.U32("MatrixParentInfluenceType", type);
    });
    params.OffsetPosition = Vector4(0, 0, 0, 1);
    Coverage sprite = Sprite(ShowAtAge(emitter, 10));
    // 2 x 32 / 32 / 0.5 = 4 pixels around pixel (8, 16).
    EXPECT_EQ(sprite.count, 16);
    EXPECT_EQ(sprite.left, 6);
    params.OffsetPosition = Vector4(1, 0, 0, 1);
    sprite = Sprite(Frame(emitter, false));
    EXPECT_EQ(sprite.count, 16);
    EXPECT_EQ(sprite.left, 22);
    EXPECT_EQ(sprite.top, 14);
  }
}

// Particles that follow their emitter are drawn in the matrix of the frame,
// all of them moving at once; those fixed at their birth keep the matrix of
// the frame they were born in; the others ignore it.
TEST_F(MassParticleRenderTest, TheEmittersMatrixIsFollowedOrFrozenAtBirth) {
  struct Case {
    std::uint32_t type;
    int leftBefore, leftAfter;  // the sprite's left edge before and after the move
  };
  const Case cases[] = {{MatrixParentNodeInfluenceTypeConst_On, 6, 22},
                        {MatrixParentNodeInfluenceTypeConst_OnGenerateTime, 6, 6},
                        {MatrixParentNodeInfluenceTypeConst_Off, 14, 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Emitter& emitter = Make(4, [&](Writer& r) {
      StillParticles(0, 0, 0.5f, 1.0f / 32)(r);
      r.U32("MatrixParentInfluenceType", c.type);
    });
    // Born in the second frame's step with the emitter half a unit left.
    emitter.state.EmitterMatrix.m[12] = -0.5f;
    Draw(emitter);
    Draw(emitter);
    EXPECT_EQ(Sprite(Frame(emitter, true)).left, c.leftBefore);
    emitter.state.EmitterMatrix.m[12] = 0.5f;
    const Coverage after = Sprite(Frame(emitter, false));
    EXPECT_EQ(after.count, 16);
    EXPECT_EQ(after.left, c.leftAfter);
  }
}

// Goal particles slide from their own place onto the goal's between the
// start and end of the approach, and sit there after it.
TEST_F(MassParticleRenderTest, GoalParticlesSlideOntoTheirGoal) {
  struct Case {
    float age;
    int left;
  };
  // From x -0.5 (pixel 8) to the goal at x 0.5 (pixel 24) between ratios 0
  // and 0.5.
  const Case cases[] = {{25.0f, 14}, {75.0f, 22}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    Emitter& emitter = Make(4, [](Writer& r) {
      StillParticles(-0.5f, 0, 0.5f, 1.0f / 32)(r);
      r.U32("GoalShapeType", FieldGoalShapeTypeConst_Sphere)
          .Vec4("GoalShapeSize", 0, 0, 0)
          .F32("Start", 0.0f)
          .F32("End", 0.5f)
          .Vec4("Position", 0.5f, 0, 0.5f);
    });
    const Coverage sprite = Sprite(ShowAtAge(emitter, c.age));
    EXPECT_NE(emitter.state.Goal.Texture, nullptr);
    EXPECT_EQ(sprite.count, 16);
    EXPECT_EQ(sprite.left, c.left);
  }
}

// The draw leaves the sampler states of stages 0 and 1, which the
// renderer's cache keeps, as they were; switches point sprites off; and
// leaves neither the texel coordinates nor any texture bound, so that a
// lost device can be reset.
TEST_F(MassParticleRenderTest, TheDrawLeavesTheCachedStagesAloneAndNothingBound) {
  Emitter& emitter = Make(4, StillParticles(0, 0, 0.5f, 1.0f / 32));
  seam.ClearCalls();
  ShowAtAge(emitter, 10);
  DWORD pointSprites = TRUE;
  for (const test::DeviceCallEntry& call : seam.Log().entries()) {
    if (call.call == Device9Call::SetSamplerState) {
      EXPECT_GE(call.As<test::SamplerStateArgs>().sampler, 2u);
    } else if (call.call == Device9Call::SetRenderState &&
               call.As<test::RenderStateArgs>().state == D3DRS_POINTSPRITEENABLE) {
      pointSprites = call.As<test::RenderStateArgs>().value;
    }
  }
  EXPECT_EQ(pointSprites, static_cast<DWORD>(FALSE));
  IDirect3DVertexBuffer9* stream = nullptr;
  UINT offset = 0, stride = 0;
  ASSERT_EQ(device->GetStreamSource(0, &stream, &offset, &stride), D3D_OK);
  EXPECT_EQ(stream, nullptr);
  std::vector<DWORD> samplers;
  for (DWORD s = 0; s < 16; ++s) samplers.push_back(s);
  for (DWORD s = 0; s < 4; ++s) samplers.push_back(D3DVERTEXTEXTURESAMPLER0 + s);
  for (DWORD s : samplers) {
    IDirect3DBaseTexture9* texture = nullptr;
    ASSERT_EQ(device->GetTexture(s, &texture), D3D_OK);
    EXPECT_EQ(texture, nullptr) << "sampler " << s;
    if (texture != nullptr) texture->Release();
  }
}

using MassParticleInWalkTest = test::EmitterDrawTest;

// A Quad drawn after a MassParticle emitter in the same instance keeps the
// Repeat addressing that the cache remembers for its stage from the Quad
// before: the particles' passes leave stage 0's sampler states alone.
TEST_F(MassParticleInWalkTest, ARepeatAddressedQuadAfterTheParticlesStillRepeats) {
  IDirect3DTexture9* stripes = nullptr;
  ASSERT_EQ(device->CreateTexture(2, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &stripes, nullptr),
            D3D_OK);
  D3DLOCKED_RECT rect{};
  ASSERT_EQ(stripes->LockRect(0, &rect, nullptr, 0), D3D_OK);
  const D3DCOLOR texels[2] = {0xFFFF0000, 0xFF00FF00};
  std::memcpy(rect.pBits, texels, sizeof texels);
  stripes->UnlockRect(0);
  test::StageTexture stripesHandle(stripes);
  scene->Textures().Add(u"stripes", &stripesHandle);

  test::DrawScene::Writer& records = scene->Records();
  const auto addQuad = [&] {
    const auto node = scene->AddEmitter(NodeTypeConst_EmitterQuad);
    records.SetString(node, scene->FieldAt(node, "Layer0TextureName"), u"stripes");
    records.SetU32(node, scene->FieldAt(node, "Layer0AnimationType"), 1);
    records.SetU32(node, scene->FieldAt(node, "Layer0AddressType"), TextureAddressTypeConst_Repeat);
    records.SetU32(node, scene->FieldAt(node, "Layer0FilterType"), TextureFilterTypeConst_Nearest);
  };
  addQuad();
  const auto particles = scene->AddEmitter(NodeTypeConst_EmitterMassParticle);
  records.SetU32(particles, scene->FieldAt(particles, "ParticleCount"), 4);
  records.SetU32(particles, scene->FieldAt(particles, "Life"), 100);
  addQuad();
  for (std::size_t entry = 0; entry < 3; ++entry) scene->SetCounts(entry, 1);
  scene->Build();

  // Every particle drawn, at its element's starting values.
  MassParticleElement element{};
  element.UnitValue = 1.0f;
  for (float& factor : element.UnitFactors) factor = 1.0f;
  element.StampRate = 1.0f;
  const Vector4 parentColour(1, 1, 1, 1);
  const std::vector<std::uint32_t> pixels = DrawFrame(0xFF000000, [&] {
    for (const std::size_t entry : {std::size_t{0}, std::size_t{2}}) {
      const std::int32_t stride =
          static_cast<QuadDrawState*>(scene->Entry(entry).DrawState)->VertexStride;
      const test::ClipRect band = entry == 0 ? test::ClipRect{-1, 1, 1, 0}
                                             : test::ClipRect{-1, 0, 1, -1};
      std::uint8_t* vertices = scene->Entry(entry).Base;
      test::WriteQuadVertices(vertices, stride, band, 0xFFFFFFFF);
      // Twice across the texture from left to right.
      for (int n = 0; n < kQuadVertexCount; ++n) {
        float u;
        std::memcpy(&u, vertices + n * stride + kVertexLayerUvOffsets[0], 4);
        u *= 2.0f;
        std::memcpy(vertices + n * stride + kVertexLayerUvOffsets[0], &u, 4);
      }
    }
    auto& state = *static_cast<MassParticleGpuState*>(scene->Entry(1).DrawState);
    state.Element = &element;
    state.ParentColor = &parentColour;
    state.StepPending = 1;
    state.EmitterScale = Vector4(1, 1, 1, 1);
  });
  const auto& state = *static_cast<const MassParticleGpuState*>(scene->Entry(1).DrawState);
  EXPECT_EQ(state.Initialized, 1);
  for (const int row : {8, 24}) {
    SCOPED_TRACE(row);
    EXPECT_TRUE(NearColour(At(pixels, 4, row), 0xFF0000));
    EXPECT_TRUE(NearColour(At(pixels, 12, row), 0x00FF00));
    EXPECT_TRUE(NearColour(At(pixels, 20, row), 0xFF0000));
    EXPECT_TRUE(NearColour(At(pixels, 28, row), 0x00FF00));
  }
  stripes->Release();
}

}  // namespace
}  // namespace lm3
