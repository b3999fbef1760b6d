// The emitter pipeline of every kind as the instance's walk runs it: built
// from a written file under the root, updated frame by frame, with the real
// primitive steps of each kind.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "sim/emitter_node_steps.h"
#include "tests/sim/effect_instance_fixture.h"

namespace lm3 {
namespace {

using obj::emitter::MassParticleEmitter;
using obj::emitter::QuadEmitter;
using test::AddGenerating;
using test::ChildObject;
using test::OneFrame;
using test::Writer;

// One primitive per frame for ever, each living `life` frames.
test::GenerationFields OnePerFrame(std::uint32_t life) {
  test::GenerationFields f;
  f.generateType = GenerateTypeConst_Constant;
  f.generateCount = 1;
  f.constantFrames = 1;
  f.constantEndless = 1;
  f.life = life;
  return f;
}

class EmitterUpdateInstanceTest : public test::EffectInstanceTest {
 protected:
  static void Run(ControlNullObject& root, int updates) {
    for (int i = 0; i < updates; ++i) UpdateEffectInstance(root, OneFrame());
  }
};

TEST_F(EmitterUpdateInstanceTest, AQuadUnderTheRootListsItsMovingPrimitivesOldestFirst) {
  Writer writer;
  const auto quad = AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterQuad, OnePerFrame(4));
  writer.SetU32(quad, writer.FieldAt(quad, "TranslateType"), TranslateTypeConst_NewtonDynamics);
  writer.SetVec4(quad, writer.FieldAt(quad, "TranslateSpeed"), 1.0f, 0.0f, 0.0f, 1.0f);
  ControlNullObject* root = Build(writer);
  ASSERT_NE(root, nullptr);
  auto& emitter = ChildObject<QuadEmitter>(*root, 0);

  Run(*root, 5);
  ASSERT_EQ(emitter.LiveTotal, 4);
  std::vector<float> xs;
  for (std::int32_t i = 0; i < emitter.LiveTotal; ++i) {
    xs.push_back(emitter.Primitives[emitter.LiveIndices[i]].TranslateValue.x);
  }
  EXPECT_EQ(xs, (std::vector<float>{3, 2, 1, 0}));
  const EffectState& state = GetRootEffectState(*root);
  const auto node = static_cast<std::uint32_t>(emitter.NodeIndex);
  EXPECT_EQ(GetNodeCounter(state, NodeCounter::Primitives, node), 4u);
  EXPECT_EQ(GetNodeCounter(state, NodeCounter::ActiveGenerators, node), 1u);
  // The root's one effect state is the parent; with the record's influence
  // types 0, 0, 0 each listed primitive has this frame's record.
  const std::int32_t slot = emitter.LiveIndices[0];
  EXPECT_EQ(emitter.ParentSlots[slot], &state.Instance);
  EXPECT_EQ(emitter.Primitives[slot].ParentMatrix,
            &emitter.ParentMatrices[emitter.PrimitiveCapacity + slot].Matrix);
}

TEST_F(EmitterUpdateInstanceTest, EveryKindGeneratesListsAndFinishes) {
  // Three primitives in one burst, each living 3 frames; a field child
  // under each emitter that keeps field states.
  for (std::uint32_t kind : {NodeTypeConst_EmitterQuad, NodeTypeConst_EmitterParticle,
                             NodeTypeConst_EmitterSimpleParticle, NodeTypeConst_EmitterModel,
                             NodeTypeConst_EmitterStripe}) {
    SCOPED_TRACE(kind);
    Writer writer;
    const auto node = AddGenerating(writer, Writer::kRoot, kind, test::Burst(3, 3));
    writer.AddNode(node, NodeTypeConst_FieldGravity);
    ControlNullObject* root = Build(writer);
    ASSERT_NE(root, nullptr);
    auto& emitter = ChildObject<QuadEmitter>(*root, 0);  // the common members
    Run(*root, 1);
    EXPECT_EQ(emitter.LiveTotal, 3);
    EXPECT_EQ(emitter.Finished, 0);
    Run(*root, 3);
    EXPECT_EQ(emitter.LiveTotal, 0);
    EXPECT_EQ(emitter.Finished, 1);
  }
}

TEST_F(EmitterUpdateInstanceTest, AMassParticleEmitterMakesOneElementThatFollowsTheRoot) {
  Writer writer;
  const auto node = AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterMassParticle);
  writer.SetU32(node, writer.FieldAt(node, "Life"), 5);
  writer.SetU32(node, writer.FieldAt(node, "MatrixParentInfluenceType"),
                MatrixParentNodeInfluenceTypeConst_OnGenerateTime);
  ControlNullObject* root = Build(writer);
  ASSERT_NE(root, nullptr);
  auto& emitter = ChildObject<MassParticleEmitter>(*root, 0);
  Run(*root, 3);
  ASSERT_EQ(emitter.LiveTotal, 1);
  EXPECT_EQ(emitter.Generators[0].LiveCount, 1);
  EXPECT_EQ(emitter.Primitives[0].ParentMatrix, &GetRootEffectState(*root).Instance.WorldMatrix);
  Run(*root, 3);
  EXPECT_EQ(emitter.LiveTotal, 0);
  EXPECT_EQ(emitter.Finished, 1);
}

// Frame counts 10, 0, 30, 0, 20: the one element is listed in updates 1 to
// 60. Without LifeRepeated it is gone from update 61 on and the emitter
// finishes; with it the element stays listed and the emitter never
// finishes.
TEST_F(EmitterUpdateInstanceTest, AMassParticleElementIsListedForItsPeriodAndOnlyRepeatedAfter) {
  for (const std::uint8_t repeated : {std::uint8_t{0}, std::uint8_t{1}}) {
    SCOPED_TRACE(static_cast<int>(repeated));
    Writer writer;
    const auto node = AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterMassParticle);
    writer.SetU32(node, writer.FieldAt(node, "StartDelay"), 10);
    writer.SetU32(node, writer.FieldAt(node, "Life"), 30);
    writer.SetU32(node, writer.FieldAt(node, "GenerationFrames"), 20);
    writer.SetU8(node, writer.FieldAt(node, "LifeRepeated"), repeated);
    ControlNullObject* root = Build(writer);
    ASSERT_NE(root, nullptr);
    auto& emitter = ChildObject<MassParticleEmitter>(*root, 0);
    const EffectState& state = GetRootEffectState(*root);
    for (int update = 1; update <= 130; ++update) {
      SCOPED_TRACE(update);
      UpdateEffectInstance(*root, OneFrame());
      const std::int32_t listed = update <= 60 || repeated != 0 ? 1 : 0;
      ASSERT_EQ(emitter.Generators[0].LiveCount, listed);
      EXPECT_EQ(GetNodeCounter(state, NodeCounter::Primitives, 0),
                static_cast<std::uint32_t>(listed));
      EXPECT_EQ(emitter.Finished, listed == 0 ? 1 : 0);
    }
    Destroy(root);
  }
}

TEST_F(EmitterUpdateInstanceTest, AtHalfGenerationRateAMassParticleGeneratorLosesItsElement) {
  Writer writer;
  const auto node = AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterMassParticle);
  writer.SetU32(node, writer.FieldAt(node, "Life"), 5);
  ControlNullObject* root = Build(writer);
  ASSERT_NE(root, nullptr);
  auto& emitter = ChildObject<MassParticleEmitter>(*root, 0);
  UpdateInfo half = OneFrame();
  half.SetGenerationRate(0.5f);
  for (int i = 0; i < 3; ++i) UpdateEffectInstance(*root, half);
  // The once-only count is used up; half an element stays in the carry.
  EXPECT_EQ(emitter.Generators[0].Pending, 0u);
  EXPECT_EQ(emitter.Generators[0].FillCount, 0);
  EXPECT_EQ(emitter.FractionalCarry, 0.5f);
  EXPECT_EQ(emitter.LiveTotal, 0);
  EXPECT_EQ(emitter.Finished, 1);
}

}  // namespace
}  // namespace lm3
