// ControlNull nodes in a running instance: their instances' lives and
// expiry, their animation, matrices and colours, the fields acting on them,
// and when the node has finished.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/node_random_seeding.h"
#include "sim/effect_tree.h"
#include "sim/field_collision.h"
#include "sim/field_wind.h"
#include "sim/instance_initial_values.h"
#include "sim/instance_records.h"
#include "tests/sim/effect_instance_fixture.h"
#include "tests/sim/emitter_record_file.h"
#include "tests/sim/field_record_file.h"

namespace lm3 {
namespace {

using test::AddActingField;
using test::AddGenerating;
using test::Burst;
using test::ChildObject;
using test::NodeId;
using test::OneFrame;
using test::Writer;

// The index is a slot in the node's storage, not a position in its live list, so a state can still
// be read after its instance has left the list. The slot isn't checked against the node's
// capacity.
InstanceState& StateOf(ControlNullObject& node, std::int32_t slot) {
  return static_cast<InstanceState*>(node.InstanceStates)[slot];
}
// Uses the same slot numbers as StateOf: the state holds the Alive flag, world matrix and blended
// colour, and the record holds the animated channels they are worked out from.
ControlNullInstanceRecord& RecordOf(ControlNullObject& node, std::int32_t slot) {
  return static_cast<ControlNullInstanceRecord*>(node.InstanceRecords)[slot];
}

// Since the extra Quad is added last, the node a test adds first under the root stays child 0,
// which is how the tests fetch it with ChildObject. Nodes have to be added to the writer before
// BuildWithEmitter is called.
class ControlNullNodeTest : public test::EffectInstanceTest {
 protected:
  // An instance needs an emitter somewhere in its tree: one Quad is added
  // under the root, after the nodes under test.
  ControlNullObject* BuildWithEmitter(Writer& writer) {
    AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterQuad);
    return Build(writer);
  }
  // Each update advances one frame, so successive calls add up: Run(2) followed by Run(1) shows
  // the state after frame 3.
  void Run(ControlNullObject& root, int updates) {
    for (int i = 0; i < updates; ++i) UpdateEffectInstance(root, OneFrame());
  }
};

// The root is placed at x = 5 before the first update and the speed is 1 per frame. The birth
// frame shows the parent's placement with no movement yet, giving 5, and the next two frames add
// one step each, giving 6 and 7. The x translation is element 12 of the matrix.
TEST_F(ControlNullNodeTest, AnInstanceStartsMovingInTheFrameAfterItsBirthInsideItsParent) {
  Writer writer;
  const NodeId node = AddGenerating(writer, Writer::kRoot, NodeTypeConst_ControlNull, Burst(1));
  writer.SetU32(node, writer.FieldAt(node, "TranslateType"), TranslateTypeConst_NewtonDynamics);
  writer.SetVec4(node, writer.FieldAt(node, "TranslateSpeed"), 1, 0, 0, 1);
  ControlNullObject* root = BuildWithEmitter(writer);
  ASSERT_NE(root, nullptr);
  Matrix44 placed;
  SetIdentityMatrix44(placed);
  SetMatrixTranslation(placed, 5, 0, 0);
  SetEffectWorldMatrix(*root, placed);
  auto& cn = ChildObject<ControlNullObject>(*root, 0);
  std::vector<float> xs;
  for (int frame = 0; frame < 3; ++frame) {
    Run(*root, 1);
    ASSERT_EQ(cn.LiveListLength, 1);
    xs.push_back(GetInstanceWorldMatrix(StateOf(cn, 0)).m[12]);
  }
  // Composed with the parent from the first frame on; moved from the second.
  EXPECT_EQ(xs, (std::vector<float>{5, 6, 7}));
}

// The outer instance lives two frames and the inner one ten, so by frame 3 only the end of its
// parent can have ended the inner instance. Both expiration types take it off the live list, but
// the Alive flag is cleared only under Life; under AllChildExpired it stays 1.
TEST_F(ControlNullNodeTest, AnInstanceOfLifeExpiryEndsWithItsLifeAndEndsWhatWasMadeUnderIt) {
  struct Case {
    std::uint32_t innerExpiration;
    std::uint8_t innerAliveAfter;
  };
  for (const Case& c : {Case{ExpirationTypeConst_Life, 0}, Case{ExpirationTypeConst_AllChildExpired, 1}}) {
    SCOPED_TRACE(c.innerExpiration);
    Writer writer;
    const NodeId outer =
        AddGenerating(writer, Writer::kRoot, NodeTypeConst_ControlNull, Burst(1, 2));
    const NodeId inner = AddGenerating(writer, outer, NodeTypeConst_ControlNull, Burst(1, 10));
    writer.SetU32(inner, writer.FieldAt(inner, "ExpirationType"), c.innerExpiration);
    // Keeps the inner node from finishing, so it goes on being updated.
    test::GenerationFields endless = Burst(1, 100);
    endless.constantEndless = 1;
    AddGenerating(writer, inner, NodeTypeConst_EmitterQuad, endless);
    ControlNullObject* root = BuildWithEmitter(writer);
    ASSERT_NE(root, nullptr);
    auto& outerNode = ChildObject<ControlNullObject>(*root, 0);
    auto& innerNode = ChildObject<ControlNullObject>(outerNode, 0);
    Run(*root, 2);
    EXPECT_EQ(outerNode.LiveListLength, 1);
    EXPECT_EQ(innerNode.LiveListLength, 1);
    // Frame 3: the outer instance's two frames are over.
    Run(*root, 1);
    EXPECT_EQ(outerNode.LiveListLength, 0);
    EXPECT_EQ(StateOf(outerNode, 0).Alive, 0);
    // The list is empty in both cases, so here list membership, and not the Alive flag, tells
    // whether the inner instance is still being processed.
    EXPECT_EQ(innerNode.LiveListLength, 0);
    EXPECT_EQ(StateOf(innerNode, 0).Alive, c.innerAliveAfter);
  }
}

TEST_F(ControlNullNodeTest, UnderAllChildExpiredAnInstancePastItsLifeStaysListed) {
  Writer writer;
  const NodeId node = AddGenerating(writer, Writer::kRoot, NodeTypeConst_ControlNull, Burst(1, 2));
  writer.SetU32(node, writer.FieldAt(node, "ExpirationType"), ExpirationTypeConst_AllChildExpired);
  // An endless generator keeps the child from finishing, so the node's own condition for expiry
  // can't be met during the five frames, well past the instance's life of two.
  test::GenerationFields endless = Burst(1, 100);
  endless.constantEndless = 1;
  AddGenerating(writer, node, NodeTypeConst_EmitterQuad, endless);
  ControlNullObject* root = BuildWithEmitter(writer);
  ASSERT_NE(root, nullptr);
  auto& cn = ChildObject<ControlNullObject>(*root, 0);
  Run(*root, 5);
  EXPECT_EQ(cn.LiveListLength, 1);
  EXPECT_EQ(StateOf(cn, 0).Alive, 1);
  EXPECT_EQ(cn.Finished, 0);
}

// Finished is sampled after each of four frames. A life of two frames ends in the third, and the
// child's life of three ends in the fourth, which is why the last case turns to 1 one frame later
// than the first. The childless AllChildExpired node is finished in frame 1, while its instance
// still has life left.
TEST_F(ControlNullNodeTest, WhenTheNodeFinishes) {
  struct Case {
    std::uint32_t expiration;
    bool withChild;
    std::vector<int> finished;  // after frames 1 to 4
  };
  const Case cases[] = {
      // Once the instance made is past its two frames.
      {ExpirationTypeConst_Life, false, {0, 0, 1, 1}},
      // Without children, as soon as its generator has finished.
      {ExpirationTypeConst_AllChildExpired, false, {1, 1, 1, 1}},
      // With a child, once the child has, after the instance's own life.
      {ExpirationTypeConst_AllChildExpired, true, {0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.expiration << " " << c.withChild);
    Writer writer;
    const NodeId node = AddGenerating(writer, Writer::kRoot, NodeTypeConst_ControlNull, Burst(1, 2));
    writer.SetU32(node, writer.FieldAt(node, "ExpirationType"), c.expiration);
    if (c.withChild) {
      AddGenerating(writer, node, NodeTypeConst_EmitterQuad, Burst(1, 3));
    }
    ControlNullObject* root = BuildWithEmitter(writer);
    ASSERT_NE(root, nullptr);
    auto& cn = ChildObject<ControlNullObject>(*root, 0);
    std::vector<int> finished;
    for (int frame = 0; frame < 4; ++frame) {
      Run(*root, 1);
      finished.push_back(cn.Finished);
    }
    EXPECT_EQ(finished, c.finished);
  }
}

// The start delay of 100 frames ensures that nothing is made before the stop takes effect. Under
// Life the node waits for an instance to have lived, so it stays unfinished even though its
// generator is done. Under AllChildExpired a childless node needs only the generator to finish, so
// it ends with no instance made.
TEST_F(ControlNullNodeTest, UnderLifeANodeThatNeverMadeAnInstanceDoesNotFinish) {
  for (std::uint32_t expiration : {ExpirationTypeConst_Life, ExpirationTypeConst_AllChildExpired}) {
    SCOPED_TRACE(expiration);
    Writer writer;
    test::GenerationFields late = Burst(1, 2);
    late.startDelay = 100;
    const NodeId node = AddGenerating(writer, Writer::kRoot, NodeTypeConst_ControlNull, late);
    writer.SetU32(node, writer.FieldAt(node, "ExpirationType"), expiration);
    ControlNullObject* root = BuildWithEmitter(writer);
    ASSERT_NE(root, nullptr);
    // A stop finishes the generator before it made anything.
    RequestEffectStop(*root);
    Run(*root, 3);
    auto& cn = ChildObject<ControlNullObject>(*root, 0);
    EXPECT_EQ(cn.LiveCount, 0);
    EXPECT_EQ(cn.Finished, expiration == ExpirationTypeConst_Life ? 0 : 1);
  }
}

// A rate moves the value from the node's own towards the parent's: 0 keeps the own value and 1
// takes the parent's. At 0.5, red 0.2 against white gives 0.6, and alpha 0.5 against 1 gives 0.75.
// The third case, with rates 1 and 0, shows that colour and alpha are blended independently.
TEST_F(ControlNullNodeTest, ColourAndAlphaBlendWithTheParentsByTheRecordsRates) {
  struct Case {
    float colorRate, alphaRate;
    Vector4 color;
  };
  // The effect itself is the white, opaque parent.
  const Case cases[] = {{0.0f, 0.0f, {0.2f, 0.4f, 0.6f, 0.5f}},
                        {1.0f, 1.0f, {1.0f, 1.0f, 1.0f, 1.0f}},
                        {1.0f, 0.0f, {1.0f, 1.0f, 1.0f, 0.5f}},
                        {0.5f, 0.5f, {0.6f, 0.7f, 0.8f, 0.75f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.colorRate << " " << c.alphaRate);
    Writer writer;
    const NodeId node = AddGenerating(writer, Writer::kRoot, NodeTypeConst_ControlNull, Burst(1));
    writer.SetVec4(node, writer.FieldAt(node, "Color"), 0.2f, 0.4f, 0.6f, 1);
    writer.SetF32(node, writer.FieldAt(node, "Alpha"), 0.5f);
    writer.SetF32(node, writer.FieldAt(node, "ColorParentInfluenceRate"), c.colorRate);
    writer.SetF32(node, writer.FieldAt(node, "AlphaParentInfluenceRate"), c.alphaRate);
    ControlNullObject* root = BuildWithEmitter(writer);
    ASSERT_NE(root, nullptr);
    Run(*root, 1);
    const Vector4& color = GetInstanceColor(StateOf(ChildObject<ControlNullObject>(*root, 0), 0));
    EXPECT_FLOAT_EQ(color.x, c.color.x);
    EXPECT_FLOAT_EQ(color.y, c.color.y);
    EXPECT_FLOAT_EQ(color.z, c.color.z);
    EXPECT_FLOAT_EQ(color.w, c.color.w);
  }
}

TEST_F(ControlNullNodeTest, ACurveColouredInstanceHasItsCurveColourInItsFirstFrame) {
  Writer writer;
  const NodeId node = AddGenerating(writer, Writer::kRoot, NodeTypeConst_ControlNull, Burst(1));
  writer.SetU32(node, writer.FieldAt(node, "ColorType"), ColorTypeConst_Curve);
  writer.SetVectorCurve(node, writer.FieldAt(node, "ColorCurve"),
                        {test::VectorKeyAt(0, 0.25f, 0.5f, 0.75f), test::VectorKeyAt(1, 1, 1, 1)});
  writer.SetF32(node, writer.FieldAt(node, "Alpha"), 1.0f);
  ControlNullObject* root = BuildWithEmitter(writer);
  ASSERT_NE(root, nullptr);
  auto& cn = ChildObject<ControlNullObject>(*root, 0);
  // What an earlier occupant of the slot left.
  GetInstanceRecordColor(RecordOf(cn, 0).Channels) = Vector4(9, 9, 9, 9);
  Run(*root, 1);
  const Vector4& color = GetInstanceColor(StateOf(cn, 0));
  EXPECT_EQ(color.x, 0.25f);
  EXPECT_EQ(color.y, 0.5f);
  EXPECT_EQ(color.z, 0.75f);
  EXPECT_EQ(color.w, 1.0f);
}

// The life is ten frames and the curves are linear between two keys, so expected values follow
// directly from the ratio. The birth frame reads them at 0, and the second frame already at 0.2,
// not 0.1. Translation is then 10 * 0.2 = 2, and alpha 1.5 - 2 * 0.2 = 1.1 before clamping.
TEST_F(ControlNullNodeTest, AnInstanceAnimatesAtItsElapsedLifeRatio) {
  Writer writer;
  const NodeId node =
      AddGenerating(writer, Writer::kRoot, NodeTypeConst_ControlNull, Burst(1, 10));
  writer.SetU32(node, writer.FieldAt(node, "TranslateType"), TranslateTypeConst_CurveValue);
  writer.SetVectorCurve(node, writer.FieldAt(node, "TranslateValueCurve"),
                        {test::VectorKeyAt(0, 0, 0, 0), test::VectorKeyAt(1, 10, 0, 0)});
  writer.SetU32(node, writer.FieldAt(node, "AlphaType"), BlendAlphaTypeConst_Curve);
  writer.SetFloatCurve(node, writer.FieldAt(node, "AlphaCurve"),
                       {test::FloatKeyAt(0, 1.5f), test::FloatKeyAt(1, -0.5f)});
  ControlNullObject* root = BuildWithEmitter(writer);
  ASSERT_NE(root, nullptr);
  auto& cn = ChildObject<ControlNullObject>(*root, 0);
  // Taken once and read after several updates, so it relies on the node's records staying in place
  // while the instance runs.
  const InstanceChannels& channels = RecordOf(cn, 0).Channels;
  Run(*root, 1);
  EXPECT_EQ(channels.TranslateValue.x, 0.0f);
  Run(*root, 1);
  // Two of ten frames lived: the curves are read at 0.2.
  EXPECT_NEAR(channels.TranslateValue.x, 2.0f, 1e-5);
  EXPECT_EQ(channels.Alpha, 1.0f);  // 1.1, clamped
  // Seven frames lived in all: at 0.7 the alpha curve gives 1.5 - 2 * 0.7 = 0.1, which lies within
  // 0 to 1 and needs no clamping.
  Run(*root, 5);
  EXPECT_NEAR(channels.Alpha, 0.1f, 1e-5);
}

// Gravity's speed grows by 0.5 a frame and is added to the displacement, so the steps are -0.5,
// -1.0 and -1.5 and the sums -0.5, -1.5 and -3.0. The exact comparison holds only while the wind
// adds nothing to y. Slot 1 is looked at so that a mix-up between the instances' blocks can show.
TEST_F(ControlNullNodeTest, FieldsMoveTheInstancesWorldMatrix) {
  Writer writer;
  const NodeId node = AddGenerating(writer, Writer::kRoot, NodeTypeConst_ControlNull, Burst(2));
  const NodeId gravity = AddActingField(writer, node, NodeTypeConst_FieldGravity);
  writer.SetF32(gravity, writer.FieldAt(gravity, "Magnitude"), 0.5f);
  writer.SetVec4(gravity, writer.FieldAt(gravity, "Direction"), 0, -1, 0, 1);
  const NodeId wind = AddActingField(writer, node, NodeTypeConst_FieldWind);
  writer.SetF32(wind, writer.FieldAt(wind, "MagnitudeRange"), 1.0f);
  ControlNullObject* root = BuildWithEmitter(writer);
  ASSERT_NE(root, nullptr);
  auto& cn = ChildObject<ControlNullObject>(*root, 0);
  // An instance's block holds the states of its fields one after another in the order they were
  // added: 24 bytes for gravity, then 88 for wind.
  ASSERT_EQ(cn.FieldBlockSize, 24u + 88u);
  std::vector<float> ys;
  for (int frame = 0; frame < 3; ++frame) {
    Run(*root, 1);
    ys.push_back(GetInstanceWorldMatrix(StateOf(cn, 1)).m[13]);
    // Root and node both sit at the origin, so the world y, element 13 of the matrix, is the field
    // displacement alone.
    EXPECT_EQ(RecordOf(cn, 1).Channels.FieldDisplacement.y, ys.back());
  }
  EXPECT_EQ(ys, (std::vector<float>{-0.5f, -1.5f, -3.0f}));
  // Each instance has its own block, and its own wind variation.
  const auto magnitude = [&](std::int32_t slot) {
    // Skips whole blocks to reach the slot, then the 24 bytes of the gravity state ahead of the
    // wind's. Adding the fields in another order, or changing the size of the gravity state, would
    // make this cast read the wrong bytes.
    return reinterpret_cast<const WindFieldState*>(cn.FieldStates + slot * cn.FieldBlockSize + 24)
        ->Magnitude;
  };
  EXPECT_NE(magnitude(0), magnitude(1));
}

// The point starts at y = 1 and moves 1.5 down per frame towards the plane y = 0. A crossing can
// be found only between a known last position and the present one, so the first frame just records
// y = 1, and the second tests the movement from 1 to -0.5.
TEST_F(ControlNullNodeTest, AnInstanceCollidesFromWhereItsLastCollisionStepLeftIt) {
  Writer writer;
  const NodeId node = AddGenerating(writer, Writer::kRoot, NodeTypeConst_ControlNull, Burst(1));
  writer.SetU32(node, writer.FieldAt(node, "TranslateType"), TranslateTypeConst_NewtonDynamics);
  writer.SetVec4(node, writer.FieldAt(node, "TranslateValue"), 0, 1, 0, 1);
  writer.SetVec4(node, writer.FieldAt(node, "TranslateSpeed"), 0, -1.5f, 0, 1);
  const NodeId plane = AddActingField(writer, node, NodeTypeConst_FieldCollision);
  writer.SetU32(plane, writer.FieldAt(plane, "PlaneType"), FieldPlaneTypeConst_PlaneZX);
  writer.SetVec4(plane, writer.FieldAt(plane, "Reflection"), 1, 1, 1, 1);
  ControlNullObject* root = BuildWithEmitter(writer);
  ASSERT_NE(root, nullptr);
  auto& cn = ChildObject<ControlNullObject>(*root, 0);
  const InstanceChannels& channels = RecordOf(cn, 0).Channels;
  Run(*root, 1);
  // Nothing known before the first step; the step keeps where it was.
  EXPECT_EQ(channels.FieldDisplacement.y, 0.0f);
  EXPECT_EQ(channels.LastWorldPosition.y, 1.0f);
  Run(*root, 1);
  // The animated value stays below the plane at -0.5. The correction of twice that depth, 1.0,
  // goes into the field displacement, and the two together put the world matrix at 0.5.
  EXPECT_EQ(channels.TranslateValue.y, -0.5f);
  EXPECT_NEAR(channels.FieldDisplacement.y, 1.0f, 1e-6);
  EXPECT_NEAR(GetInstanceWorldMatrix(StateOf(cn, 0)).m[13], 0.5f, 1e-6);
  // The response writes back into the instance's own speed channel, so the next frame's movement
  // continues upwards. A reflection of 1 keeps the full 1.5.
  EXPECT_EQ(channels.TranslateSpeed.y, 1.5f);
  // Instances collide as points.
  EXPECT_EQ(reinterpret_cast<const CollisionFieldState*>(cn.FieldStates)->PointRadius, 0.0f);
}

// An assigned seed of 99 makes the root's draws repeatable, so the test can follow them with a
// generator of its own. No update is run: the field state already has its magnitude once the
// instance is built.
TEST_F(ControlNullNodeTest, TheRootsFieldStatesDrawFromTheRootsGeneratorAfterItsInstance) {
  Writer writer;
  writer.SetU32(Writer::kRoot, writer.FieldAt(Writer::kRoot, "RandomSeedType"),
                RandomSeedTypeConst_RootNodeSeedAssign);
  writer.SetU32(Writer::kRoot, writer.FieldAt(Writer::kRoot, "RandomSeed"), 99);
  const NodeId wind = AddActingField(writer, Writer::kRoot, NodeTypeConst_FieldWind);
  writer.SetF32(wind, writer.FieldAt(wind, "Magnitude"), 3.0f);
  writer.SetF32(wind, writer.FieldAt(wind, "MagnitudeRange"), 1.0f);
  AddGenerating(writer, Writer::kRoot, NodeTypeConst_ControlNull, Burst(1));
  ControlNullObject* root = BuildWithEmitter(writer);
  ASSERT_NE(root, nullptr);
  XorShiftRandom replay;
  SeedNodeRandom(replay, RandomSeedTypeConst_RootNodeSeedAssign, 99);
  RootInstanceRecord instance{};
  // Called for the numbers it draws from the replay, and its instance record isn't checked.
  // Without this step the next draw would come too early in the sequence, and the expected
  // magnitude would no longer match the root's.
  InitializeRootInstance(root->Record, replay, instance, 0);
  // The magnitude is the record's 3.0 plus one symmetric draw scaled by its range of 1.0. It is
  // compared exactly, so the sum is formed from the same draw and not from an approximation.
  const float expected = 3.0f + RandomFloatSymmetric(replay, 1.0f);
  ASSERT_NE(root->FieldStates, nullptr);
  EXPECT_EQ(reinterpret_cast<const WindFieldState*>(root->FieldStates)->Magnitude, expected);
}

}  // namespace
}  // namespace lm3
