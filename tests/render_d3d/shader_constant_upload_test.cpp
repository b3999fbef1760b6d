// The upload of the shader-constant block into hand-made programs on the
// real device: what is sent where, what stays dirty, when the program is
// bound, and that the shaders read the matrices the way they are sent.
#include <gtest/gtest.h>

#include <d3d9.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "core/matrix.h"
#include "core/render_services.h"
#include "core/vector.h"
#include "render/d3d/shader_constant_upload.h"
#include "render_device_fixture.h"
#include "tools/shader_asm/shader_assembler.h"

namespace lm3 {
namespace {

using test::Device9Call;
using test::ShaderConstantArgs;

// Clip-space positions through the matrix in c0..c3; the colour of pixel c0.
const char kTransformVs[] =
    "vs_2_0\n"
    "dcl_position v0\n"
    "m4x4 oPos, v0, c0\n";
const char kColourPs[] =
    "ps_2_0\n"
    "mov oC0, c0\n";

constexpr ShaderConstantLocation Vertex(std::uint32_t index) {
  return kShaderLocationVertex | index;
}
constexpr ShaderConstantLocation Pixel(std::uint32_t index) { return kShaderLocationPixel | index; }

std::vector<float> Floats(const Matrix44& m) { return std::vector<float>(m.m, m.m + 16); }
std::vector<float> Transposed(const Matrix44& m) {
  std::vector<float> result;
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) result.push_back(m(row, column));
  }
  return result;
}
Matrix44 Translation(float x, float y, float z) {
  Matrix44 m;
  SetIdentityMatrix44(m);
  SetMatrixTranslation(m, x, y, z);
  return m;
}

class ShaderConstantUploadTest : public test::RenderDeviceTest {
 protected:
  void SetUp() override {
    test::RenderDeviceTest::SetUp();
    const std::vector<uint32_t> vs = shader_asm::Assemble(kTransformVs).tokens;
    const std::vector<uint32_t> ps = shader_asm::Assemble(kColourPs).tokens;
    const D3DVERTEXELEMENT9 elements[] = {
        {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0}, D3DDECL_END()};
    for (ShaderProgram* program : {&first, &second}) {
      ASSERT_EQ(device->CreateVertexDeclaration(elements, &program->Declaration), D3D_OK);
      ASSERT_EQ(device->CreateVertexShader(reinterpret_cast<const DWORD*>(vs.data()),
                                           &program->VertexShader),
                D3D_OK);
      ASSERT_EQ(device->CreatePixelShader(reinterpret_cast<const DWORD*>(ps.data()),
                                          &program->PixelShader),
                D3D_OK);
    }
    seam.ClearCalls();
  }
  void TearDown() override {
    device->SetVertexDeclaration(nullptr);
    device->SetVertexShader(nullptr);
    device->SetPixelShader(nullptr);
    for (ShaderProgram* program : {&first, &second}) {
      if (program->Declaration) program->Declaration->Release();
      if (program->VertexShader) program->VertexShader->Release();
      if (program->PixelShader) program->PixelShader->Release();
    }
    context.reset();
    test::RenderDeviceTest::TearDown();
  }

  // Gives `program` exactly these constants.
  static void Declare(
      ShaderProgram& program,
      std::initializer_list<std::pair<ShaderConstantName, ShaderConstantLocation>> constants) {
    for (ShaderConstantLocation& location : program.Locations) location = kAbsentShaderConstant;
    for (const auto& [name, location] : constants) program.Locations[name] = location;
  }
  void Upload(const ShaderProgram& program, std::int32_t kind = ShaderProgramKind_Table) {
    SetModelProgramConstants(*context, program, kind);
  }
  ShaderConstantBlock& Block() { return context->GetConstantBlock(); }

  std::unique_ptr<RenderContext> context = std::make_unique<RenderContext>();
  // Two entries with the same code, told apart by their objects.
  ShaderProgram first;
  ShaderProgram second;
};

TEST_F(ShaderConstantUploadTest, FirstUploadAfterBeginSendsEveryDeclaredValueAndBinds) {
  // Every vector and splat at a register of its own, in a mixed order.
  Declare(first, {{ShaderConstant_CameraDir, Vertex(20)},
                  {ShaderConstant_DiffuseColor, Vertex(10)},
                  {ShaderConstant_EmissionColor, Vertex(11)},
                  {ShaderConstant_SpecularColorAndPow, Pixel(12)},
                  {ShaderConstant_ColorScale, Vertex(13)},
                  {ShaderConstant_OffsetPosition, Vertex(14)},
                  {ShaderConstant_AmbientLightColor, Vertex(15)},
                  {ShaderConstant_LightColor, Vertex(16)},
                  {ShaderConstant_LightDir, Vertex(17)},
                  {ShaderConstant_Texture0Scroll, Vertex(18)},
                  {ShaderConstant_Texture1Scroll, Vertex(19)},
                  {ShaderConstant_SoftThreshold, Pixel(21)},
                  {ShaderConstant_PointSpriteScale, Vertex(23)},
                  {ShaderConstant_FogColor, Pixel(24)},
                  {ShaderConstant_FogArea, Pixel(25)}});
  IDirect3DTexture9* texture = nullptr;
  ASSERT_EQ(device->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr),
            D3D_OK);
  test::Releaser<IDirect3DTexture9> releaseTexture(texture);
  Block().StageTextures[0] = texture;
  D3DVIEWPORT9 viewport = {0, 0, kSize, 30, 0.0f, 1.0f};
  ASSERT_EQ(device->SetViewport(&viewport), D3D_OK);

  context->BeginDraw(info);
  EXPECT_EQ(Block().Device, device);
  seam.ClearCalls();
  Upload(first);
  const test::DeviceCallLog& log = seam.Log();
  EXPECT_EQ(log.Textures(),
            (std::vector<test::TextureArgs>{{0, texture}, {1, nullptr}, {2, nullptr}}));
  // The initial values, in upload order; the light direction (0, -1, 0)
  // turned towards the light, and twice the viewport's height.
  EXPECT_EQ(log.VertexShaderConstants(),
            (std::vector<ShaderConstantArgs>{{17, {0, 1, 0, 0}},
                                             {10, {1, 1, 1, 1}},
                                             {11, {0, 0, 0, 0}},
                                             {13, {1, 1, 1, 1}},
                                             {14, {0, 0, 0, 1}},
                                             {16, {0.7f, 0.7f, 0.7f, 0}},
                                             {15, {0, 0, 0, 0}},
                                             {18, {0, 0, 0, 1}},
                                             {19, {0, 0, 0, 1}},
                                             {20, {0.57f, 0.57f, 0.57f, 0}},
                                             {23, {60, 60, 60, 60}}}));
  // Fog parameters (0, 0, 0, 1) make a band of no width: no fog.
  EXPECT_EQ(log.PixelShaderConstants(),
            (std::vector<ShaderConstantArgs>{
                {12, {1, 1, 1, 1}}, {21, {1, 1, 1, 1}}, {24, {0, 0, 0, 0}}, {25, {1, 0, 0, 0}}}));
  EXPECT_EQ(log.VertexShaders(), std::vector<test::ShaderArgs>{{first.VertexShader}});
  EXPECT_EQ(log.PixelShaders(), std::vector<test::ShaderArgs>{{first.PixelShader}});
  EXPECT_EQ(seam.Calls(Device9Call::SetVertexDeclaration), 1);
  // The program's bind comes after its constants.
  EXPECT_EQ(log.Calls().back(), Device9Call::SetPixelShader);

  // Nothing dirty, the same key: only the stage textures, which go every time.
  seam.ClearCalls();
  Upload(first);
  EXPECT_EQ(log.Calls(), std::vector<Device9Call>(3, Device9Call::SetTexture));
  // Another entry under the same key is taken for the bound one.
  Upload(second);
  EXPECT_EQ(log.VertexShaders(), std::vector<test::ShaderArgs>{});

  // A new instance's draw binds again, even under the same key, and
  // sends every declared value again.
  context->EndDraw();
  EXPECT_EQ(Block().Device, nullptr);
  Declare(second, {{ShaderConstant_DiffuseColor, Vertex(10)}});
  context->BeginDraw(info);
  seam.ClearCalls();
  Upload(second);
  EXPECT_EQ(log.VertexShaders(), std::vector<test::ShaderArgs>{{second.VertexShader}});
  EXPECT_EQ(log.VertexShaderConstants(), (std::vector<ShaderConstantArgs>{{10, {1, 1, 1, 1}}}));

  // Each part of the key binds on its own.
  for (const auto& change : std::vector<std::pair<const char*, std::function<void()>>>{
           {"feature flags", [&] { Block().AddFeature(ShaderFeature_Texture); }},
           {"program group", [&] { Block().ProgramGroup = 2; }}}) {
    seam.ClearCalls();
    change.second();
    Upload(first);
    EXPECT_EQ(seam.Calls(Device9Call::SetVertexShader), 1) << change.first;
  }
  seam.ClearCalls();
  Upload(first, ShaderProgramKind_PointSprite);
  EXPECT_EQ(seam.Calls(Device9Call::SetVertexShader), 1);
  context->EndDraw();
  Block().StageTextures[0] = nullptr;
}

TEST_F(ShaderConstantUploadTest, AValueWaitsForAProgramThatDeclaresItButMatricesDoNot) {
  Declare(first, {{ShaderConstant_FogColor, Pixel(0)}});
  Declare(second, {{ShaderConstant_WorldViewProjMatrix, Vertex(0)},
                   {ShaderConstant_DiffuseColor, Vertex(4)}});
  context->BeginDraw(info);
  Upload(first);
  Block().SetDiffuseColor(Vector4(0.25f, 0.5f, 0.75f, 1.0f));
  seam.ClearCalls();
  Upload(first);
  EXPECT_EQ(seam.Log().VertexShaderConstants(), std::vector<ShaderConstantArgs>{});
  // The colour reaches the next program that declares it; the matrices
  // counted as sent with the first upload, declared or not.
  Upload(second);
  EXPECT_EQ(seam.Log().VertexShaderConstants(),
            (std::vector<ShaderConstantArgs>{{4, {0.25f, 0.5f, 0.75f, 1.0f}}}));
  // Until a matrix changes.
  seam.ClearCalls();
  Block().SetWorldMatrix(Translation(1, 2, 3));
  Upload(second);
  ASSERT_EQ(seam.Log().VertexShaderConstants().size(), 1u);
  EXPECT_EQ(seam.Log().VertexShaderConstants()[0],
            (ShaderConstantArgs{0, Transposed(Translation(1, 2, 3))}));
  context->EndDraw();
}

TEST_F(ShaderConstantUploadTest, FogAreaOfTheFogBand) {
  Declare(first, {{ShaderConstant_FogArea, Pixel(3)}});
  struct Case {
    Vector4 parameters;
    float factor;
    std::vector<float> area;
  };
  const Case cases[] = {
      {{0, 1, 10, 110}, 1.0f, {1.1f, -0.01f, 0, 0}},
      // Moved out by its width: from 110 to 210.
      {{0, 1, 10, 110}, 0.0f, {2.1f, -0.01f, 0, 0}},
      // No width: no fog instead of an infinite scale.
      {{0, 1, 50, 50}, 1.0f, {1, 0, 0, 0}},
  };
  context->BeginDraw(info);
  for (const Case& c : cases) {
    Block().SetFogParameters(c.parameters);
    Block().FogFactor = c.factor;
    Block().MarkDirty(ShaderConstantDirty_FogFactor);
    seam.ClearCalls();
    Upload(first);
    EXPECT_EQ(seam.Log().PixelShaderConstants(), (std::vector<ShaderConstantArgs>{{3, c.area}}))
        << c.factor;
  }
  context->EndDraw();
}

TEST_F(ShaderConstantUploadTest, MatricesGoTransposedAndTheShaderPlacesThePicture) {
  Declare(first, {{ShaderConstant_WorldViewProjMatrix, Vertex(0)},
                  {ShaderConstant_WorldViewMatrix, Vertex(4)},
                  {ShaderConstant_InverseProjMatrix, Pixel(4)},
                  {ShaderConstant_ViewMatrix, Vertex(8)},
                  {ShaderConstant_FogColor, Pixel(0)}});
  // A world moved right by a quarter of clip space, a view and a projection
  // that leave x and y alone.
  const Matrix44 world = Translation(0.5f, 0.0f, 0.0f);
  Matrix44 view = Translation(0.0f, 0.0f, 0.25f);
  Matrix44 projection;
  SetIdentityMatrix44(projection);
  projection(2, 2) = 0.5f;
  Matrix44 worldView, worldViewProjection, inverseProjection = projection;
  MultiplyMatrix44(worldView, world, view);
  MultiplyMatrix44(worldViewProjection, worldView, projection);
  InvertMatrix44(inverseProjection);

  context->BeginDraw(info);
  Block().SetWorldMatrix(world);
  Block().SetViewMatrix(view);
  Block().SetProjectionMatrix(projection);
  Block().SetFogColor(Vector4(0.0f, 1.0f, 0.0f, 1.0f));
  seam.ClearCalls();
  Upload(first);
  EXPECT_EQ(seam.Log().VertexShaderConstants(),
            (std::vector<ShaderConstantArgs>{{4, Transposed(worldView)},
                                             {0, Transposed(worldViewProjection)},
                                             {8, Transposed(view)}}));
  EXPECT_EQ(
      seam.Log().PixelShaderConstants(),
      (std::vector<ShaderConstantArgs>{{4, Transposed(inverseProjection)}, {0, {0, 1, 0, 1}}}));

  // A square over the left half of clip space, moved by the world matrix to
  // cover the middle half of the target.
  const float square[][3] = {{-1, -1, 0.5f}, {-1, 1, 0.5f}, {0, -1, 0.5f}, {0, 1, 0.5f}};
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  device->BeginScene();
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device->SetRenderState(D3DRS_ZENABLE, FALSE);
  device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, square, sizeof square[0]);
  device->EndScene();
  context->EndDraw();
  const std::vector<std::uint32_t> pixels = test::ReadBackBuffer(device);
  ASSERT_EQ(pixels.size(), size_t(kSize * kSize));
  const int row = kSize / 2 * kSize;
  EXPECT_EQ(pixels[row + 2] & 0xFFFFFF, 0u);
  EXPECT_EQ(pixels[row + kSize / 4 + 1] & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(pixels[row + kSize / 2] & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(pixels[row + kSize * 3 / 4 - 2] & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(pixels[row + kSize - 3] & 0xFFFFFF, 0u);
}

TEST_F(ShaderConstantUploadTest, ModelProgramsTakeTheirMatricesAsTheyAre) {
  Declare(first, {{ShaderConstant_WorldViewMatrix, Vertex(0)},
                  {ShaderConstant_ModelMatrix, Vertex(4)},
                  // Read by no vertex shader: never sent.
                  {ShaderConstant_BindShapeMatrix, Pixel(8)},
                  {ShaderConstant_JointMatrices, Vertex(16)}});
  const Matrix44 model = Translation(10.0f, 0.0f, 0.0f);
  const Matrix44 view = Translation(0.0f, 0.0f, -5.0f);
  Matrix44 modelWorldView;
  MultiplyMatrix44(modelWorldView, model, view);
  Block().ModelMatrix = &model;
  Block().BindShapeMatrix = &model;
  Block().JointMatrices = Block().JointPalette;
  Block().JointPalette[1] = view;
  Block().JointCount = 2;
  context->BeginDraw(info);
  Block().SetViewMatrix(view);

  // Other programs fold the model matrix into the world.
  seam.ClearCalls();
  Upload(first, ShaderProgramKind_Table);
  EXPECT_EQ(seam.Log().VertexShaderConstants(),
            (std::vector<ShaderConstantArgs>{{0, Transposed(modelWorldView)}}));

  Block().MarkDirty(ShaderConstantDirty_Matrices);
  seam.ClearCalls();
  Upload(first, ShaderProgramKind_Model);
  std::vector<float> joints = Floats(Block().JointPalette[0]);
  const std::vector<float> secondJoint = Floats(view);
  joints.insert(joints.end(), secondJoint.begin(), secondJoint.end());
  EXPECT_EQ(
      seam.Log().VertexShaderConstants(),
      (std::vector<ShaderConstantArgs>{{0, Transposed(view)}, {16, joints}, {4, Floats(model)}}));
  EXPECT_EQ(seam.Log().PixelShaderConstants(), std::vector<ShaderConstantArgs>{});

  // The joint registers: four a joint, never more than the palette's 32.
  struct JointCase {
    std::uint32_t count;
    size_t registers;
  };
  for (const JointCase& c : {JointCase{0, 0}, JointCase{32, 128}, JointCase{40, 128}}) {
    Block().JointCount = c.count;
    Block().MarkDirty(ShaderConstantDirty_Matrices);
    seam.ClearCalls();
    Upload(first, ShaderProgramKind_Model);
    size_t sent = 0;
    for (const ShaderConstantArgs& args : seam.Log().VertexShaderConstants()) {
      if (args.startRegister == 16) sent = args.count();
    }
    EXPECT_EQ(sent, c.registers) << c.count;
  }
  context->EndDraw();
}

TEST_F(ShaderConstantUploadTest, SharedAndDoubleBookedLocations) {
  context->BeginDraw(info);
  // The model vertex count and the point sprite scale share one bit: the
  // first that a program declares takes it.
  Declare(first, {{ShaderConstant_ModelVertexCount, Vertex(1)},
                  {ShaderConstant_PointSpriteScale, Vertex(2)}});
  Declare(second, {{ShaderConstant_PointSpriteScale, Vertex(2)},
                   // Declared by both shaders: the pixel shader gets it.
                   {ShaderConstant_DiffuseColor, kShaderLocationPixel | kShaderLocationVertex | 5},
                   // Absent, whatever the stage bit says.
                   {ShaderConstant_ColorScale, kShaderLocationVertex | kAbsentShaderConstant}});
  seam.ClearCalls();
  Upload(first);
  EXPECT_EQ(seam.Log().VertexShaderConstants(),
            (std::vector<ShaderConstantArgs>{{1, {0, 0, 0, 0}}}));
  seam.ClearCalls();
  Upload(second);
  EXPECT_EQ(seam.Log().VertexShaderConstants(), std::vector<ShaderConstantArgs>{});
  EXPECT_EQ(seam.Log().PixelShaderConstants(),
            (std::vector<ShaderConstantArgs>{{5, {1, 1, 1, 1}}}));
  EXPECT_NE(Block().DirtyBits & ShaderConstantDirty_ColorScale, 0u);
  context->EndDraw();
}

}  // namespace
}  // namespace lm3
