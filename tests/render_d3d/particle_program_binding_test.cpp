// A GPU-particle pass between two effect-program draws: binding the particle
// program takes over the device's shaders and makes the next effect upload
// bind its own program again, although its key has not changed.
#include <gtest/gtest.h>

#include <d3d9.h>

#include <memory>
#include <vector>

#include "core/render_services.h"
#include "render/d3d/device_resources.h"
#include "render/d3d/particle_program_set.h"
#include "render/d3d/shader_constant_upload.h"
#include "render/d3d/shader_program_table.h"
#include "render_device_fixture.h"

namespace lm3 {
namespace {

using test::ShaderArgs;

// Uses the vertex-shader calls logged by the seam to tell when a program is really bound. SetUp
// creates the device resources on the base fixture's device and opens a draw. The test then
// alternates binds with reads that empty the log, so each expectation sees only the calls made
// since the previous read. TearDown closes the draw and drops the context before the base fixture
// releases the device and checks that nothing is left alive.
class ParticleProgramBindingTest : public test::RenderDeviceTest {
 protected:
  void SetUp() override {
    test::RenderDeviceTest::SetUp();
    holder_ = device;
    const std::uint32_t seed = 1;
    CreateDeviceResources(*context, &holder_, LogSink{}, &seed);
    context->BeginDraw(info);
  }
  void TearDown() override {
    context->EndDraw();
    // The device holds its own references to whatever is bound, so the bindings are cleared before
    // the base fixture counts live objects.
    device->SetVertexDeclaration(nullptr);
    device->SetVertexShader(nullptr);
    device->SetPixelShader(nullptr);
    context.reset();
    test::RenderDeviceTest::TearDown();
  }
  std::vector<ShaderArgs> VertexShadersBound() {
    std::vector<ShaderArgs> bound = seam.Log().VertexShaders();
    seam.ClearCalls();
    return bound;
  }

  std::unique_ptr<RenderContext> context = std::make_unique<RenderContext>();

 private:
  void* holder_ = nullptr;
};

TEST_F(ParticleProgramBindingTest, TheNextEffectUploadBindsItsProgramAgain) {
  ParticleProgramSet& set = context->GetParticleProgramSet();
  const ShaderProgram* program = FindSlotProgram(context->GetProgramTable(), 0, 1);
  ASSERT_NE(program, nullptr);
  context->GetConstantBlock().FeatureFlags = 1;
  seam.ClearCalls();
  SetModelProgramConstants(*context, *program, ShaderProgramKind_Table);
  // Same program and kind as the first upload, so the two together must log a single vertex-shader
  // bind.
  SetModelProgramConstants(*context, *program, ShaderProgramKind_Table);
  EXPECT_EQ(VertexShadersBound(), (std::vector<ShaderArgs>{{program->VertexShader}}));

  BindShaderProgram(*context, 2, ParticleProgramCategory_Draw);
  EXPECT_EQ(set.CurrentProgram, &set.DrawPrograms[2]);
  EXPECT_EQ(context->GetConstantBlock().BoundProgramKind, ShaderProgramKind_Particle);
  // This has to come before VertexShadersBound, which empties the whole log and not just its
  // vertex-shader entries.
  EXPECT_EQ(seam.Log().Calls(),
            (std::vector<test::Device9Call>{test::Device9Call::SetVertexDeclaration,
                                            test::Device9Call::SetVertexShader,
                                            test::Device9Call::SetPixelShader}));
  EXPECT_EQ(VertexShadersBound(), (std::vector<ShaderArgs>{{set.DrawPrograms[2].VertexShader}}));

  // A category outside the set selects nothing new and binds the current one.
  BindShaderProgram(*context, 0, 3);
  EXPECT_EQ(VertexShadersBound(), (std::vector<ShaderArgs>{{set.DrawPrograms[2].VertexShader}}));

  // The arguments match the earlier uploads, yet one bind is expected because the particle pass
  // left its own shader on the device.
  SetModelProgramConstants(*context, *program, ShaderProgramKind_Table);
  EXPECT_EQ(VertexShadersBound(), (std::vector<ShaderArgs>{{program->VertexShader}}));
}

}  // namespace
}  // namespace lm3
