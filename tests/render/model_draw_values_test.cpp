/*
 * Checks values prepared for drawing: material colours, mesh feature bits, the joint palette and
 * the choice of skinned meshes. The material and feature tests fill structs by hand, while the
 * skin tests share a fixture that writes a two-node skinned model, loads it and sets up its
 * animation. The palette depends on the nodes' world matrices, so the animation is evaluated
 * first, the worlds are updated from the root next, and the palette is computed last.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model_file_test_util.h"
#include "render/model_draw_values.h"
#include "tools/model_file_writer.h"

namespace lm3::model::testing {
namespace {

void ExpectVector(const Vector4& v, float x, float y, float z, float w) {
  EXPECT_EQ(v.x, x);
  EXPECT_EQ(v.y, y);
  EXPECT_EQ(v.z, z);
  EXPECT_EQ(v.w, w);
}

TEST(ModelDrawValuesTest, TheMaterialTakesTheInstanceColourAndLightingDecidesTheRest) {
  ModelMaterial material{};
  material.diffuse = Vector4(0.25f, 1.0f, 0.25f, 1.0f);
  material.specular = Vector4(0.9f, 0.8f, 0.7f, 0.6f);
  material.emission = Vector4(0.1f, 0.2f, 0.3f, 0.4f);
  material.power = 12.0f;
  // Multiplied component by component with the diffuse colour, this gives 0.5 everywhere: 0.25 x 2
  // and 1 x 0.5.
  const float color[4] = {2.0f, 0.5f, 2.0f, 0.5f};

  const ModelMaterialValues lit = ResolveModelMaterial(material, color, true);
  EXPECT_TRUE(lit.seen);
  ExpectVector(lit.diffuse, 0.5f, 0.5f, 0.5f, 0.5f);
  ExpectVector(lit.specular, 0.9f, 0.8f, 0.7f, 0.6f);
  ExpectVector(lit.emission, 0.1f, 0.2f, 0.3f, 0.4f);
  EXPECT_EQ(lit.power, 12.0f);

  // Without lighting the diffuse product stays the same, but specular and emission become black
  // with a fourth component of 1, and the power becomes 0.
  const ModelMaterialValues unlit = ResolveModelMaterial(material, color, false);
  ExpectVector(unlit.diffuse, 0.5f, 0.5f, 0.5f, 0.5f);
  ExpectVector(unlit.specular, 0.0f, 0.0f, 0.0f, 1.0f);
  ExpectVector(unlit.emission, 0.0f, 0.0f, 0.0f, 1.0f);
  EXPECT_EQ(unlit.power, 0.0f);
}

TEST(ModelDrawValuesTest, AMeshAsksForLightingAndWhatItsFlagsSay) {
  const struct {
    std::uint32_t flags;
    // Feature 4 is present in each case; mesh flag 4 adds 1 and mesh flag 8 adds 16, so 12 gives
    // 21. The last case sets all bits but those two and still gives 4.
    std::uint32_t features;
  } cases[] = {{0, 4}, {4, 5}, {8, 20}, {12, 21}, {3, 4}, {0xFFFFFFF3u, 4}};
  for (const auto& c : cases) {
    ModelMesh mesh{};
    mesh.flags = c.flags;
    EXPECT_EQ(GetModelMeshFeatures(mesh), c.features) << c.flags;
  }
}

// GoogleTest makes a new fixture for each test, so bytes poked in one test do not reach another.
class SkinTest : public ::testing::Test {
 protected:
  // hip -> knee; the knee a quarter turn about z and 1 down, the bind
  // shape a doubling and the knee's inverse bind 1 up.
  void SetUp() override {
    tools::ModelFileWriter writer;
    const auto hip = writer.AddNode(tools::ModelFileWriter::kRoot, "hip");
    const auto knee = writer.AddNode(hip, "knee");
    writer.SetNodeDefaults(knee, {0, -1, 0}, {0, 0, 90}, {1, 1, 1});
    writer.AddAnimation({"knee", {}});
    tools::ModelMatrix doubling = tools::kModelIdentity;
    // The last diagonal element stays 1, so the doubling affects x, y and z but not the
    // homogeneous coordinate.
    doubling[0] = doubling[5] = doubling[10] = 2;
    tools::ModelMatrix up = tools::kModelIdentity;
    up[13] = 1;
    writer.SetSkin(hip, doubling, {{hip, tools::kModelIdentity}, {knee, up}});
    writer.AddMesh(tools::MakeCubeMesh(tools::kModelBufferMeshTag, 0, tools::kSkinnedVertexStride));
    // The runtime was set up on the address of the written bytes. Moving the model keeps that
    // storage, whereas a copy would leave the runtime pointing at the source's bytes.
    model_ = LoadWrittenModel(writer.Build());
    ASSERT_TRUE(model_.loaded);
  }

  LoadedModel model_;
};

TEST_F(SkinTest, JointsPutTheBindShapeFirstAndTheJointsWorldLastTransposed) {
  AnimateModel(model_.runtime, 0.0f);
  Matrix44 identity;
  UpdateNodeWorldMatrices(model_.runtime, GetRootNode(model_.runtime),
                          SetIdentityMatrix44(identity));
  Matrix44 palette[kMaxJoints];
  ASSERT_EQ(ComputeJointPalette(model_.runtime, palette), 2u);
  // Joint 0: the doubling alone.
  const std::vector<float> doubling = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(palette[0].m[i], doubling[i], 1e-6f) << i;
  // Joint 1: double, up 1, turn (up becomes -x), down 1: rows (0, 2, 0),
  // (-2, 0, 0), (0, 0, 2), (-1, -1, 0), stored transposed.
  const std::vector<float> knee = {0, -2, 0, -1, 2, 0, 0, -1, 0, 0, 2, 0, 0, 0, 0, 1};
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(palette[1].m[i], knee[i], 1e-6f) << i;
}

TEST_F(SkinTest, OnlyTheSkinnedLayoutOfAModelWithJointsIsSkinned) {
  ModelMesh mesh{};
  mesh.stride = 52;
  EXPECT_TRUE(IsSkinnedModelMesh(&model_.runtime, mesh));
  EXPECT_FALSE(IsSkinnedModelMesh(nullptr, mesh));
  mesh.stride = 48;
  EXPECT_FALSE(IsSkinnedModelMesh(&model_.runtime, mesh));
  mesh.stride = 52;
  // This clears the joint count in the file's header after loading, so the answer has to come from
  // the file's current bytes and not from the stride alone.
  tools::PokeModelU32(model_.written.bytes, 0x44, 0);
  EXPECT_FALSE(IsSkinnedModelMesh(&model_.runtime, mesh));
}

}  // namespace
}  // namespace lm3::model::testing
