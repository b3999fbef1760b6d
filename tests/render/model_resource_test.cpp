/*
 * Checks how a model resource takes a file's bytes, animates them and lets them go, and how models
 * are found by name. TakeData works on the caller's buffer in place and holds one allocation, the
 * animation runtime, so the tests compare addresses and bytes, count live blocks and read the log
 * to see what a success, a refusal or a failed allocation leaves behind. The later tests go
 * through the resource registry, where a name field is the 32-bit address of a UTF-16 string and 0
 * means no name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/memory_allocator.h"
#include "core/render_services.h"
#include "core/runtime_context.h"
#include "core/runtime_globals.h"
#include "model_file_test_util.h"
#include "render/model_lookup.h"
#include "render/model_resource.h"
#include "tests/support/failing_allocator.h"
#include "tests/support/registered_model.h"
#include "tools/model_file_writer.h"
#include "tools/sample_models.h"

namespace lm3::model::testing {
namespace {

// The resource as the device half sees it, without a device.
class TestResource : public ModelResource {
 public:
  using ModelResource::AnimateAtFrame;
  using ModelResource::ForgetData;
  using ModelResource::TakeData;
  void Draw(const ModelDrawParams&, DrawInfo&, const NodeDrawParams&) override {}
};

class ModelResourceTest : public ::testing::Test {
 protected:
  ModelResourceTest() : scope_(context_) { SetAllocator(GetAllocatorHolder(), &allocator_); }

  RuntimeContext context_;
  // Built from context_, so it has to stay declared after it: members are constructed in
  // declaration order.
  ScopedRuntimeContext scope_;
  test::FailingAllocator allocator_;
  std::vector<std::string> log_;
  // The lambda captures nothing and reaches log_ through the user pointer; push_back copies each
  // line into a string.
  LogSink sink_{[](const char* line, void* user) {
                  static_cast<std::vector<std::string>*>(user)->push_back(line);
                },
                &log_};
};

TEST_F(ModelResourceTest, AFileItTakesIsPreparedAndAnimatedByFrame) {
  tools::WrittenModelFile sample = tools::WriteSampleModel();
  TestResource resource;
  ASSERT_TRUE(resource.TakeData(sample.bytes.data(), sample.bytes.size(), sink_));
  EXPECT_TRUE(log_.empty());
  // The same address means no copy was made, so sample must outlive the resource's use of it;
  // declared first, it is destroyed last.
  EXPECT_EQ(resource.GetData(), sample.bytes.data());
  ASSERT_NE(resource.GetAnimationRuntime(), nullptr);
  EXPECT_EQ(allocator_.LiveBlockCount(), 1u);

  // 60 frames are one second: half the cube's turn, so it faces backwards.
  ASSERT_TRUE(resource.AnimateAtFrame(60.0f));
  ModelAnimationRuntime& runtime = *resource.GetAnimationRuntime();
  const ModelNode* cube = FindModelNode(runtime, GetRootNode(runtime), 0, 3);
  ASSERT_NE(cube, nullptr);
  // Half a turn has cosine -1; the tolerance allows for float rounding.
  EXPECT_NEAR(cube->world.m[0], -1.0f, 1e-6f);

  resource.ForgetData();
  EXPECT_EQ(resource.GetData(), nullptr);
  EXPECT_EQ(resource.GetAnimationRuntime(), nullptr);
  EXPECT_EQ(allocator_.LiveBlockCount(), 0u);
  EXPECT_FALSE(resource.AnimateAtFrame(60.0f));
}

TEST_F(ModelResourceTest, ARefusedFileLeavesNoDataAndALogLine) {
  tools::WrittenModelFile sample = tools::WriteSampleModel();
  TestResource resource;
  ASSERT_TRUE(resource.TakeData(sample.bytes.data(), sample.bytes.size(), sink_));
  tools::WrittenModelFile broken = tools::WriteSampleModel();
  // The command list past the end.
  tools::PokeModelU32(broken.bytes, 0x0C, static_cast<std::uint32_t>(broken.bytes.size()));
  // The resource still holds the good file here, so a refusal must also drop the earlier data and
  // free its runtime: the live count falls from 1 to 0.
  EXPECT_FALSE(resource.TakeData(broken.bytes.data(), broken.bytes.size(), sink_));
  EXPECT_EQ(resource.GetData(), nullptr);
  EXPECT_EQ(resource.GetAnimationRuntime(), nullptr);
  EXPECT_EQ(allocator_.LiveBlockCount(), 0u);
  EXPECT_EQ(log_.size(), 1u);
}

TEST_F(ModelResourceTest, WithoutItsRuntimeTheDataStaysButNothingAnimates) {
  tools::WrittenModelFile sample = tools::WriteSampleModel();
  // Copied before TakeData, because preparing a file changes its bytes in place.
  const std::vector<std::uint8_t> stored = sample.bytes;
  // Fails the first allocation, the one for the animation runtime; TakeData must still return
  // true.
  allocator_.FailAt(0);
  {
    // The inner block ends the resource's life before the bytes and the block count are checked,
    // so its destructor is covered too.
    TestResource resource;
    ASSERT_TRUE(resource.TakeData(sample.bytes.data(), sample.bytes.size(), sink_));
    EXPECT_EQ(resource.GetData(), sample.bytes.data());
    EXPECT_EQ(resource.GetAnimationRuntime(), nullptr);
    EXPECT_FALSE(resource.AnimateAtFrame(30.0f));
  }
  // Not prepared either: the file is as it was read.
  EXPECT_EQ(sample.bytes, stored);
  EXPECT_EQ(allocator_.LiveBlockCount(), 0u);
}

TEST_F(ModelResourceTest, TheLastMeshDecidesTheRenderFlags) {
  bool started = false;
  InitRuntimeGlobals(started);
  ShaderConstantBlock& block = GetEffectRenderer().GetRenderContext().GetConstantBlock();
  tools::ModelFileWriter writer;
  writer.AddMesh(tools::MakeCubeMesh(tools::kModelBufferMeshTag, tools::kModelMeshTextured,
                                     tools::kTexturedVertexStride));
  // Differs from the first mesh by its vertex colours, so the flags show which of the two was
  // used.
  writer.AddMesh(tools::MakeCubeMesh(tools::kModelMemoryMeshTag,
                                     tools::kModelMeshVertexColor | tools::kModelMeshTextured,
                                     tools::kColorTexturedVertexStride));
  writer.AddMaterial({});
  tools::WrittenModelFile written = writer.Build();
  TestResource resource;
  ASSERT_TRUE(resource.TakeData(written.bytes.data(), written.bytes.size(), sink_));

  // Replaced, not extended: the fog bit set before is gone.
  block.FeatureFlags = 64;
  resource.UpdateRenderFlags();
  EXPECT_EQ(block.FeatureFlags, 21u);
  // The mask is applied to the computed flags: 21 is 16 + 4 + 1, and without the 16 it leaves 5.
  block.FeatureMask = ~16u;
  resource.UpdateRenderFlags();
  EXPECT_EQ(block.FeatureFlags, 5u);

  // Through the registry, as the Model draw asks; an unknown model and a
  // model without meshes leave the flags.
  block.FeatureMask = 0xFFFFFFFFu;
  block.FeatureFlags = 64;
  test::RegisteredModel registered(u"cube", written.bytes);
  ApplyModelMaterialFlags(registered.NameField());
  EXPECT_EQ(block.FeatureFlags, 21u);
  test::RegisteredModel empty(u"empty", tools::ModelFileWriter().Build().bytes);
  // Set again because the call above left 21; only then does a 64 afterwards prove that nothing
  // was written.
  block.FeatureFlags = 64;
  ApplyModelMaterialFlags(empty.NameField());
  EXPECT_EQ(block.FeatureFlags, 64u);
  const std::uint32_t none = 0;
  ApplyModelMaterialFlags(&none);
  EXPECT_EQ(block.FeatureFlags, 64u);
  // Released by hand, since the resource's destructor would run only after the globals are shut
  // down.
  resource.ForgetData();
  ShutdownRuntimeGlobals(started);
}

TEST(FindModelDataTest, FindsTheDataOfTheModelTheFieldNames) {
  test::RegisteredModel model(u"cube", tools::WriteSampleModel().bytes);
  ASSERT_TRUE(model.Loaded());
  EXPECT_EQ(FindModelData(model.NameField(), GetResourceRegistry()), model.Data());

  const char16_t* prefix = u"cub";
  const auto prefixAddress = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(prefix));
  const std::uint32_t none = 0;
  // The whole name has to match; "cub" is only the start of the registered "cube".
  EXPECT_EQ(FindModelData(&prefixAddress, GetResourceRegistry()), nullptr);
  EXPECT_EQ(FindModelData(&none, GetResourceRegistry()), nullptr);
  ResourceRegistry detached;
  EXPECT_EQ(FindModelData(model.NameField(), detached), nullptr);

  // A model whose file was refused is registered without data.
  std::vector<std::uint8_t> broken = tools::WriteSampleModel().bytes;
  broken.resize(broken.size() - 1);
  test::RegisteredModel refused(u"cube", broken);
  EXPECT_FALSE(refused.Loaded());
  // Null even though the first model, registered under the same name with data, is still in scope.
  EXPECT_EQ(FindModelData(refused.NameField(), GetResourceRegistry()), nullptr);
}

}  // namespace
}  // namespace lm3::model::testing
