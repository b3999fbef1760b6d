// A MassParticle emitter's draw on the Wine device: the lazy creation within
// its budget and what happens when the budget or the device refuses, the
// initial-state passes for every emission shape and the goal, and the
// simulation step, read back from the particle maps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/runtime_globals.h"
#include "render/d3d/mass_particle_resources.h"
#include "render/d3d/mass_particle_simulation.h"
#include "render/d3d/mass_particle_support.h"
#include "render/mass_particle_element.h"
#include "mass_particle_emitter.h"
#include "tests/support/mass_particle_record_writer.h"
#include "tests/support/registered_model.h"
#include "tools/model_file_writer.h"

namespace lm3 {
namespace {

using test::Float4;
using Writer = test::MassParticleRecordWriter;

// Half floats keep 11 bits: a relative step of 1/2048.
bool Near(float actual, float expected) {
  return std::fabs(actual - expected) <= 1.0f / 1024.0f * std::max(1.0f, std::fabs(expected));
}

using Emitter = test::MassParticleEmitter;

class MassParticleDrawTest : public test::MassParticleEmitterTest {
 protected:
  void TearDown() override {
    ReleaseEmitters();
    model_.reset();
    test::MassParticleEmitterTest::TearDown();
  }

  // Registers a cube of edge 2 around the origin.
  void RegisterCube(const std::u16string& name) {
    tools::ModelFileWriter writer;
    writer.AddMesh(tools::MakeCubeMesh(tools::kModelBufferMeshTag, 0, tools::kPlainVertexStride));
    model_ = std::make_unique<test::RegisteredModel>(name, writer.Build().bytes);
    ASSERT_TRUE(model_->Loaded());
  }

  // The point lists of a frame's step: the frame ends with the particles'
  // own.
  int StepDraws() {
    int draws = 0;
    for (const test::DrawArgs& draw : seam.Log().Draws())
      draws += draw.type == D3DPT_POINTLIST ? 1 : 0;
    return draws - 1;
  }

 private:
  std::unique_ptr<test::RegisteredModel> model_;
};

std::vector<const void*> Objects(const MassParticleGpuState& s) {
  return {s.VertexBuffer,          s.Position[0].Texture, s.Position[1].Texture,
          s.Velocity[0].Texture,   s.Velocity[1].Texture, s.OrigPosition.Texture,
          s.OrigVelocity.Texture,  s.ColorSize.Texture,   s.AlphaLookup,
          s.PatternLookup};
}

// Ten particles make 3 x 3 maps: 1928 bytes held back once, every map and
// lookup made and filled, the initial maps kept, and all of it given back
// with the state.
TEST_F(MassParticleDrawTest, FirstDrawMakesTheResourcesWithinTheirBudget) {
  Emitter& emitter = Make(10, [](Writer& r) {
    r.U32("AlphaType", BlendAlphaTypeConst_Constant).F32("Alpha", 0.5f);
  });
  Draw(emitter);
  const MassParticleGpuState& state = emitter.state;
  EXPECT_EQ(vertices.Reserves, (std::vector<std::int32_t>{1928}));
  EXPECT_EQ(state.ReservedBytes, 1928);
  for (const void* object : Objects(state)) EXPECT_NE(object, nullptr);
  EXPECT_EQ(state.Initialized, 1);
  EXPECT_EQ(state.DrawCount, 9);
  EXPECT_EQ(seam.LiveDefaultPoolResources(), 7);
  D3DSURFACE_DESC desc{};
  state.Position[1].Texture->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.Width, 3u);
  EXPECT_EQ(desc.Format, D3DFMT_A16B16G16R16F);
  EXPECT_EQ(desc.Usage, static_cast<DWORD>(D3DUSAGE_RENDERTARGET));
  EXPECT_EQ(ReadMap(state.OrigPosition), ReadMap(state.Position[0]));
  EXPECT_EQ(ReadMap(state.OrigVelocity), ReadMap(state.Velocity[0]));

  // The lookups, 256 texels each: the constant alpha and the whole texture.
  D3DLOCKED_RECT rect{};
  state.AlphaLookup->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.Width, 256u);
  EXPECT_EQ(desc.Format, D3DFMT_A8);
  ASSERT_EQ(state.AlphaLookup->LockRect(0, &rect, nullptr, D3DLOCK_READONLY), D3D_OK);
  EXPECT_EQ(std::vector<std::uint8_t>(static_cast<std::uint8_t*>(rect.pBits),
                                      static_cast<std::uint8_t*>(rect.pBits) + 256),
            std::vector<std::uint8_t>(256, 127));
  state.AlphaLookup->UnlockRect(0);
  ASSERT_EQ(state.PatternLookup->LockRect(0, &rect, nullptr, D3DLOCK_READONLY), D3D_OK);
  EXPECT_EQ(static_cast<std::uint32_t*>(rect.pBits)[255], 0xFF0000FFu);
  state.PatternLookup->UnlockRect(0);

  Draw(emitter);
  EXPECT_EQ(vertices.Reserves.size(), 1u);
  ReleaseMassParticleGpuState(emitter.state);
  EXPECT_EQ(vertices.Unreserves, (std::vector<std::int32_t>{1928}));
  for (const void* object : Objects(emitter.state)) EXPECT_EQ(object, nullptr);
}

// Without an element or without particles nothing is held back; a refused
// budget is asked once and makes nothing; when the device refuses any
// object, what was made goes, the budget is given back and the state asks
// no more. A released state starts over.
TEST_F(MassParticleDrawTest, NothingIsMadeOrHeldWhenTheBudgetOrTheDeviceRefuses) {
  // Before the emitter's fill has left its element there is nothing to run.
  Emitter& unfilled = Make(10);
  Draw(unfilled, true, 1.0f, false);
  EXPECT_TRUE(vertices.Reserves.empty());
  EXPECT_EQ(unfilled.state.VertexBuffer, nullptr);

  Emitter& none = Make(0);
  Draw(none);
  Draw(none);
  EXPECT_TRUE(vertices.Reserves.empty());
  EXPECT_EQ(none.state.VertexBuffer, nullptr);

  test::CountingVertexManager small(1000);
  GetVertexManagerSlot().Manager = &small;
  Emitter& refused = Make(10);
  for (int frame = 0; frame < 3; ++frame) Draw(refused);
  EXPECT_EQ(small.Reserves, (std::vector<std::int32_t>{1928}));
  for (const void* object : Objects(refused.state)) EXPECT_EQ(object, nullptr);
  EXPECT_EQ(refused.state.Initialized, 0);
  GetVertexManagerSlot().Manager = &vertices;

  // The buffer, then the seven maps and the two lookups, in their order.
  for (int failing = 0; failing <= 9; ++failing) {
    SCOPED_TRACE(testing::Message() << "object " << failing << " refused");
    test::CountingVertexManager budget(1 << 20);
    GetVertexManagerSlot().Manager = &budget;
    if (failing == 0) {
      seam.state().createVertexBufferResults = {E_OUTOFMEMORY};
    } else {
      seam.state().createTextureResults.assign(failing - 1, D3D_OK);
      seam.state().createTextureResults.push_back(E_OUTOFMEMORY);
    }
    Emitter& emitter = Make(10);
    Draw(emitter);
    Draw(emitter);
    EXPECT_EQ(budget.Reserves, (std::vector<std::int32_t>{1928}));
    EXPECT_EQ(budget.Unreserves, (std::vector<std::int32_t>{1928}));
    EXPECT_EQ(emitter.state.ReservedBytes, 0);
    for (const void* object : Objects(emitter.state)) EXPECT_EQ(object, nullptr);
    EXPECT_EQ(seam.LiveDefaultPoolResources(), 0);
    EXPECT_EQ(emitter.state.Initialized, 0);
    GetVertexManagerSlot().Manager = &vertices;
  }

  // Released (as with its draw tables), a refused state starts over: with
  // room and a device that agrees it asks once more and is made and
  // initialised.
  seam.state().createVertexBufferResults = {E_OUTOFMEMORY};
  Emitter& deviceRefused = Make(10);
  Draw(deviceRefused);
  ASSERT_EQ(deviceRefused.state.VertexBuffer, nullptr);
  for (Emitter* emitter : {&refused, &deviceRefused}) {
    ReleaseMassParticleGpuState(emitter->state);
    Draw(*emitter);
    for (const void* object : Objects(emitter->state)) EXPECT_NE(object, nullptr);
    EXPECT_EQ(emitter->state.Initialized, 1);
  }
  EXPECT_EQ(vertices.Reserves, (std::vector<std::int32_t>{1928, 1928, 1928}));
}

struct MissingCase {
  const char* lacks;
  void (*present)(test::D3D9SeamState&);
};

// One line for the device, however many emitters and frames meet it, and
// nothing held back or made.
TEST_F(MassParticleDrawTest, ADeviceWithoutWhatTheSimulationNeedsSkipsItsEmittersWithOneLogLine) {
  const MissingCase cases[] = {
      {"shader model 3.0", [](test::D3D9SeamState& s) { s.noShaderModel3 = true; }},
      {"two simultaneous render targets",
       [](test::D3D9SeamState& s) { s.singleRenderTarget = true; }},
      {"A16B16G16R16F render targets",
       [](test::D3D9SeamState& s) { s.refusedRenderTargetFormats = {D3DFMT_A16B16G16R16F}; }},
      {"vertex texture fetch of A16B16G16R16F",
       [](test::D3D9SeamState& s) { s.refusedVertexTextureFormats = {D3DFMT_A16B16G16R16F}; }},
      {"vertex texture fetch of A8",
       [](test::D3D9SeamState& s) { s.refusedVertexTextureFormats = {D3DFMT_A8}; }},
      {"point sprites of size 100", [](test::D3D9SeamState& s) { s.maxPointSize = 64.0f; }},
  };
  for (const MissingCase& c : cases) {
    SCOPED_TRACE(c.lacks);
    test::D3D9SeamState& seamState = seam.state();
    c.present(seamState);
    Renderer().GetRenderContext().GetMassParticleSupport() = {};
    log.lines.clear();
    vertices.Reserves.clear();
    Emitter& first = Make(10);
    Emitter& second = Make(16);
    for (int frame = 0; frame < 2; ++frame) {
      Draw(first);
      Draw(second);
    }
    const std::string line =
        std::string("MassParticle emitters are not drawn: the device lacks ") + c.lacks;
    EXPECT_EQ(log.lines, std::vector<std::string>{line});
    EXPECT_TRUE(vertices.Reserves.empty());
    EXPECT_EQ(first.state.VertexBuffer, nullptr);
    EXPECT_EQ(second.state.VertexBuffer, nullptr);
    seamState.noShaderModel3 = false;
    seamState.singleRenderTarget = false;
    seamState.refusedRenderTargetFormats.clear();
    seamState.refusedVertexTextureFormats.clear();
    seamState.maxPointSize = 0;
  }
  // The real device has everything.
  EXPECT_EQ(FindMissingMassParticleCapability(device), nullptr);
}

// Point emission: every particle at the position value and the velocity
// value; a delay of 10 with no emission frames makes every start age -10.
// The alpha test the previous draw left on does not stop the passes.
TEST_F(MassParticleDrawTest, InitialStateOfAPointEmitter) {
  Emitter& emitter = Make(9, [](Writer& r) {
    r.U32("StartDelay", 10)
        .U32("Life", 50)
        .Vec4("PositionValue", 1, 2, 3)
        .Vec4("VelocityValue", 4, 5, 6)
        .Vec4("ColorSizeValue", 0.25f, 0.5f, 0.75f, 1.0f)
        .F32("ColorSizeRateX", 0.5f);
  });
  Renderer().SetAlphaTestEnable(info, true, true);
  Renderer().SelectAlphaTest(info, AlphaTestTypeConst_Never, 0.5f);
  Draw(emitter, false);
  EXPECT_EQ(ReadMap(emitter.state.Position[0]), std::vector<Float4>(9, Float4{1, 2, 3, -10}));
  EXPECT_EQ(ReadMap(emitter.state.Velocity[0]), std::vector<Float4>(9, Float4{4, 5, 6, 50}));
  // Point size 2 x the 32-line viewport x 0.5.
  EXPECT_EQ(ReadMap(emitter.state.ColorSize),
            std::vector<Float4>(9, Float4{0.25f, 0.5f, 0.75f, 32}));
  EXPECT_EQ(emitter.state.Goal.Texture, nullptr);
  EXPECT_EQ(emitter.state.ShapeTarget.Texture, nullptr);
}

// Births spread over 30 frames in texel order: on a 4 x 4 map particle i
// starts at age -(i + 2.5) x 30 / 16.
TEST_F(MassParticleDrawTest, EmissionFramesStaggerTheStartAges) {
  Emitter& emitter = Make(16, [](Writer& r) { r.U32("GenerationFrames", 30); });
  Draw(emitter, false);
  const std::vector<Float4> positions = ReadMap(emitter.state.Position[0]);
  ASSERT_EQ(positions.size(), 16u);
  for (int i = 0; i < 16; ++i)
    EXPECT_TRUE(Near(positions[i].w, -(i + 2.5f) * 30.0f / 16.0f)) << i << ": " << positions[i].w;
}

struct ShapeCase {
  const char* what;
  std::uint32_t shape;
  float hollow;
  float angles[4];
  // The point lies in the shape of size (2, 3, 4).
  bool (*inside)(const Float4& p);
};

// The angle about y of a point of the shape of size (2, 3, 4), in degrees
// from +z towards +x.
float Azimuth(const Float4& p) { return std::atan2(p.x / 2, p.z / 4) * 180.0f / 3.14159265f; }

float Ellipsoid(const Float4& p) {
  return std::sqrt(p.x * p.x / 4 + p.y * p.y / 9 + p.z * p.z / 16);
}

TEST_F(MassParticleDrawTest, EmissionShapesPlaceEveryParticleInside) {
  const ShapeCase cases[] = {
      {"the upper half of a sphere shell", GenerateShapeTypeConst_Sphere, 0.5f, {0, 360, 0, 90},
       [](const Float4& p) {
         const float r = Ellipsoid(p);
         return r <= 1 + 1.0f / 256 && r >= std::cbrt(0.5f) - 1.0f / 256 && p.y >= -1.0f / 256;
       }},
      {"a cylinder", GenerateShapeTypeConst_Cylinder, 0.0f, {0, 360, 0, 0},
       [](const Float4& p) {
         return p.x * p.x / 4 + p.z * p.z / 16 <= 1 + 1.0f / 128 && std::fabs(p.y) <= 3.01f;
       }},
      // A range given from its far end still starts at its smaller angle:
      // the sector from 30 to 90 degrees, measured from +z towards +x.
      {"a hollow cylinder's sector given as (90, 30)", GenerateShapeTypeConst_Cylinder, 0.5f,
       {90, 30, 0, 0},
       [](const Float4& p) {
         const float r = std::sqrt(p.x * p.x / 4 + p.z * p.z / 16);
         const float degrees = Azimuth(p);
         return r >= 0.5f - 1.0f / 128 && r <= 1 + 1.0f / 128 && degrees >= 29.5f &&
                degrees <= 90.5f && std::fabs(p.y) <= 3.01f;
       }},
      {"the faces of a box", GenerateShapeTypeConst_Cube, 1.0f, {0, 0, 0, 0},
       [](const Float4& p) {
         const float m = std::max({std::fabs(p.x) / 2, std::fabs(p.y) / 3, std::fabs(p.z) / 4});
         return std::fabs(m - 1) <= 1.0f / 256;
       }},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.what);
    Emitter& emitter = Make(64, [&](Writer& r) {
      r.U32("GenerateShapeType", c.shape)
          .Vec4("GenerateShapeSize", 2, 3, 4)
          .F32("GenerateShapeHollowRatio", c.hollow)
          .F32("GenerateShapeAngle0", c.angles[0])
          .F32("GenerateShapeAngle1", c.angles[1])
          .F32("GenerateShapeAngle2", c.angles[2])
          .F32("GenerateShapeAngle3", c.angles[3])
          .Flag("TranslateSpeedAlongGenerateDirection", c.shape == GenerateShapeTypeConst_Sphere)
          .Vec4("VelocityValue", 2, 2, 2);
    });
    Draw(emitter, false);
    ASSERT_NE(emitter.state.ShapeTarget.Texture, nullptr);
    const std::vector<Float4> positions = ReadMap(emitter.state.Position[0]);
    ASSERT_EQ(positions.size(), 64u);
    int outside = 0;
    float lowest = 180.0f, highest = -180.0f;
    for (const Float4& p : positions) {
      outside += c.inside(p) ? 0 : 1;
      const float degrees = Azimuth(p);
      lowest = std::min(lowest, degrees);
      highest = std::max(highest, degrees);
    }
    EXPECT_EQ(outside, 0) << testing::PrintToString(positions);
    // The points spread round the shape rather than gathering on one side.
    EXPECT_GT(highest - lowest, 45.0f);
    // The sphere's particles leave along their point's direction, at the
    // velocity value's speed; the others at the velocity value.
    for (const Float4& v : ReadMap(emitter.state.Velocity[0])) {
      if (c.shape == GenerateShapeTypeConst_Sphere) {
        EXPECT_TRUE(Near(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 2.0f)) << v;
      } else {
        EXPECT_EQ(v, (Float4{2, 2, 2, 100}));
      }
    }
  }
}

// Model emission puts every particle on the cube's faces, leaving along
// the inward normal when asked; without the model the emitter emits from
// its position.
TEST_F(MassParticleDrawTest, ModelEmissionPutsTheParticlesOnTheMesh) {
  RegisterCube(u"cube");
  const auto make = [&](const std::u16string& name) -> Emitter& {
    return Make(64, [&](Writer& r) {
      r.U32("GenerateShapeType", GenerateShapeTypeConst_Model)
          .String("ShapeModelName", name)
          .Vec4("GenerateShapeModelScale", 1, 1, 1)
          .Flag("TranslateSpeedAlongGenerateDirection", true)
          .Vec4("VelocityValue", 1, 1, 1)
          .Vec4("PositionValue", 0, 0, 0);
    });
  };
  Emitter& onCube = make(u"cube");
  Draw(onCube, false);
  ASSERT_NE(onCube.state.ModelIndexTexture.Texture, nullptr);
  // The cube's surface textures are held back with the rest.
  EXPECT_EQ(vertices.Reserves, (std::vector<std::int32_t>{72 * 64 + 1280 + 8 * 64 + 32 * 49}));
  const std::vector<Float4> positions = ReadMap(onCube.state.Position[0]);
  const std::vector<Float4> velocities = ReadMap(onCube.state.Velocity[0]);
  for (int i = 0; i < 64; ++i) {
    const Float4& p = positions[i];
    const float m = std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    EXPECT_TRUE(Near(m, 1.0f)) << i << ": " << p;
    // The inward normal of the face the point lies on: one axis, pointing
    // from the point's side of it towards the centre.
    const float v[3] = {velocities[i].x, velocities[i].y, velocities[i].z};
    const float at[3] = {p.x, p.y, p.z};
    int axes = 0;
    for (int a = 0; a < 3; ++a) {
      if (std::fabs(v[a]) < 0.5f) continue;
      ++axes;
      EXPECT_TRUE(Near(v[a], at[a] > 0 ? -1.0f : 1.0f) && Near(std::fabs(at[a]), 1.0f))
          << i << ": " << p << " leaves along " << velocities[i];
    }
    EXPECT_EQ(axes, 1) << i << ": " << velocities[i];
  }

  Emitter& missing = make(u"sphere");
  Draw(missing, false);
  EXPECT_EQ(missing.state.ModelIndexTexture.Texture, nullptr);
  EXPECT_EQ(ReadMap(missing.state.Position[0]), std::vector<Float4>(64, Float4{0, 0, 0, 0}));
}

// A goal map only with a goal shape, within its own reservation; refused,
// the emitter goes without one and does not ask again.
TEST_F(MassParticleDrawTest, GoalMapsComeWithAGoalShapeAndItsReservation) {
  Emitter& noGoal = Make(16);
  Draw(noGoal, false);
  EXPECT_EQ(noGoal.state.Goal.Texture, nullptr);
  EXPECT_EQ(noGoal.state.ReservedBytes, 72 * 16 + 1280);

  const auto sphereGoal = [](Writer& r) {
    r.U32("GoalShapeType", FieldGoalShapeTypeConst_Sphere)
        .Vec4("GoalShapeSize", 2, 3, 4)
        .F32("GoalShapeAngle1", 360)
        .F32("GoalShapeAngle3", 180);
  };
  Emitter& goal = Make(16, sphereGoal);
  Draw(goal, false);
  ASSERT_NE(goal.state.Goal.Texture, nullptr);
  EXPECT_EQ(goal.state.ReservedBytes, 72 * 16 + 1280 + 8 * 16);
  for (const Float4& p : ReadMap(goal.state.Goal)) EXPECT_LE(Ellipsoid(p), 1 + 1.0f / 256) << p;
  ReleaseMassParticleGpuState(goal.state);
  EXPECT_EQ(vertices.Unreserves.back(), 72 * 16 + 1280 + 8 * 16);

  test::CountingVertexManager exact(72 * 16 + 1280);
  GetVertexManagerSlot().Manager = &exact;
  Emitter& refused = Make(16, sphereGoal);
  for (int frame = 0; frame < 3; ++frame) Draw(refused, false);
  EXPECT_EQ(exact.Reserves, (std::vector<std::int32_t>{72 * 16 + 1280, 8 * 16}));
  EXPECT_EQ(refused.state.Goal.Texture, nullptr);
  EXPECT_EQ(refused.state.ReservedBytes, 72 * 16 + 1280);
  ReleaseMassParticleGpuState(refused.state);
  GetVertexManagerSlot().Manager = &vertices;

  // A goal map the device refuses gives its bytes back.
  Emitter& failing = Make(16, sphereGoal);
  seam.state().createTextureResults.assign(9, D3D_OK);
  seam.state().createTextureResults.push_back(E_OUTOFMEMORY);
  Draw(failing, false);
  EXPECT_NE(failing.state.VertexBuffer, nullptr);
  EXPECT_EQ(failing.state.Goal.Texture, nullptr);
  EXPECT_EQ(failing.state.ReservedBytes, 72 * 16 + 1280);
  EXPECT_EQ(vertices.Reserved, 2 * (72 * 16 + 1280));
}

class MassParticleStepTest : public MassParticleDrawTest {
 protected:
  // 16 particles, all born at once (no delay, no emission frames), at the
  // position value and moving at (1, 2, 3) a frame.
  template <typename Fill>
  Emitter& MakeMoving(Fill fill) {
    return Make(16, [&](Writer& r) {
      r.Vec4("PositionValue", 1, 0, 0).Vec4("VelocityValue", 1, 2, 3);
      fill(r);
    });
  }
  Emitter& MakeMoving() {
    return MakeMoving([](Writer&) {});
  }
};

// The first frame draws the initial state: its step takes no time, whatever
// the element's delta. Each later stamp steps by the element's delta: ages
// grow by it and positions by velocity x delta, whatever alpha test the
// previous draw left; a frame without a stamp does not step.
TEST_F(MassParticleStepTest, StepsAdvanceAgesAndPositions) {
  Emitter& emitter = MakeMoving();
  Draw(emitter, true, 3.0f);
  EXPECT_EQ(emitter.state.Current, 1);
  EXPECT_EQ(ReadMap(emitter.state.Position[1]), std::vector<Float4>(16, Float4{1, 0, 0, 0}));

  // The alpha test a draw between the frames left on does not stop the step.
  Renderer().SetAlphaTestEnable(info, true, true);
  Renderer().SelectAlphaTest(info, AlphaTestTypeConst_Never, 0.5f);
  seam.ClearCalls();
  Draw(emitter, true, 2.0f);
  EXPECT_EQ(StepDraws(), 1);
  EXPECT_EQ(emitter.state.StepPending, 0);
  EXPECT_EQ(emitter.state.Current, 0);
  EXPECT_EQ(ReadMap(emitter.state.Position[0]), std::vector<Float4>(16, Float4{3, 4, 6, 2}));
  EXPECT_EQ(ReadMap(emitter.state.Velocity[0]), std::vector<Float4>(16, Float4{1, 2, 3, 100}));

  seam.ClearCalls();
  Draw(emitter, false);
  EXPECT_EQ(StepDraws(), 0);
  EXPECT_EQ(emitter.state.Current, 0);
}

// The host's layer drawing leaves separate alpha blending on, with factors
// of its own: the passes still write ages and lifetimes as they are, and
// leave the setting as they found it.
TEST_F(MassParticleStepTest, TheHostsSeparateAlphaBlendingLeavesAgesAndLivesAlone) {
  Emitter& emitter = MakeMoving();
  // Blending Non as the renderer's cache sets it.
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
  device->SetRenderState(D3DRS_SEPARATEALPHABLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_SRCBLENDALPHA, D3DBLEND_ONE);
  device->SetRenderState(D3DRS_DESTBLENDALPHA, D3DBLEND_INVSRCALPHA);
  for (int frame = 0; frame < 3; ++frame) Draw(emitter, true, 2.0f);
  EXPECT_EQ(ReadMap(emitter.state.Position[emitter.state.Current]),
            std::vector<Float4>(16, Float4{5, 8, 12, 4}));
  EXPECT_EQ(ReadMap(emitter.state.Velocity[emitter.state.Current]),
            std::vector<Float4>(16, Float4{1, 2, 3, 100}));
  DWORD separate = FALSE;
  device->GetRenderState(D3DRS_SEPARATEALPHABLENDENABLE, &separate);
  EXPECT_EQ(separate, static_cast<DWORD>(TRUE));
}

// At the end of its life a repeating particle starts again from the
// initial maps; another stays where it is with age life + 1.
TEST_F(MassParticleStepTest, DeadParticlesRestartOrStayDead) {
  for (bool repeat : {true, false}) {
    SCOPED_TRACE(repeat ? "repeating" : "once");
    Emitter& emitter =
        MakeMoving([&](Writer& r) { r.U32("Life", 3).Flag("LifeRepeated", repeat); });
    Draw(emitter);
    Draw(emitter, true, 5.0f);
    const Float4 expected = repeat ? Float4{1, 0, 0, 0} : Float4{1, 0, 0, 4};
    EXPECT_EQ(ReadMap(emitter.state.Position[0]), std::vector<Float4>(16, expected));
    EXPECT_EQ(ReadMap(emitter.state.Velocity[0]), std::vector<Float4>(16, Float4{1, 2, 3, 3}));
  }
}

// Half the generation rate steps the first half of the particles; the
// others keep their texels.
TEST_F(MassParticleStepTest, OnlyTheDrawnParticlesAreStepped) {
  Emitter& emitter = MakeMoving();
  emitter.element.StampRate = 0.5f;
  Draw(emitter);
  EXPECT_EQ(emitter.state.DrawCount, 8);
  seam.ClearCalls();
  Draw(emitter, true, 1.0f);
  // The step, then the particles' draw.
  ASSERT_EQ(seam.Log().Draws().size(), 2u);
  for (const test::DrawArgs& draw : seam.Log().Draws()) EXPECT_EQ(draw.primitiveCount, 8u);
  const std::vector<Float4> positions = ReadMap(emitter.state.Position[0]);
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(positions[i], i < 8 ? (Float4{2, 2, 3, 1}) : (Float4{1, 0, 0, 0})) << i;
}

// Fixed in world space at birth: the emitter's matrix moves a particle
// once, in the step it is born in.
TEST_F(MassParticleStepTest, ABirthInWorldSpaceTransformsOnce) {
  Emitter& emitter = MakeMoving([](Writer& r) {
    r.U32("MatrixParentInfluenceType", MatrixParentNodeInfluenceTypeConst_OnGenerateTime);
  });
  emitter.state.EmitterMatrix.m[12] = 10.0f;
  Draw(emitter);  // no time: not born yet
  Draw(emitter);  // born: (1, 0, 0) + (10, 0, 0), then moved
  EXPECT_EQ(ReadMap(emitter.state.Position[0]), std::vector<Float4>(16, Float4{12, 2, 3, 1}));
  Draw(emitter);
  EXPECT_EQ(ReadMap(emitter.state.Position[1]), std::vector<Float4>(16, Float4{13, 4, 6, 2}));
}

// The step renders into the maps and puts the device's targets and
// viewport back; the draw leaves depth testing on and the world matrix
// identity.
TEST_F(MassParticleStepTest, TheStepPutsBackTheTargetsAndTheViewport) {
  Emitter& emitter = MakeMoving();
  Draw(emitter);
  IDirect3DSurface9* back = nullptr;
  ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
  D3DVIEWPORT9 before{};
  device->GetViewport(&before);

  RenderContext& context = Renderer().GetRenderContext();
  context.BeginDraw(info);
  ShaderConstantBlock& block = context.GetConstantBlock();
  block.World.m[12] = 5.0f;
  block.DirtyBits = 0;
  emitter.state.StepPending = 1;
  ASSERT_EQ(device->BeginScene(), D3D_OK);
  DrawMassParticles(info, emitter.resource, emitter.state, NodeDrawParams());
  device->EndScene();
  EXPECT_EQ(block.World.m[12], 0.0f);
  EXPECT_EQ(block.DirtyBits, static_cast<std::uint32_t>(ShaderConstantDirty_Matrices));
  context.EndDraw();

  IDirect3DSurface9* target = nullptr;
  ASSERT_EQ(device->GetRenderTarget(0, &target), D3D_OK);
  EXPECT_EQ(target, back);
  target->Release();
  back->Release();
  IDirect3DSurface9* second = nullptr;
  EXPECT_NE(device->GetRenderTarget(1, &second), D3D_OK);
  D3DVIEWPORT9 after{};
  device->GetViewport(&after);
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
  DWORD z = 0;
  device->GetRenderState(D3DRS_ZENABLE, &z);
  EXPECT_EQ(z, static_cast<DWORD>(TRUE));
}

}  // namespace
}  // namespace lm3
