// The model resource on the real device: written cubes drawn from memory and
// from buffers with the renderer's programs, read back pixel by pixel; the
// material and lighting constants; the skinned path; the buffers through a
// device loss.
#include <gtest/gtest.h>

#include <d3d9.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/memory_allocator.h"
#include "core/resource_registry.h"
#include "core/runtime_context.h"
#include "core/runtime_globals.h"
#include "core/standard_hash.h"
#include "core/vertex_manager.h"
#include "render/d3d/model_buffers.h"
#include "render/d3d/q3dg_model_handle.h"
#include "render/model_file_layout.h"
#include "render/node_draw_records.h"
#include "render_device_fixture.h"
#include "stage_texture.h"
#include "tests/support/heap_allocator.h"
#include "tools/model_file_writer.h"

namespace lm3 {
namespace {

using model::Q3dgModelHandle;
using tools::ModelFileWriter;

using test::HeapAllocator;
using test::NearColour;
using test::StageTexture;

// Pixels of the 32 x 32 target: the cube's edge of 2 covers 8 to 23 on both
// axes, and one unit along x moves it by 8 pixels.
constexpr int kInside = 12;
// With one unit worth 8 pixels, a cube moved by 2 along x covers 24 to 39, cut off at 31. Column
// 28 is then inside the moved cube and outside the unmoved one, and kInside is the reverse, so the
// two columns tell whether a translation was applied.
constexpr int kRightOfCube = 28;

// The tests share one model handle, the file bytes it works on in place, and the renderer's
// constant block. A typical test loads a written file, draws one frame through DrawFrame, then
// checks the pixels, the block and the seam's call log.
class ModelDrawTest : public test::RenderDeviceTest {
 protected:
  void SetUp() override {
    test::RenderDeviceTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so without this check
    // the setup would go on with no usable device.
    if (HasFatalFailure()) return;
    scope_ = std::make_unique<ScopedRuntimeContext>(context_);
    InitRuntimeGlobals(started_);
    SetAllocator(GetAllocatorHolder(), &allocator_);
    // Initialize gets the address of this slot, not the device itself, so the slot is a member
    // that lasts as long as the fixture.
    holder_ = device;
    GetEffectRenderer().Initialize(&holder_, LogSink{});
    GetResourceRegistry().Maps[ResourceTypeConst_Texture] = &textures_;
    ShaderConstantBlock& block = Block();
    // Without lights the lit programs give diffuse x vertex colour + emission.
    block.SetUnlitLights();
    Matrix44 m;
    block.SetViewMatrix(SetIdentityMatrix44(m));
    // x and y halved, every point at depth 0.5.
    SetMatrix44Elements(m, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0.5f, 1);
    // Translation sits in the last row, so x = 1 goes to 0.5 and lands at pixel 16 + 0.5 x 16 =
    // 24. A cube from -1 to 1 therefore fills columns 8 to 23.
    block.SetProjectionMatrix(m);
    SetIdentityMatrix44(world_);
    // The instance refers to world_ and scroll_ by pointer. Both are fixture members so that they
    // outlive every draw made with it.
    instance_.ModelInstance = &world_;
    instance_.TextureOffset = &scroll_;
    instance_.Lighting = 1;
    // A white instance colour leaves the material's diffuse as written; the tint test lowers two
    // of these channels.
    for (float& c : params_.Color) c = 1.0f;
  }
  // Undoes SetUp while the device still exists: first the model's data, then the device's
  // bindings, then the test's own texture, and last the runtime globals, which go before the
  // context scope they were started in. The null check covers a base SetUp that got no device.
  void TearDown() override {
    if (device != nullptr) {
      model_.ReleaseData();
      // The device holds on to whatever is bound to it, so streams, indices and textures are
      // unbound to let those resources really go before the fixture takes the device down.
      device->SetStreamSource(0, nullptr, 0, 0);
      device->SetIndices(nullptr);
      for (DWORD stage = 0; stage < 3; ++stage) device->SetTexture(stage, nullptr);
      if (texture_ != nullptr) texture_->Release();
      // The registry points at textures_, a member of this fixture, and must let go of it before
      // the fixture is destroyed.
      GetResourceRegistry().DetachMaps();
      ShutdownRuntimeGlobals(started_);
      scope_.reset();
    }
    test::RenderDeviceTest::TearDown();
  }

  // The block belongs to the renderer's context and keeps its values between frames. Tests can
  // therefore set a constant before a draw and read back afterwards what the draw left.
  ShaderConstantBlock& Block() { return GetEffectRenderer().GetRenderContext().GetConstantBlock(); }

  // The handle lets go of the file it held before the bytes go.
  void Load(tools::WrittenModelFile written) {
    model_.ReleaseData();
    written_ = std::move(written);
    // ASSERT_TRUE returns from Load, not from the calling test, so after a failed load the test
    // body still runs on.
    ASSERT_TRUE(model_.SetData(device, written_.bytes.data(), written_.bytes.size(), LogSink{}));
  }
  // These are the live bytes the model works on: creating or releasing buffers changes the buffer
  // words read through here.
  std::vector<std::uint8_t>& File() { return written_.bytes; }

  // One frame with the model drawn once at the instance; the pixels.
  std::vector<std::uint32_t> DrawFrame() {
    // The background is black, so a masked pixel of 0 means that nothing was drawn there, or that
    // something drew black.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    device->BeginScene();
    // With culling and depth testing off, neither the winding nor the flattened depth of the
    // cube's faces can hide a triangle. Both are set again on each frame, which also covers the
    // states a device reset puts back to their defaults.
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
    RenderContext& context = GetEffectRenderer().GetRenderContext();
    context.BeginDraw(info);
    model_.Draw(params_, info, instance_);
    context.EndDraw();
    device->EndScene();
    return test::ReadBackBuffer(device);
  }
  static std::uint32_t At(const std::vector<std::uint32_t>& pixels, int x, int y) {
    return pixels[y * kSize + x];
  }

  // Makes a one-texel texture and registers it under the name. The fixture has room for one
  // texture, so a test calls this at most once.
  void RegisterTexture(const char16_t* name, D3DCOLOR texel) {
    ASSERT_EQ(
        device->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture_, nullptr),
        D3D_OK);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture_->LockRect(0, &locked, nullptr, 0), D3D_OK);
    // A single A8R8G8B8 texel is 4 bytes, so the row pitch does not matter here.
    std::memcpy(locked.pBits, &texel, 4);
    texture_->UnlockRect(0);
    stageTexture_ = std::make_unique<StageTexture>(texture_);
    textures_.Add(name, stageTexture_.get());
  }

  RuntimeContext context_;
  std::unique_ptr<ScopedRuntimeContext> scope_;
  bool started_ = false;
  HeapAllocator allocator_;
  void* holder_ = nullptr;
  StandardHash textures_;
  IDirect3DTexture9* texture_ = nullptr;
  std::unique_ptr<StageTexture> stageTexture_;
  // Declared before model_, so it is destroyed after the handle that works on its bytes.
  tools::WrittenModelFile written_;
  Q3dgModelHandle model_;
  Matrix44 world_;
  Vector4 scroll_{0, 0, 0, 1};
  NodeDrawParams instance_;
  ModelDrawParams params_;
};

// The material is diffuse, specular, emission and power. Emission is in red alone, so lighting
// shows in that channel, and specular and power are non-zero so that a test can see them cleared.
tools::WrittenModelFile MaterialCube(std::uint32_t tag) {
  ModelFileWriter writer;
  writer.AddMaterial({{0.25f, 0.5f, 0.75f, 1.0f}, {1, 1, 1, 1}, {0.5f, 0, 0, 1}, 4});
  writer.AddMesh(tools::MakeCubeMesh(tag, 0, tools::kPlainVertexStride));
  return writer.Build();
}

TEST_F(ModelDrawTest, ACubeDrawsInItsMaterialColourFromMemoryAndFromBuffers) {
  for (const std::uint32_t tag : {tools::kModelMemoryMeshTag, tools::kModelBufferMeshTag}) {
    SCOPED_TRACE(tag);
    Load(MaterialCube(tag));
    // Cleared after the load, so the counts below belong to this one frame.
    seam.ClearCalls();
    // Red is 0.25 + 0.5 = 0.75, or 0xBF; green 0.5 is 0x80 and blue 0.75 is 0xBF. The white
    // specular adds nothing because the block has no lights.
    const std::vector<std::uint32_t> pixels = DrawFrame();
    // Diffuse (0.25, 0.5, 0.75) plus emission (0.5, 0, 0).
    for (const int xy : {kInside, 16, 23})
      EXPECT_TRUE(NearColour(At(pixels, xy, xy), 0xBF80BF)) << xy;
    // 7 and 24 are the first pixels beyond the cube's edges, so a cube one pixel too large or
    // shifted along the diagonal would show here.
    for (const int xy : {3, 7, 24}) EXPECT_TRUE(NearColour(At(pixels, xy, xy), 0)) << xy;
    // Twelve triangles of 36 indices, one draw.
    const std::vector<test::DrawArgs> draws = seam.Log().Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].type, D3DPT_TRIANGLELIST);
    EXPECT_EQ(draws[0].primitiveCount, 12u);
    // Both kinds of mesh give the same picture, so the device call is what tells them apart: the
    // memory mesh passes its data with the call, the other draws from bound buffers.
    EXPECT_EQ(
        seam.Calls(tag == tools::kModelMemoryMeshTag ? test::Device9Call::DrawIndexedPrimitiveUP
                                                     : test::Device9Call::DrawIndexedPrimitive),
        1);
  }
}

TEST_F(ModelDrawTest, WithoutLightingTheMaterialHasNoSpecularAndNoEmission) {
  Load(MaterialCube(tools::kModelBufferMeshTag));
  instance_.Lighting = 0;
  const std::vector<std::uint32_t> pixels = DrawFrame();
  // Red falls from 0xBF to 0x40, the diffuse 0.25 alone, because the emission of 0.5 is gone.
  EXPECT_TRUE(NearColour(At(pixels, 16, 16), 0x4080BF));
  const ShaderConstantBlock& block = Block();
  // The material itself has emission 0.5, specular 1 and power 4, so these zeros come from the
  // draw with lighting off. Emission keeps its w of 1, and the diffuse is still the material's.
  EXPECT_EQ(block.EmissionColor.x, 0.0f);
  EXPECT_EQ(block.EmissionColor.w, 1.0f);
  EXPECT_EQ(block.SpecularColorAndPower.x, 0.0f);
  EXPECT_EQ(block.SpecularColorAndPower.y, 0.0f);
  EXPECT_EQ(block.SpecularColorAndPower.w, 0.0f);  // the power
  EXPECT_EQ(block.DiffuseColor.z, 0.75f);
}

TEST_F(ModelDrawTest, TheInstanceColourTintsTheMaterialAndAMaterialAppliesToLaterMeshesOnly) {
  params_.Color[1] = 0.5f;
  params_.Color[2] = 0.25f;
  ModelFileWriter tinted;
  tinted.AddMaterial({{1, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 0});
  tinted.AddMesh(tools::MakeCubeMesh(tools::kModelMemoryMeshTag, 0, tools::kPlainVertexStride));
  Load(tinted.Build());
  // White diffuse times the instance colour (1, 0.5, 0.25) gives 0xFF, 0x80, 0x40.
  EXPECT_TRUE(NearColour(At(DrawFrame(), 16, 16), 0xFF8040));

  // A mesh before the only material draws with the block's material: here
  // a green set before the draw.
  ModelFileWriter late;
  // The order of the Add calls matters: the mesh goes in first, so no material has been applied
  // when it draws.
  late.AddMesh(tools::MakeCubeMesh(tools::kModelMemoryMeshTag, 0, tools::kPlainVertexStride));
  late.AddMaterial({{1, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 0});
  Load(late.Build());
  Block().SetDiffuseColor(Vector4(0, 1, 0, 1));
  // The instance colour still has green at 0.5 here. Full green shows that the tint comes in with
  // a material and does not touch the colour already in the block.
  EXPECT_TRUE(NearColour(At(DrawFrame(), 16, 16), 0x00FF00));
}

TEST_F(ModelDrawTest, TheMeshNodePlacesMeshesFromBuffersOnly) {
  for (const std::uint32_t tag : {tools::kModelMemoryMeshTag, tools::kModelBufferMeshTag}) {
    SCOPED_TRACE(tag);
    ModelFileWriter writer;
    const auto node = writer.AddNode(ModelFileWriter::kRoot, "placed", model::kMeshNodeKind);
    // A translation of 2 along x is 16 pixels, which takes the cube from kInside to kRightOfCube
    // if the node is applied.
    writer.SetNodeDefaults(node, {2, 0, 0}, {0, 0, 0}, {1, 1, 1});
    writer.AddAnimation({"placed", {}});
    writer.AddMesh(tools::MakeCubeMesh(tag, 0, tools::kPlainVertexStride));
    Load(writer.Build());
    const std::vector<std::uint32_t> pixels = DrawFrame();
    const bool placed = tag == tools::kModelBufferMeshTag;
    // The mask drops alpha. The comparison can be exact because the only colours expected are
    // black and white, which do not round.
    EXPECT_EQ(At(pixels, kInside, 16) & 0xFFFFFF, placed ? 0u : 0xFFFFFFu);
    EXPECT_EQ(At(pixels, kRightOfCube, 16) & 0xFFFFFF, placed ? 0xFFFFFFu : 0u);
  }
}

TEST_F(ModelDrawTest, TexturedMeshesSampleTheRegisteredTextureAndKeepTheFeatureWithoutIt) {
  RegisterTexture(u"wood", 0xFF4080FF);
  tools::ModelMeshData cube = tools::MakeCubeMesh(
      tools::kModelBufferMeshTag, tools::kModelMeshTextured, tools::kTexturedVertexStride);
  // The file stores the name as narrow text, while the registry entry was added under a UTF-16
  // name; the lookup has to match the two.
  cube.textureName = "wood";
  ModelFileWriter writer;
  writer.AddMesh(cube);
  Load(writer.Build());
  EXPECT_TRUE(NearColour(At(DrawFrame(), 16, 16), 0x4080FF));
  EXPECT_EQ(Block().FeatureFlags, 20u);

  // An unknown name binds nothing: the texture feature stays and samples no
  // texture (black).
  cube.textureName = "elm";
  // The same cube with nothing but the name changed, so any difference in the result comes from
  // the texture lookup.
  ModelFileWriter unknown;
  unknown.AddMesh(cube);
  Load(unknown.Build());
  EXPECT_TRUE(NearColour(At(DrawFrame(), 16, 16), 0));
  EXPECT_EQ(Block().FeatureFlags, 20u);
  // The first half bound a texture to this stage, so null also shows that it was not carried over
  // to a mesh whose texture is unknown.
  EXPECT_EQ(Block().StageTextures[0], nullptr);
}

// A skin of one joint whose inverse bind moves the cube 2 along x.
tools::WrittenModelFile SkinnedCube(std::uint32_t stride) {
  ModelFileWriter writer;
  const auto hip = writer.AddNode(ModelFileWriter::kRoot, "hip");
  tools::ModelMatrix moved = tools::kModelIdentity;
  moved[12] = 2;
  // The hip node has no transform of its own, so the joint's final matrix is the inverse bind
  // alone: a move of 2 along x.
  writer.SetSkin(hip, tools::kModelIdentity, {{hip, moved}});
  tools::ModelMeshData cube = tools::MakeCubeMesh(
      tools::kModelBufferMeshTag, tools::kModelMeshVertexColor, tools::kSkinnedVertexStride);
  if (stride != tools::kSkinnedVertexStride) {
    // The same vertices padded to another stride: no skinned layout.
    std::vector<std::uint8_t> padded;
    // The index count serves as the vertex count, which holds because this cube has 36 of each,
    // with no shared vertices.
    for (std::size_t v = 0; v < cube.indices.size(); ++v) {
      const auto* vertex = cube.vertices.data() + v * tools::kSkinnedVertexStride;
      // Copies the leading part, as long as a coloured vertex, and fills up to the new stride with
      // zeros; the rest of the skinned vertex is left out. The stride must be at least
      // kColorVertexStride, or the unsigned subtraction below would wrap.
      padded.insert(padded.end(), vertex, vertex + tools::kColorVertexStride);
      padded.resize(padded.size() + stride - tools::kColorVertexStride, 0);
    }
    cube.vertices = padded;
    cube.stride = stride;
  }
  writer.AddMesh(cube);
  return writer.Build();
}

TEST_F(ModelDrawTest, OnlyTheSkinnedLayoutDrawsSkinned) {
  const ShaderProgram& skinned =
      GetEffectRenderer().GetRenderContext().GetProgramTable().Programs[kSkinnedModelProgram];
  for (const std::uint32_t stride : {tools::kSkinnedVertexStride, 48u}) {
    SCOPED_TRACE(stride);
    Load(SkinnedCube(stride));
    seam.ClearCalls();
    const std::vector<std::uint32_t> pixels = DrawFrame();
    const bool skinnedDraw = stride == tools::kSkinnedVertexStride;
    // The skinned cube moves to the right; the padded one ignores the skin and stays in the
    // middle.
    EXPECT_EQ(At(pixels, kInside, 16) & 0xFFFFFF, skinnedDraw ? 0u : 0xFFFFFFu);
    EXPECT_EQ(At(pixels, kRightOfCube, 16) & 0xFFFFFF, skinnedDraw ? 0xFFFFFFu : 0u);
    const std::vector<test::ShaderArgs> shaders = seam.Log().VertexShaders();
    ASSERT_FALSE(shaders.empty());
    // The last vertex shader set is the one the mesh drew with. It must be the skinned program's
    // for the skinned stride and a different one for stride 48.
    EXPECT_EQ(shaders.back().shader == skinned.VertexShader, skinnedDraw);
    EXPECT_EQ(Block().ModelMatrix, nullptr);
  }
}

TEST_F(ModelDrawTest, AfterADeviceLossAndResetTheBuffersAreBack) {
  Load(MaterialCube(tools::kModelBufferMeshTag));
  const std::uint32_t mesh = written_.meshAt[0];
  // Reads the mesh's index buffer word at +24 and vertex buffer word at +28 afresh on each call,
  // so the same lambda serves before the loss, during it and after the reset.
  const auto bufferWords = [&] {
    return std::make_pair(tools::PeekModelU32(File(), mesh + 24),
                          tools::PeekModelU32(File(), mesh + 28));
  };
  ASSERT_TRUE(model::HasModelBuffers(File().data()));
  ASSERT_NE(bufferWords().first, 0u);
  ASSERT_NE(bufferWords().second, 0u);

  // The loss is scripted: the next cooperative level check reports it, while the device underneath
  // keeps working and can still draw the frame below.
  seam.state().cooperativeLevelResults.push_back(D3DERR_DEVICENOTRESET);
  ASSERT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  // What the model's owner does on a lost device: the buffers go, and the
  // mesh from buffers draws nothing meanwhile.
  model::ReleaseModelBuffers(File().data());
  EXPECT_FALSE(model::HasModelBuffers(File().data()));
  EXPECT_EQ(bufferWords(), std::make_pair(0u, 0u));
  EXPECT_EQ(At(DrawFrame(), 16, 16) & 0xFFFFFF, 0u);
  // ...and on the reset they come back.
  IDirect3DSwapChain9* chain = nullptr;
  // The reset reuses the swap chain's current parameters, so the back buffer keeps the size that
  // the pixel checks count on.
  ASSERT_EQ(device->GetSwapChain(0, &chain), D3D_OK);
  D3DPRESENT_PARAMETERS parameters{};
  chain->GetPresentParameters(&parameters);
  chain->Release();
  // Direct3D 9 refuses a reset while default-pool resources are alive, so anything in that pool
  // has to be released before this call.
  ASSERT_EQ(device->Reset(&parameters), D3D_OK);
  model::CreateModelBuffers(device, File().data());
  EXPECT_TRUE(model::HasModelBuffers(File().data()));
  EXPECT_NE(bufferWords().first, 0u);
  EXPECT_TRUE(NearColour(At(DrawFrame(), 16, 16), 0xBF80BF));
  // A second creation while they exist makes nothing.
  seam.ClearCalls();
  model::CreateModelBuffers(device, File().data());
  EXPECT_EQ(seam.Calls(test::Device9Call::CreateIndexBuffer), 0);
}

// The draw hooks of the DrawInfo: the material hook skips a mesh's
// constants, texture and program but not its draw; the draw hook sees the
// mesh's draw record and skips the draw call.
TEST_F(ModelDrawTest, TheHooksSkipTheMaterialOrTheDrawOfEachMesh) {
  Load(MaterialCube(tools::kModelBufferMeshTag));
  struct Seen {
    int materials = 0;
    std::vector<DrawStream> draws;
    bool skip = false;
  } seen;
  // The lambda captures nothing, so it converts to a plain function pointer, and the address of
  // seen travels as the user value. Returning 1 asks for the skip.
  info.MaterialCallback = {[](DrawInfo*, const void*, std::uintptr_t user) -> std::uint8_t {
                             auto& s = *reinterpret_cast<Seen*>(user);
                             ++s.materials;
                             return 1;
                           },
                           reinterpret_cast<std::uintptr_t>(&seen)};
  Block().SetDiffuseColor(Vector4(0, 0, 1, 1));
  DrawFrame();
  EXPECT_EQ(seen.materials, 1);
  // The file's diffuse has x = 0.25, so 0 means the blue set above is still in place.
  EXPECT_EQ(Block().DiffuseColor.x, 0.0f);  // the material was not applied
  EXPECT_EQ(seam.Calls(test::Device9Call::DrawIndexedPrimitive), 1);

  info.MaterialCallback = {};
  info.DrawCallback = {[](DrawInfo*, const void* record, std::uintptr_t user) -> std::uint8_t {
                         auto& s = *reinterpret_cast<Seen*>(user);
                         // The record is copied, so the checks after the frame do not depend on
                         // its lifetime.
                         s.draws.push_back(*static_cast<const DrawStream*>(record));
                         return s.skip;
                       },
                       reinterpret_cast<std::uintptr_t>(&seen)};
  // The draw hook returns this flag, so the mesh is reported to it and then not drawn.
  seen.skip = true;
  seam.ClearCalls();
  EXPECT_EQ(At(DrawFrame(), 16, 16) & 0xFFFFFF, 0u);
  EXPECT_EQ(seam.Calls(test::Device9Call::DrawIndexedPrimitive), 0);
  ASSERT_EQ(seen.draws.size(), 1u);
  const DrawStream& stream = seen.draws[0];
  EXPECT_EQ(stream.VertexCount, 36);
  EXPECT_EQ(stream.Stride, 24);
  EXPECT_EQ(stream.PrimitiveType, kPrimitiveTriangleList);
  EXPECT_EQ(stream.IndexFormat, kIndexFormat16);
  // The word at +12 of the mesh is the vertices' offset from the start of the data area. The
  // record carries this memory address as well as the buffers, even for a mesh that draws from
  // buffers.
  EXPECT_EQ(stream.VertexData, File().data() + written_.dataAreaAt +
                                   tools::PeekModelU32(File(), written_.meshAt[0] + 12));
  EXPECT_EQ(stream.VertexBuffer, model::ModelBufferAt<IDirect3DVertexBuffer9>(
                                     tools::PeekModelU32(File(), written_.meshAt[0] + 28)));
  EXPECT_NE(stream.IndexBuffer, nullptr);
}

TEST_F(ModelDrawTest, ARefusedFileMakesNoBuffersAndDrawsNothing) {
  tools::WrittenModelFile broken = MaterialCube(tools::kModelBufferMeshTag);
  // The command list past the end.
  tools::PokeModelU32(broken.bytes, 0x0C, static_cast<std::uint32_t>(broken.bytes.size()));
  std::vector<std::string> lines;
  const LogSink sink{[](const char* line, void* user) {
                       static_cast<std::vector<std::string>*>(user)->push_back(line);
                     },
                     &lines};
  seam.ClearCalls();
  // Calls SetData directly, since Load asserts success. The handle must end up with no data, so
  // the following frame shows just the cleared background.
  EXPECT_FALSE(model_.SetData(device, broken.bytes.data(), broken.bytes.size(), sink));
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_EQ(model_.GetData(), nullptr);
  EXPECT_EQ(seam.Calls(test::Device9Call::CreateIndexBuffer), 0);
  EXPECT_EQ(At(DrawFrame(), 16, 16) & 0xFFFFFF, 0u);
  EXPECT_TRUE(seam.Log().Draws().empty());
}

// A file saved from memory while its buffers existed, with their addresses
// in its buffer words: it loads as fresh, gets buffers of its own and draws,
// and its release gives back exactly those, each once.
TEST_F(ModelDrawTest, AFileSavedWithItsBuffersLoadsAsFreshAndReleasesOnlyItsOwn) {
  tools::WrittenModelFile saved = MaterialCube(tools::kModelBufferMeshTag);
  const std::uint32_t mesh = saved.meshAt[0];
  saved.bytes[9] |= 1;
  // Made-up addresses of no real buffer. A load that used or released them instead of replacing
  // them would touch memory that is not a buffer.
  tools::PokeModelU32(saved.bytes, mesh + 24, 0x12345678u);
  tools::PokeModelU32(saved.bytes, mesh + 28, 0x9ABCDEF0u);
  seam.ClearCalls();
  Load(std::move(saved));
  // One creation of each kind shows that the stale words were not taken as existing buffers, which
  // would have made the creation a no-op.
  EXPECT_EQ(seam.Calls(test::Device9Call::CreateIndexBuffer), 1);
  EXPECT_EQ(seam.Calls(test::Device9Call::CreateVertexBuffer), 1);
  ASSERT_TRUE(model::HasModelBuffers(File().data()));
  auto* indices =
      model::ModelBufferAt<IDirect3DIndexBuffer9>(tools::PeekModelU32(File(), mesh + 24));
  auto* vertices =
      model::ModelBufferAt<IDirect3DVertexBuffer9>(tools::PeekModelU32(File(), mesh + 28));
  ASSERT_NE(indices, nullptr);
  ASSERT_NE(vertices, nullptr);
  EXPECT_TRUE(NearColour(At(DrawFrame(), 16, 16), 0xBF80BF));

  // Held here too, so that after the model's release each still counts
  // this test's reference alone.
  device->SetStreamSource(0, nullptr, 0, 0);
  device->SetIndices(nullptr);
  // Each count goes from the model's 1 to 2 here, back to 1 on the model's release, and to 0 on
  // this test's own. A buffer the model failed to release would leave the last count above 0.
  indices->AddRef();
  vertices->AddRef();
  model_.ReleaseData();
  EXPECT_FALSE(model::HasModelBuffers(File().data()));
  EXPECT_EQ(indices->Release(), 0u);
  EXPECT_EQ(vertices->Release(), 0u);
}

TEST_F(ModelDrawTest, TheWireframeOutlinesTheMeshesFromBuffersAndPutsTheSolidFillBack) {
  ModelFileWriter writer;
  writer.AddMesh(tools::MakeCubeMesh(tools::kModelMemoryMeshTag, 0, tools::kPlainVertexStride));
  writer.AddMesh(tools::MakeCubeMesh(tools::kModelBufferMeshTag, 0, tools::kPlainVertexStride));
  Load(writer.Build());
  Matrix44 world;
  SetIdentityMatrix44(world).m[12] = 0.5f;
  device->BeginScene();
  RenderContext& context = GetEffectRenderer().GetRenderContext();
  context.BeginDraw(info);
  // Cleared after BeginDraw, so the log holds what the wireframe draw does and not the start of
  // the frame.
  seam.ClearCalls();
  model_.DrawWireframe(world, info);
  context.EndDraw();
  device->EndScene();

  // The three kinds of call come back in one list in the order they were made, which lets the test
  // check that the draw lies between the two fill modes.
  const std::vector<test::DeviceCallEntry> fills =
      seam.Log().Of({test::Device9Call::SetRenderState, test::Device9Call::DrawIndexedPrimitive,
                     test::Device9Call::DrawIndexedPrimitiveUP});
  // Only the mesh from buffers, between the two fill modes; the blend and
  // depth selections of the cache come before them.
  std::vector<test::DeviceCallEntry> outline;
  for (const test::DeviceCallEntry& entry : fills) {
    if (entry.call != test::Device9Call::SetRenderState ||
        entry.As<test::RenderStateArgs>().state == D3DRS_FILLMODE) {
      outline.push_back(entry);
    }
  }
  // A draw of the memory mesh would add a fourth entry, since its DrawIndexedPrimitiveUP calls are
  // collected too.
  ASSERT_EQ(outline.size(), 3u);
  EXPECT_EQ(outline[0].As<test::RenderStateArgs>(),
            (test::RenderStateArgs{D3DRS_FILLMODE, D3DFILL_WIREFRAME}));
  EXPECT_EQ(outline[1].call, test::Device9Call::DrawIndexedPrimitive);
  EXPECT_EQ(outline[1].As<test::DrawArgs>().primitiveCount, 12u);
  EXPECT_EQ(outline[2].As<test::RenderStateArgs>(),
            (test::RenderStateArgs{D3DRS_FILLMODE, D3DFILL_SOLID}));
  const ShaderConstantBlock& block = Block();
  // The matrix passed in had 0.5 here, so the block's world is left as identity and not as the
  // caller's.
  EXPECT_EQ(block.World.m[12], 0.0f);
  EXPECT_EQ(block.ColorScale.x, 10.0f);
  EXPECT_EQ(block.FeatureFlags, 1u);
  // The block must not keep a pointer to a matrix once the draw is over; the world passed in above
  // is a local of this test.
  EXPECT_EQ(block.ModelMatrix, nullptr);
}

}  // namespace
}  // namespace lm3
