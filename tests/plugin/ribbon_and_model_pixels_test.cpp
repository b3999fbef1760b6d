// Ribbons and models on screen through the script classes: a Stripe's
// triangle strip and a Model's copies, filled by the effect's own fill walk,
// show in the Layer of a D3D target where their points and copies are.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "core/node_header.h"
#include "effect_player_fixture.h"
#include "host/layer_class.h"
#include "tools/model_file_writer.h"

namespace lm3::test {
namespace {

constexpr std::uint32_t kRed = 0xFF0000;

// A ribbon of one opaque red point born at the origin each frame, every
// point rising 2 units a frame; its sides lie 4 units either side of it.
Writer RisingRibbonEffect() {
  Writer writer;
  ShowRoot(writer);
  const Writer::NodeId stripe = writer.AddNode(Writer::kRoot, NodeTypeConst_EmitterStripe);
  GenerationFields onePerFrame;
  onePerFrame.generateCount = 100;
  onePerFrame.constantFrames = 100;
  onePerFrame.burstCount = 1;
  onePerFrame.life = 1000;
  WriteGenerationFields(writer, stripe, NodeTypeConst_EmitterStripe, onePerFrame);
  writer.SetU8(stripe, res::kEnabledAt, 1);
  writer.SetU32(stripe, writer.FieldAt(stripe, "StripeType"), StripeTypeConst_Billboard);
  writer.SetVec4(stripe, writer.FieldAt(stripe, "ScaleValue"), 4, 4, 4, 1);
  writer.SetU32(stripe, writer.FieldAt(stripe, "TranslateType"),
                TranslateTypeConst_NewtonDynamics);
  writer.SetVec4(stripe, writer.FieldAt(stripe, "TranslateSpeed"), 0, 2, 0, 1);
  for (const char* color : {"Color0", "Color1"})
    writer.SetVec4(stripe, writer.FieldAt(stripe, color), 1, 0, 0, 1);
  writer.SetF32(stripe, writer.FieldAt(stripe, "Alpha"), 1);
  writer.SetU32(stripe, writer.FieldAt(stripe, "DepthTestType"), DepthTestTypeConst_LessEqual);
  return writer;
}

// One unlit copy of the cube, scaled to 8 units, standing at (12, 0, 0).
Writer CubeCopyEffect(std::uint8_t depthSort) {
  Writer writer;
  writer.SetDepthSort(depthSort);
  ShowRoot(writer);
  writer.AddModelName(u"cube");
  const Writer::NodeId model = writer.AddNode(Writer::kRoot, NodeTypeConst_EmitterModel);
  WriteGenerationFields(writer, model, NodeTypeConst_EmitterModel, Burst(1, 1000));
  writer.SetU8(model, res::kEnabledAt, 1);
  writer.SetString(model, writer.FieldAt(model, "ModelName"), u"cube");
  writer.SetU32(model, writer.FieldAt(model, "ModelType"), ModelTypeConst_Standard);
  writer.SetU8(model, writer.FieldAt(model, "ScaleUniform"), 1);
  writer.SetVec4(model, writer.FieldAt(model, "ScaleValue"), 4, 4, 4, 1);
  writer.SetVec4(model, writer.FieldAt(model, "TranslateValue"), 12, 0, 0, 1);
  writer.SetVec4(model, writer.FieldAt(model, "Color"), 1, 1, 1, 1);
  writer.SetF32(model, writer.FieldAt(model, "Alpha"), 1);
  writer.SetU32(model, writer.FieldAt(model, "DepthTestType"), DepthTestTypeConst_LessEqual);
  return writer;
}

// A cube of edge 2 in a red material.
std::vector<std::uint8_t> RedCube() {
  tools::ModelFileWriter writer;
  writer.AddMaterial({{1, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 0});
  writer.AddMesh(tools::MakeCubeMesh(tools::kModelBufferMeshTag, 0, tools::kPlainVertexStride));
  return writer.Build().bytes;
}

class RibbonAndModelPixelsTest : public FlatCameraPixelsTest {};

// After 8 frames the points stand from the origin up to about 14: the
// strip covers that band 8 units wide and nothing beside, below or above.
TEST_F(RibbonAndModelPixelsTest, ARibbonCoversThePathOfItsPointsAtItsWidth) {
  Write(L"ribbon.lmb", RisingRibbonEffect());
  Play(L"ribbon.lmb", 8);
  for (const auto& [x, y] : {std::pair{0.0f, 2.5f}, {0.0f, 7.5f}, {0.0f, 11.5f}, {-3.5f, 7.5f},
                             {3.0f, 7.5f}})
    EXPECT_EQ(At(x, y), kRed) << x << "," << y;
  for (const auto& [x, y] : {std::pair{-6.0f, 7.5f}, {6.0f, 7.5f}, {0.0f, -4.5f},
                             {0.0f, 20.5f}})
    EXPECT_EQ(At(x, y), kClear) << x << "," << y;
}

// The copy's record places the cube 8 units wide around (12, 0), drawn
// alone and through the depth-sorted draw.
TEST_F(RibbonAndModelPixelsTest, AModelCopyShowsWhereItsRecordPlacesIt) {
  Write(L"cube.q3r", RedCube());
  Write(L"cube.lmb", CubeCopyEffect(0));
  Write(L"sorted_cube.lmb", CubeCopyEffect(1));
  for (const wchar_t* file : {L"cube.lmb", L"sorted_cube.lmb"}) {
    SCOPED_TRACE(testing::Message() << file);
    players_.clear();
    Play(file, 3);
    for (const auto& [x, y] : {std::pair{12.5f, 0.5f}, {8.5f, 3.5f}, {15.5f, -3.5f}})
      EXPECT_EQ(At(x, y), kRed) << x << "," << y;
    for (const auto& [x, y] : {std::pair{0.5f, 0.5f}, {6.5f, 0.5f}, {18.5f, 0.5f},
                               {12.5f, 6.5f}, {12.5f, -6.5f}})
      EXPECT_EQ(At(x, y), kClear) << x << "," << y;
  }
}

}  // namespace
}  // namespace lm3::test
