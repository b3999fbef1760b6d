// A MassParticle emitter's device resources on the Wine device: the
// texel-coordinate buffer and the one-pixel points it draws, the model-surface
// textures, the release of everything with the budget, the restart from the
// initial maps, the point-sprite states and the particle samplers.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "core/mass_particle_record.h"
#include "render/d3d/mass_particle_resources.h"
#include "render/d3d/particle_map_operations.h"
#include "render/d3d/particle_samplers.h"
#include "render/draw_table.h"
#include "render/mass_particle_pass_values.h"
#include "mass_particle_device_fixture.h"
#include "tests/support/registered_model.h"
#include "tools/model_file_writer.h"

namespace lm3 {
namespace {

using test::Float4;
using test::RenderState;
using test::SamplerState;
using test::SamplerStateArgs;
using test::TextureArgs;

// Float-valued render states travel in a DWORD, so the bit pattern is copied and the number is not
// converted. 64.0f has to go out as 0x42800000, where a plain cast would send 64.
DWORD Bits(float value) {
  DWORD bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The maps are square with one particle per texel, so both counts are the square of the side: side
// 3 gives a capacity of 9. No device object is made here; each test creates the ones it needs.
MassParticleGpuState StateOfSide(std::int32_t side) {
  MassParticleGpuState state;
  state.BaseSide = side;
  state.BaseCount = side * side;
  state.Side = side;
  state.Capacity = side * side;
  return state;
}

// Keeps the states a test asks for and releases them at the end, so a test that stops at a failed
// ASSERT still gives back its device objects.
class MassParticleResourcesTest : public test::MassParticleDeviceTest {
 protected:
  // The states are released before the base fixture's teardown, so that none of their objects
  // outlives what that teardown takes down. It also covers states with only some of their objects
  // made.
  void TearDown() override {
    for (MassParticleGpuState& state : states_) ReleaseMassParticleGpuState(state);
    test::MassParticleDeviceTest::TearDown();
  }
  // The returned reference stays good when further states are added, because a deque does not move
  // its elements on push_back. The restart test holds two such references at once; a vector could
  // leave the first one dangling.
  MassParticleGpuState& NewState(std::int32_t side) {
    states_.push_back(StateOfSide(side));
    return states_.back();
  }

 private:
  std::deque<MassParticleGpuState> states_;  // released at the end
};

TEST_F(MassParticleResourcesTest, TexelCoordinateBufferHoldsTheTexelCentres) {
  // Side 0 has no texels. The call must report failure, leave the slot null and refuse before it
  // asks the device for a buffer.
  MassParticleGpuState& empty = NewState(0);
  EXPECT_FALSE(CreateTexelCoordinateBuffer(empty, device));
  EXPECT_EQ(empty.VertexBuffer, nullptr);
  EXPECT_EQ(seam.Calls(test::Device9Call::CreateVertexBuffer), 0);

  MassParticleGpuState& state = NewState(3);
  ASSERT_TRUE(CreateTexelCoordinateBuffer(state, device));
  ASSERT_NE(state.VertexBuffer, nullptr);
  D3DVERTEXBUFFER_DESC desc{};
  state.VertexBuffer->GetDesc(&desc);
  // One point per texel and two floats per point: 3 * 3 * 2 * 4 = 72 bytes, which is also the 18
  // floats of the expected array below.
  EXPECT_EQ(desc.Size, 72u);
  // Direct3D 9 keeps managed resources through a device reset, and this buffer can also be locked
  // for reading, as the check below does.
  EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
  std::vector<float> expected(18);
  // The expected data comes from the same writer function, so this shows only that its output
  // reaches the buffer whole and tightly packed. Whether the points land on the right texels is
  // the matter of the next test.
  WriteTexelCoordinates(expected.data(), 3);
  void* data = nullptr;
  ASSERT_EQ(state.VertexBuffer->Lock(0, 0, &data, D3DLOCK_READONLY), D3D_OK);
  EXPECT_EQ(std::memcmp(data, expected.data(), 72), 0);
  state.VertexBuffer->Unlock();
}

// Every particle pass draws one point per texel from the buffer through the
// shared vertex program: added up, each texel of the map is written exactly
// once. Under Direct3D 9's pixel centres a texel centre is a pixel corner;
// at side 3 a point put exactly there lost the last row and column.
TEST_F(MassParticleResourcesTest, APointPassWritesEachTexelOnce) {
  ParticleProgramSet& set = Programs();
  // Side 3 is the case where the reciprocal of the side is not exact in binary; the others are
  // powers of two.
  for (std::int32_t side : {3, 4, 16, 64}) {
    SCOPED_TRACE(testing::Message() << "side " << side);
    MassParticleGpuState& state = NewState(side);
    ASSERT_TRUE(CreateTexelCoordinateBuffer(state, device));
    GpuRenderTarget map;
    ASSERT_TRUE(CreateParticleMap(device, side, map));
    // The map must start at zero, because the points are added to it and the final value serves as
    // a count of the writes.
    FillMap(map, 0);
    // Initial-state program 6 without variance writes (1, 1, 1, life 1).
    SelectShaderProgram(set, 6, ParticleProgramCategory_InitialState);
    device->SetVertexDeclaration(set.CurrentProgram->Declaration);
    device->SetVertexShader(set.CurrentProgram->VertexShader);
    device->SetPixelShader(set.CurrentProgram->PixelShader);
    // The value, the variance and the life go in separately. Only the first component of the last
    // array is set, and it arrives as the fourth component of each texel.
    const float one[4] = {1, 1, 1, 1}, zero[4] = {0, 0, 0, 0}, life[4] = {1, 0, 0, 0};
    SetParticleProgramVector(set, Holder(), one, InitialStateWord_InitialValue);
    SetParticleProgramVector(set, Holder(), zero, InitialStateWord_VarianceScalar);
    SetParticleProgramVector(set, Holder(), life, InitialStateWord_WParam);
    BindNoiseSampler(InitialStateWord_NoiseTexture, set, Holder());
    device->SetRenderTarget(0, map.Surface);
    // Direct3D 9 wants a depth surface at least as large as the render target and of the same
    // multisampling. Taking it away lets the map have any side.
    device->SetDepthStencilSurface(nullptr);
    const D3DVIEWPORT9 viewport{0, 0, static_cast<DWORD>(side), static_cast<DWORD>(side), 0, 1};
    device->SetViewport(&viewport);
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    // ONE plus ONE turns overlap into a number: a texel missed reads 0, one hit once reads 1, and
    // one hit twice reads 2. Without blending a double write would look just like a single one.
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    // Both size limits are 1, so a point covers one pixel and cannot spill into a neighbouring
    // texel.
    SetPointSpriteStates(device, false, 1.0f, 1.0f);
    // The stride of 8 bytes is one pair of floats, as WriteTexelCoordinates lays them out.
    device->SetStreamSource(0, state.VertexBuffer, 0, 8);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    // In a point list the primitive count is the vertex count, so Capacity draws the whole buffer,
    // 4096 points at side 64.
    EXPECT_EQ(device->DrawPrimitive(D3DPT_POINTLIST, 0, state.Capacity), D3D_OK);
    device->EndScene();
    // Blending and the stream are undone so that the next side starts from a plain device, and so
    // that the device drops its reference to this vertex buffer.
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    device->SetStreamSource(0, nullptr, 0, 0);
    IDirect3DSurface9* back = nullptr;
    device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back);
    // The back buffer takes the place of the map, since the device holds a reference to whatever
    // target is set and would keep the map alive past its release. GetBackBuffer added a reference
    // of its own, which is returned right after.
    device->SetRenderTarget(0, back);
    back->Release();
    const std::vector<Float4> texels = ReadMap(map);
    ASSERT_EQ(texels.size(), static_cast<std::size_t>(side * side));
    int wrong = 0;
    // Wrong texels are counted and checked once, so a failure at side 64 gives one message with
    // the whole map and not up to 4096 of them.
    for (const Float4& texel : texels) wrong += texel == Float4{1, 1, 1, 1} ? 0 : 1;
    EXPECT_EQ(wrong, 0) << testing::PrintToString(texels);
    // The map is a local and not part of the state, so TearDown would not release it.
    ReleaseGpuTarget(map);
  }
}

// Adds a registered model and keeps the mesh it was built from, so that a test can compare the
// textures with the source vertices.
class ModelSurfaceTexturesTest : public MassParticleResourcesTest {
 protected:
  void TearDown() override {
    model_.reset();
    MassParticleResourcesTest::TearDown();
  }
  // A registered cube of `indices` indices, in the plain vertex layout.
  void Register(std::size_t indices) {
    // The index and vertex arrays are then both cut to the same count, one vertex per index. A
    // count below 3 therefore gives a loadable model without a whole triangle.
    mesh_ = tools::MakeCubeMesh(tools::kModelBufferMeshTag, 0, tools::kPlainVertexStride);
    mesh_.indices.resize(indices);
    mesh_.vertices.resize(indices * tools::kPlainVertexStride);
    tools::ModelFileWriter writer;
    writer.AddMesh(mesh_);
    // The old model has to go before the new one is built, as both use the same name. Assignment
    // alone would construct the new one first and destroy the old one afterwards.
    model_.reset();
    model_ = std::make_unique<test::RegisteredModel>(u"cube", writer.Build().bytes);
    ASSERT_TRUE(model_->Loaded());
  }
  // The stride counts bytes, so the offset is added before the cast to float. Floats 0 to 2 are
  // the position and 3 to 5 the normal, which is how the cube test reads them.
  const float* Vertex(std::size_t k) const {
    return reinterpret_cast<const float*>(mesh_.vertices.data() + k * tools::kPlainVertexStride);
  }
  // Reads level 0 into a tightly packed array, row by row because the pitch may be larger than the
  // width times the texel size. Texel must have the size of the format: 8 bytes for A16B16G16R16,
  // 16 for A32B32G32R32F.
  template <typename Texel>
  std::vector<Texel> Texels(IDirect3DTexture9* texture) {
    D3DSURFACE_DESC desc{};
    texture->GetLevelDesc(0, &desc);
    std::vector<Texel> texels(desc.Width * desc.Height);
    D3DLOCKED_RECT rect{};
    // EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value.
    EXPECT_EQ(texture->LockRect(0, &rect, nullptr, D3DLOCK_READONLY), D3D_OK);
    for (UINT y = 0; y < desc.Height; ++y)
      std::memcpy(&texels[y * desc.Width],
                  static_cast<const std::uint8_t*>(rect.pBits) + y * rect.Pitch,
                  desc.Width * sizeof(Texel));
    texture->UnlockRect(0);
    return texels;
  }

  tools::ModelMeshData mesh_;
  std::unique_ptr<test::RegisteredModel> model_;
};

// One A16B16G16R16 texel with its channels in memory order, red first.
struct IndexTexel {
  std::uint16_t i[4];
};

// The 36-index cube: a 3 x 3 index texture of whole triangles, 7 x 7
// position and normal textures with texels 0 to 35 filled (positions scaled,
// normals not), no surfaces, and the model parameters (7, 12, 24, 1/7).
TEST_F(ModelSurfaceTexturesTest, CubeSurfaceTextures) {
  Register(36);
  MassParticleGpuState& state = NewState(3);
  XorShiftRandom random;
  Vector4 params;
  // The three scale factors differ, so a swapped or shared axis would show in the positions.
  ASSERT_TRUE(CreateModelSurfaceTextures(state, random, model_->NameField(), Vector3(2, 3, 4),
                                         state.ModelIndexTexture, state.ModelPositionTexture,
                                         state.ModelNormalTexture, device, params));
  EXPECT_EQ(params.x, 7.0f);
  EXPECT_EQ(params.y, 12.0f);
  EXPECT_EQ(params.z, 24.0f);
  // The fourth parameter is the reciprocal of the first. Exact comparison works because both sides
  // come from the same float division.
  EXPECT_EQ(params.w, 1.0f / 7.0f);
  const GpuRenderTarget* slots[] = {&state.ModelIndexTexture, &state.ModelPositionTexture,
                                    &state.ModelNormalTexture};
  const D3DFORMAT formats[] = {D3DFMT_A16B16G16R16, D3DFMT_A32B32G32R32F, D3DFMT_A32B32G32R32F};
  const UINT sides[] = {3, 7, 7};
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(slots[i]->Texture, nullptr);
    // These textures are filled by the CPU and are not render targets, so no surface is kept
    // beside them.
    EXPECT_EQ(slots[i]->Surface, nullptr);
    D3DSURFACE_DESC desc{};
    slots[i]->Texture->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Format, formats[i]);
    EXPECT_EQ(desc.Width, sides[i]);
    EXPECT_EQ(desc.Height, sides[i]);
    EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
  }
  // The check is on the form of a texel and not on which triangle it names: the first index is a
  // multiple of 3 below 36 and the next two follow it. The last triangle would read (33, 34, 35,
  // 0).
  for (const IndexTexel& t : Texels<IndexTexel>(state.ModelIndexTexture.Texture)) {
    EXPECT_EQ(t.i[0] % 3, 0);
    EXPECT_LT(t.i[0], 36);
    EXPECT_EQ(t.i[1], t.i[0] + 1);
    EXPECT_EQ(t.i[2], t.i[0] + 2);
    EXPECT_EQ(t.i[3], 0);
  }
  const std::vector<Float4> positions = Texels<Float4>(state.ModelPositionTexture.Texture);
  const std::vector<Float4> normals = Texels<Float4>(state.ModelNormalTexture.Texture);
  // With the scale (2, 3, 4), a vertex at (1, 1, 1) would be stored as (2, 3, 4, 1), while its
  // normal is stored unchanged. Texels 36 to 48 belong to no vertex and are not checked.
  for (std::size_t k = 0; k < 36; ++k) {
    const float* v = Vertex(k);
    EXPECT_EQ(positions[k], (Float4{2 * v[0], 3 * v[1], 4 * v[2], 1})) << k;
    EXPECT_EQ(normals[k], (Float4{v[3], v[4], v[5], 1})) << k;
  }
}

// Two refusals are tried on one state: a name without a registered model, and a model with too few
// indices. Both must leave the slots and the parameters as they were.
TEST_F(ModelSurfaceTexturesTest, NoSurfaceWithoutTheModelOrAWholeTriangle) {
  MassParticleGpuState& state = NewState(3);
  XorShiftRandom random;
  // The nines are a marker: if they are still there at the end, a failed call did not write its
  // output.
  Vector4 params(9, 9, 9, 9);
  const auto tryCreate = [&](const void* field) {
    return CreateModelSurfaceTextures(state, random, field, Vector3(1, 1, 1),
                                      state.ModelIndexTexture, state.ModelPositionTexture,
                                      state.ModelNormalTexture, device, params);
  };
  const char16_t* missing = u"missing";
  // The name field holds the address of the string as a 32-bit value, so the call gets a pointer
  // to that address and not the string itself.
  const auto address = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(missing));
  EXPECT_FALSE(tryCreate(&address));
  // Two indices make 2 / 3 = 0 whole triangles.
  Register(2);
  EXPECT_FALSE(tryCreate(model_->NameField()));
  EXPECT_EQ(state.ModelIndexTexture.Texture, nullptr);
  EXPECT_EQ(state.ModelPositionTexture.Texture, nullptr);
  EXPECT_EQ(state.ModelNormalTexture.Texture, nullptr);
  EXPECT_EQ(params.x, 9.0f);
  // The count covers both attempts, so the refusal comes before the first texture is made and is
  // not a matter of releasing it again.
  EXPECT_EQ(seam.Calls(test::Device9Call::CreateTexture), 0);
}

// Every object goes, surfaces before their textures, and the budget is
// given back; the state starts over, to be made and initialised again at a
// later draw. A state that never made anything gives back nothing.
TEST_F(MassParticleResourcesTest, ReleaseGivesBackEveryObjectAndTheBudget) {
  // This state is a local because the test releases it itself and then looks at what is left.
  MassParticleGpuState state = StateOfSide(4);
  ASSERT_TRUE(CreateTexelCoordinateBuffer(state, device));
  GpuRenderTarget* maps[] = {&state.OrigPosition, &state.OrigVelocity, &state.Position[0],
                             &state.Position[1],  &state.Velocity[0],  &state.Velocity[1],
                             &state.ShapeTarget,  &state.ColorSize,    &state.Goal};
  for (GpuRenderTarget* map : maps) ASSERT_TRUE(CreateParticleMap(device, 4, *map));
  GpuRenderTarget* managed[] = {&state.ModelIndexTexture,     &state.ModelPositionTexture,
                                &state.ModelNormalTexture,    &state.GoalModelIndexTexture,
                                &state.GoalModelPositionTexture, &state.GoalModelNormalTexture};
  for (GpuRenderTarget* slot : managed)
    ASSERT_EQ(device->CreateTexture(2, 2, 1, 0, D3DFMT_A32B32G32R32F, D3DPOOL_MANAGED,
                                    &slot->Texture, nullptr),
              D3D_OK);
  ASSERT_EQ(device->CreateTexture(256, 1, 1, 0, D3DFMT_A8, D3DPOOL_MANAGED, &state.AlphaLookup,
                                  nullptr),
            D3D_OK);
  ASSERT_EQ(device->CreateTexture(256, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                  &state.PatternLookup, nullptr),
            D3D_OK);
  ASSERT_TRUE(vertices.Reserve(1928));
  // The state has to record exactly what was reserved, since the release hands this number back to
  // the budget.
  state.ReservedBytes = 1928;
  state.Initialized = 1;
  // Kept alive by the test to see the state's reference go.
  state.AlphaLookup->AddRef();
  IDirect3DTexture9* lookup = state.AlphaLookup;
  // Only the nine maps live in the default pool, counted once each. The vertex buffer, the six
  // model textures and the two lookups are managed and do not count.
  EXPECT_EQ(seam.LiveDefaultPoolResources(), 9);

  ReleaseMassParticleGpuState(state);
  EXPECT_EQ(seam.LiveDefaultPoolResources(), 0);
  // Release returns the references left. Zero means the test held the last one, so the state had
  // already given up its own.
  EXPECT_EQ(lookup->Release(), 0u);
  EXPECT_EQ(state.VertexBuffer, nullptr);
  EXPECT_EQ(state.AlphaLookup, nullptr);
  EXPECT_EQ(state.PatternLookup, nullptr);
  for (GpuRenderTarget* map : maps) EXPECT_EQ(map->Texture, nullptr);
  for (GpuRenderTarget* map : maps) EXPECT_EQ(map->Surface, nullptr);
  for (GpuRenderTarget* slot : managed) EXPECT_EQ(slot->Texture, nullptr);
  // The whole amount goes back in a single call. A second entry, even of zero bytes, would fail
  // this check.
  EXPECT_EQ(vertices.Unreserves, (std::vector<std::int32_t>{1928}));
  EXPECT_EQ(vertices.Reserved, 0);
  EXPECT_EQ(state.ReservedBytes, 0);
  EXPECT_EQ(state.Initialized, 0);

  MassParticleGpuState never = StateOfSide(4);
  ReleaseMassParticleGpuState(never);
  EXPECT_EQ(vertices.Unreserves.size(), 1u);
}

// The restart copies the initial maps back into pair 0 of every state that
// ran its initial passes; a state that never drew is left as it is.
TEST_F(MassParticleResourcesTest, RestartCopiesTheInitialMapsOfInitialisedStates) {
  MassParticleGpuState& drawn = NewState(4);
  MassParticleGpuState& fresh = NewState(4);
  for (MassParticleGpuState* state : {&drawn, &fresh}) {
    for (GpuRenderTarget* map : {&state->OrigPosition, &state->OrigVelocity, &state->Position[0],
                                 &state->Velocity[0]})
      ASSERT_TRUE(CreateParticleMap(device, 4, *map));
    FillMap(state->OrigPosition, 0xFF0000FF);  // blue, opaque: (0, 0, 1, 1)
    FillMap(state->OrigVelocity, 0x00FF0000);  // red: (1, 0, 0, 0)
    FillMap(state->Position[0], 0);
    FillMap(state->Velocity[0], 0);
    // Current starts at 1 so that a reset to 0 can be seen.
    state->Current = 1;
  }
  drawn.Initialized = 1;
  DrawEntry entries[3];
  entries[0].Kind = EmitterTypeConst_MassParticle;
  entries[0].DrawState = &drawn;
  // This entry is given no MassParticle state, so its kind must be looked at before its DrawState
  // is used as one.
  entries[1].Kind = EmitterTypeConst_Quad;
  entries[2].Kind = EmitterTypeConst_MassParticle;
  entries[2].DrawState = &fresh;
  DrawTable table;
  table.Entries = entries;
  DrawTableSet set;
  set.entryCount = 3;
  set.tables = &table;

  // A holder with a null device in it resets nothing: even the drawn state keeps its Current,
  // since its maps could not be copied.
  void* none = nullptr;
  ResetMassParticleStates(set, &none);
  EXPECT_EQ(drawn.Current, 1);

  ResetMassParticleStates(set, Holder());
  // The copies went into pair 0, so Current has to point there, or the next step would go on from
  // the old pair.
  EXPECT_EQ(drawn.Current, 0);
  EXPECT_EQ(ReadMap(drawn.Position[0]), std::vector<Float4>(16, Float4{0, 0, 1, 1}));
  EXPECT_EQ(ReadMap(drawn.Velocity[0]), std::vector<Float4>(16, Float4{1, 0, 0, 0}));
  EXPECT_EQ(fresh.Current, 1);
  EXPECT_EQ(ReadMap(fresh.Position[0]), std::vector<Float4>(16, Float4{0, 0, 0, 0}));
}

// Each of the seven states is read first and set only when it differs.
TEST_F(MassParticleResourcesTest, PointSpriteStatesAreSetOnlyWhereTheyDiffer) {
  // The start values are chosen so that four of the seven states already match the call below and
  // three do not: scaling is on, the maximum is 64 and scale B is 0.5.
  device->SetRenderState(D3DRS_POINTSPRITEENABLE, TRUE);
  device->SetRenderState(D3DRS_POINTSCALEENABLE, TRUE);
  device->SetRenderState(D3DRS_POINTSIZE_MIN, Bits(0.0f));
  device->SetRenderState(D3DRS_POINTSIZE_MAX, Bits(64.0f));
  device->SetRenderState(D3DRS_POINTSCALE_A, Bits(0.0f));
  device->SetRenderState(D3DRS_POINTSCALE_B, Bits(0.5f));
  device->SetRenderState(D3DRS_POINTSCALE_C, Bits(1.0f));
  // The setup calls above are in the log too and must be dropped before counting.
  seam.ClearCalls();
  SetPointSpriteStates(device, false, 0.0f, 100.0f);
  EXPECT_EQ(seam.Calls(test::Device9Call::GetRenderState), 7);
  EXPECT_EQ(seam.Log().RenderStates(),
            (std::vector<test::RenderStateArgs>{{D3DRS_POINTSCALEENABLE, FALSE},
                                                {D3DRS_POINTSIZE_MAX, Bits(100.0f)},
                                                {D3DRS_POINTSCALE_B, Bits(0.0f)}}));
  // Now the device holds what is asked for, so the same call again must set nothing.
  seam.ClearCalls();
  SetPointSpriteStates(device, false, 0.0f, 100.0f);
  EXPECT_TRUE(seam.Log().RenderStates().empty());
}

// Selects a program and then looks only at the calls a binding makes. The locations belong to the
// selected program, so a register has to be read after Select and not kept across another one.
class ParticleSamplersTest : public MassParticleResourcesTest {
 protected:
  // The category comes first here, while SelectShaderProgram takes the index first. Clearing the
  // log afterwards keeps the selection's own device calls out of the counts.
  void Select(std::uint32_t category, std::uint32_t index) {
    SelectShaderProgram(Programs(), index, category);
    seam.ClearCalls();
  }
  // The location word carries more than the register number, so it is masked before it is compared
  // with a sampler stage.
  DWORD SamplerOf(std::uint32_t word) {
    return Programs().CurrentLocations[word] & kShaderLocationRegisterMask;
  }
  // Both kinds of call are returned in one list in the order they were made, so a comparison also
  // fixes that the texture is set before its states.
  std::vector<test::DeviceCallEntry> Calls() {
    return seam.Log().Of({test::Device9Call::SetTexture, test::Device9Call::SetSamplerState});
  }
};

TEST_F(ParticleSamplersTest, ABoundTextureIsClampedAndFilteredWithoutMipLevels) {
  IDirect3DBaseTexture9* texture = Programs().DefaultParticleTexture;
  Select(ParticleProgramCategory_InitialState, 1);
  const DWORD s = SamplerOf(InitialStateWord_ShapeTexture);
  BindParticleTexture(Programs(), InitialStateWord_ShapeTexture, texture, Holder(),
                      D3DTEXF_POINT);
  EXPECT_EQ(Calls(), (std::vector<test::DeviceCallEntry>{
                         {test::Device9Call::SetTexture, TextureArgs{s, texture}},
                         SamplerState(s, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP),
                         SamplerState(s, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP),
                         SamplerState(s, D3DSAMP_MAGFILTER, D3DTEXF_POINT),
                         SamplerState(s, D3DSAMP_MINFILTER, D3DTEXF_POINT),
                         SamplerState(s, D3DSAMP_MIPFILTER, D3DTEXF_NONE)}));

  // The noise volume wraps.
  seam.ClearCalls();
  const DWORD n = SamplerOf(InitialStateWord_NoiseTexture);
  BindNoiseSampler(InitialStateWord_NoiseTexture, Programs(), Holder());
  EXPECT_EQ(Calls(), (std::vector<test::DeviceCallEntry>{
                         {test::Device9Call::SetTexture, TextureArgs{n, Programs().NoiseVolume}},
                         SamplerState(n, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP),
                         SamplerState(n, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP),
                         SamplerState(n, D3DSAMP_MAGFILTER, D3DTEXF_POINT),
                         SamplerState(n, D3DSAMP_MINFILTER, D3DTEXF_POINT),
                         SamplerState(n, D3DSAMP_MIPFILTER, D3DTEXF_NONE)}));

  // A vertex sampler of a draw program is numbered from the first vertex
  // texture sampler.
  Select(ParticleProgramCategory_Draw, 0);
  BindParticleTexture(Programs(), DrawWord_PositionMap, texture, Holder(), D3DTEXF_POINT);
  ASSERT_FALSE(Calls().empty());
  // Direct3D 9 numbers vertex texture samplers from 257, above the pixel samplers 0 to 15. The
  // register left after masking must be able to hold such a number.
  EXPECT_GE(SamplerOf(DrawWord_PositionMap), static_cast<DWORD>(D3DVERTEXTEXTURESAMPLER0));
  EXPECT_EQ(Calls()[0].As<TextureArgs>().stage, SamplerOf(DrawWord_PositionMap));
}

// Words the program does not declare make no call: a sampler it lacks, a
// model texture (located like a constant) it lacks, and any word while no
// program is selected.
TEST_F(ParticleSamplersTest, AbsentSamplersBindNothing) {
  IDirect3DBaseTexture9* texture = Programs().DefaultParticleTexture;
  Select(ParticleProgramCategory_InitialState, 6);
  // The two preconditions show that absence is marked in two ways: a sampler has a whole word of
  // its own for it, while a model texture has a marker in the register bits.
  ASSERT_EQ(Programs().CurrentLocations[InitialStateWord_ShapeTexture], kAbsentParticleSampler);
  BindParticleTexture(Programs(), InitialStateWord_ShapeTexture, texture, Holder(),
                      D3DTEXF_POINT);
  ASSERT_EQ(Programs().CurrentLocations[InitialStateWord_IndexTexture] &
                kShaderLocationRegisterMask,
            kAbsentShaderConstant);
  BindParticleTexture(Programs(), InitialStateWord_IndexTexture, texture, Holder(),
                      D3DTEXF_POINT);
  BindSamplerTexture(Holder(), Programs(), nullptr, InitialStateWord_PositionTexture);
  EXPECT_TRUE(Calls().empty());

  // Program 2 declares the model textures.
  Select(ParticleProgramCategory_InitialState, 2);
  BindParticleTexture(Programs(), InitialStateWord_IndexTexture, texture, Holder(),
                      D3DTEXF_POINT);
  // One SetTexture and five sampler states.
  EXPECT_EQ(Calls().size(), 6u);

  ParticleProgramSet unselected;
  BindSamplerTexture(Holder(), unselected, texture, 0);
  BindNoiseSampler(0, unselected, Holder());
  // Nothing was cleared since the binding above, so the total must still be its six calls. This
  // counts every kind of device call, not only the two that Calls keeps.
  EXPECT_EQ(seam.DeviceCallCount(), 6);
}

// The address type governs the U and V modes and the filter type the three filters, each on its
// own. For both, 0 and 1 have a meaning; 2 is mirror as an address and nothing as a filter.
TEST_F(ParticleSamplersTest, ParticleTextureSamplingFollowsTheRecordsTypes) {
  Select(ParticleProgramCategory_Draw, 0);
  const DWORD s = SamplerOf(DrawWord_ParticleTexture);
  struct Case {
    std::uint32_t address, filter;
    std::vector<SamplerStateArgs> states;
  };
  // The last three cases take the two apart: {2, 2} sets only the addressing, {3, 1} only the
  // filters, and {7, 9} nothing. An unknown type leaves the sampler as it was and does not fall
  // back to clamp or point.
  const Case cases[] = {
      {0, 0, {{s, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP}, {s, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP},
              {s, D3DSAMP_MAGFILTER, D3DTEXF_POINT}, {s, D3DSAMP_MINFILTER, D3DTEXF_POINT},
              {s, D3DSAMP_MIPFILTER, D3DTEXF_NONE}}},
      {1, 1, {{s, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP}, {s, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP},
              {s, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR}, {s, D3DSAMP_MINFILTER, D3DTEXF_LINEAR},
              {s, D3DSAMP_MIPFILTER, D3DTEXF_NONE}}},
      {2, 2,
       {{s, D3DSAMP_ADDRESSU, D3DTADDRESS_MIRROR}, {s, D3DSAMP_ADDRESSV, D3DTADDRESS_MIRROR}}},
      {3, 1, {{s, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR}, {s, D3DSAMP_MINFILTER, D3DTEXF_LINEAR},
              {s, D3DSAMP_MIPFILTER, D3DTEXF_NONE}}},
      {7, 9, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "address " << c.address << ", filter " << c.filter);
    seam.ClearCalls();
    SetParticleTextureSampling(Programs(), Holder(), c.address, c.filter);
    EXPECT_EQ(seam.Log().SamplerStates(), c.states);
  }
}

// Word 10 of a draw program takes the default particle texture or stage
// texture 0 of the constant block.
TEST_F(ParticleSamplersTest, ParticleTextureIsTheDefaultOrTheStageTexture) {
  Select(ParticleProgramCategory_Draw, 2);
  const DWORD s = SamplerOf(DrawWord_ParticleTexture);
  BindDefaultParticleTexture(Programs(), Holder());
  RenderContext& context = Renderer().GetRenderContext();
  context.BeginDraw(info);
  IDirect3DTexture9* stage = nullptr;
  // A texture of its own, so that its pointer cannot be mistaken for the default texture in the
  // log.
  ASSERT_EQ(device->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &stage, nullptr),
            D3D_OK);
  context.GetConstantBlock().StageTextures[0] = stage;
  BindParticleStageTexture(context);
  // The constant block is cleared before the draw ends, so that it is not left pointing at a
  // texture the test is about to release.
  context.GetConstantBlock().StageTextures[0] = nullptr;
  context.EndDraw();
  // Both bindings go to the same sampler, and the log must hold just these two in this order, so
  // beginning and ending the draw set no texture themselves.
  EXPECT_EQ(seam.Log().Textures(),
            (std::vector<TextureArgs>{{s, Programs().DefaultParticleTexture}, {s, stage}}));
  // The device holds a reference to a bound texture, so it is unbound first and the release below
  // can then free it.
  device->SetTexture(s, nullptr);
  stage->Release();
}

// A matrix goes out transposed, one column a register, to the stage its
// word names.
TEST_F(ParticleSamplersTest, MatricesAreSentAsColumns) {
  Matrix44 m;
  // Each element holds its own index, so any wrong order shows. The first register expects 0, 4,
  // 8, 12 and the second 1, 5, 9, 13.
  for (int i = 0; i < 16; ++i) m.m[i] = static_cast<float>(i);
  std::vector<float> columns;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) columns.push_back(m.m[4 * r + c]);

  Select(ParticleProgramCategory_Draw, 0);
  const UINT wvp = Programs().CurrentLocations[DrawWord_WVPMatrix] & kShaderLocationRegisterMask;
  SetParticleProgramMatrix(Programs(), Holder(), m, DrawWord_WVPMatrix);
  // All sixteen floats go out in one call from the first register on, not in four calls of one
  // register.
  EXPECT_EQ(seam.Log().VertexShaderConstants(),
            (std::vector<test::ShaderConstantArgs>{{wvp, columns}}));
  EXPECT_TRUE(seam.Log().PixelShaderConstants().empty());

  Select(ParticleProgramCategory_Step, 2);
  // The same function now has to reach the pixel shader constants: the stage follows from the
  // word's location in the selected program, not from the caller.
  const UINT w = Programs().CurrentLocations[StepWord_WMatrix] & kShaderLocationRegisterMask;
  SetParticleProgramMatrix(Programs(), Holder(), m, StepWord_WMatrix);
  EXPECT_EQ(seam.Log().PixelShaderConstants(),
            (std::vector<test::ShaderConstantArgs>{{w, columns}}));
  // Step program 0 has no birth transform.
  Select(ParticleProgramCategory_Step, 0);
  SetParticleProgramMatrix(Programs(), Holder(), m, StepWord_WMatrix);
  // Select cleared the log, so zero means that the absent matrix made no device call of any kind.
  EXPECT_EQ(seam.DeviceCallCount(), 0);
}

}  // namespace
}  // namespace lm3
