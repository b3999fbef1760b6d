// The effect root's lifecycle: the effect clock and pre-roll, the finished
// tests, restarts and seeded replay, and the child-generator rings.

#include <gtest/gtest.h>

#include <cstdint>

#include "core/effect_state.h"
#include "sim/child_generator_ring.h"
#include "sim/effect_tree.h"
#include "sim/emitter_node_steps.h"
#include "sim/instance_records.h"
#include "tests/sim/effect_instance_fixture.h"

namespace lm3 {
namespace {

using obj::emitter::MassParticleEmitter;
using obj::emitter::QuadEmitter;
using test::AddGenerating;
using test::Burst;
using test::ChildObject;
using test::NodeId;
using test::OneFrame;
using test::Writer;

// These tests write small effects in memory, build them through the fixture, and drive them by
// updates, stop requests, restarts and direct calls to AddChildGenerators. They then read the live
// objects and the root's effect state, where clock, matrices and node counters are kept. Several
// set Finished flags or ring fields by hand, so that one rule can be checked without simulating up
// to it. The effect clock is 16.16 fixed point: one full-rate frame adds 0x10000, so three frames
// read 196608.
constexpr std::int32_t kOneFrame = 0x10000;

class EffectRootTest : public test::EffectInstanceTest {
 protected:
  // The fixture owns the returned effect through its built_ list. A test that ends one early has
  // to go through Destroy, which drops it from that list first; otherwise teardown would destroy
  // it a second time.
  ControlNullObject* BuildQuadEffect(std::uint32_t frameLimit, std::int32_t preroll = 0) {
    Writer writer;
    writer.SetFrameLimit(frameLimit);
    writer.SetPrerollFrames(preroll);
    AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterQuad);
    return Build(writer);
  }

  // Whether an update stepped the tree: a step refreshes the effect's world
  // scale from its world matrix.
  static bool UpdateSteps(ControlNullObject& root) {
    InstanceState& effect = GetRootEffectState(root).Instance;
    // The two writes set up a probe: an update that steps copies 2 into WorldScale.x, while one
    // that returns early leaves the 0. Both are written again on each call, because a step from
    // the previous call would have left the scale at 2 already.
    effect.WorldMatrix.m[0] = 2.0f;
    effect.WorldScale = Vector3(0.0f, 0.0f, 0.0f);
    UpdateEffectInstance(root, OneFrame());
    return effect.WorldScale.x == 2.0f;
  }
};

TEST_F(EffectRootTest, FrameLimitBoundsTheSteps) {
  struct Case {
    std::uint32_t limit;
    int steppingUpdates;  // of the first 6
    std::int32_t clockAfter;
  };
  // With a limit of 3, updates 1 to 3 step and bring the clock to 3 frames. Update 4 still
  // advances it to 4 frames but does not step, and updates 5 and 6 change nothing. The clock
  // therefore rests one frame past the limit. 65535 shifted into 16.16 reads as -65536, which a
  // clock of 0 has already passed, and 65536 wraps to 0, which the first advance passes.
  const Case cases[] = {
      {0, 6, 6 * kOneFrame},
      {3, 3, 4 * kOneFrame},
      {1, 1, 2 * kOneFrame},
      // The limit in 16.16 read as a signed value: 32768 frames and more
      // wrap, and 32768 itself is over at once.
      {32768, 0, 0},
      {65535, 0, 0},
      {65536, 0, kOneFrame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    ControlNullObject* root = BuildQuadEffect(c.limit);
    ASSERT_NE(root, nullptr);
    int stepped = 0;
    for (int i = 0; i < 6; ++i) {
      // UpdateSteps runs the update itself, so it is called once per pass and its result kept for
      // both the check and the count.
      const bool steps = UpdateSteps(*root);
      EXPECT_EQ(steps, i < c.steppingUpdates) << "update " << i + 1;
      stepped += steps ? 1 : 0;
    }
    EXPECT_EQ(stepped, c.steppingUpdates);
    EXPECT_EQ(GetRootEffectState(*root).Clock.Clock, c.clockAfter);
    // The raw header value decides whether there is a limit. 65536 wraps to 0 in 16.16, yet it
    // still finishes the effect, unlike a header value of 0, which means no limit.
    EXPECT_EQ(IsEffectFinished(*root), c.limit != 0);
    Destroy(root);
  }
}

TEST_F(EffectRootTest, PrerollRunsTheHeadersUpdatesWithinBounds) {
  struct Case {
    std::uint32_t limit;
    std::int32_t preroll;
    std::int32_t clock;
  };
  // Zero and negative counts run no update. With limit 4 and pre-roll 100 the clock stops at 5
  // frames, the same one-frame overshoot that ordinary updates show. The row that reaches the cap
  // multiplies it by 65536 in a signed 32-bit clock, so kMaxPrerollUpdates has to stay below 32768
  // for the product to fit.
  const Case cases[] = {
      {0, 5, 5 * kOneFrame},
      {0, 0, 0},
      {0, -3, 0},
      // A pre-roll past the frame limit stops once the clock is over.
      {4, 100, 5 * kOneFrame},
      // A hostile count runs at most kMaxPrerollUpdates updates.
      {0, INT32_MAX, kMaxPrerollUpdates * kOneFrame},
      {10, INT32_MAX, 11 * kOneFrame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preroll);
    ControlNullObject* root = BuildQuadEffect(c.limit, c.preroll);
    ASSERT_NE(root, nullptr);
    // Pre-roll belongs to the build: the clock has already moved before the test makes any update
    // of its own.
    EXPECT_EQ(GetRootEffectState(*root).Clock.Clock, c.clock);
    // A restart pre-rolls again from a reset clock.
    UpdateEffectInstance(*root, OneFrame());
    // InitializeEffect takes the address of a device pointer; these tests have no device, so the
    // pointer it refers to is null.
    void* device = nullptr;
    InitializeEffect(*root, &device);
    EXPECT_EQ(GetRootEffectState(*root).Clock.Clock, c.clock);
    Destroy(root);
  }
}

TEST_F(EffectRootTest, EffectIsFinishedWhenEveryWalkedChildHasFinished) {
  Writer writer;
  const NodeId control = AddGenerating(writer, Writer::kRoot, NodeTypeConst_ControlNull);
  AddGenerating(writer, control, NodeTypeConst_EmitterQuad);
  writer.AddNode(Writer::kRoot, NodeTypeConst_FieldGravity);
  ControlNullObject* root = Build(writer);
  ASSERT_NE(root, nullptr);
  UpdateEffectInstance(*root, OneFrame());
  EXPECT_FALSE(IsEffectFinished(*root));
  // A stop request alone does not finish the effect.
  RequestEffectStop(*root);
  UpdateEffectInstance(*root, OneFrame());
  EXPECT_FALSE(IsEffectFinished(*root));
  // Only the ControlNull directly under the root is flagged. Its nested quad and the gravity field
  // beside it are left as they are, so the result shows that the root asks neither of them.
  ChildObject<ControlNullObject>(*root, 0).Finished = 1;
  EXPECT_TRUE(IsEffectFinished(*root));
}

TEST_F(EffectRootTest, ChildrenPastThe64thAreNotAskedWhetherTheyFinished) {
  Writer writer;
  for (int i = 0; i < 66; ++i) {
    AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterQuad);
  }
  ControlNullObject* root = Build(writer);
  ASSERT_NE(root, nullptr);
  // Flags children 0 to 62, leaving child 63 as the last one that can hold the effect open. Once
  // it is flagged too, the effect is finished although children 64 and 65 never were.
  for (std::uint32_t i = 0; i < 63; ++i) {
    ChildObject<QuadEmitter>(*root, i).Finished = 1;
  }
  EXPECT_FALSE(IsEffectFinished(*root));
  ChildObject<QuadEmitter>(*root, 63).Finished = 1;
  EXPECT_TRUE(IsEffectFinished(*root));
}

TEST_F(EffectRootTest, RestartKeepsTheStopBitAndWorldMatrixAndReseedsTheTree) {
  Writer writer;
  // Assigned seeds on both root and quad make every restart draw the same numbers. The ranges set
  // below give those draws something to vary; with zero ranges the later comparisons would hold
  // for any seed.
  writer.SetU32(Writer::kRoot, writer.FieldAt(Writer::kRoot, "RandomSeedType"),
                RandomSeedTypeConst_RootNodeSeedAssign);
  writer.SetU32(Writer::kRoot, writer.FieldAt(Writer::kRoot, "RandomSeed"), 99);
  writer.SetVec4(Writer::kRoot, writer.FieldAt(Writer::kRoot, "TranslateValueRange"), 5.0f, 5.0f,
                 5.0f, 0.0f);
  test::GenerationFields f = Burst(2, 30);
  f.lifeRange = 20;
  f.startDelayRange = 7;
  const NodeId quad = AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterQuad, f);
  writer.SetU32(quad, writer.FieldAt(quad, "RandomSeedType"), RandomSeedTypeConst_RootNodeSeedAssign);
  writer.SetU32(quad, writer.FieldAt(quad, "RandomSeed"), 1234);
  ControlNullObject* root = Build(writer);
  ASSERT_NE(root, nullptr);

  auto& emitter = ChildObject<QuadEmitter>(*root, 0);
  // The generator state, life and translation are copied by value, since the restart rewrites the
  // originals in place. The instance pointer is kept instead and read again afterwards, so the
  // root's record block has to stay where it is across InitializeEffect.
  const XorShiftRandom emitterRandom = emitter.Random;
  const policy::Life_Normal life = emitter.Generators[0].Life;
  const auto* instance = static_cast<const RootInstanceRecord*>(root->InstanceRecords);
  const Vector3 translate = instance->Channels.TranslateValue;
  // Guards the comparison at the end: a translation of zero would match after the restart even if
  // nothing had been drawn.
  EXPECT_NE(translate.x, 0.0f);

  Matrix44 world;
  SetIdentityMatrix44(world);
  world.m[12] = 7.0f;
  SetEffectWorldMatrix(*root, world);
  RequestEffectStop(*root);
  // Leaves state for the restart to clear: a finished emitter, and a clock moved on by the updates
  // that follow.
  emitter.Finished = 1;
  for (int i = 0; i < 3; ++i) UpdateEffectInstance(*root, OneFrame());

  void* device = nullptr;
  InitializeEffect(*root, &device);
  EffectState& state = GetRootEffectState(*root);
  EXPECT_TRUE(IsStopRequested(state));
  EXPECT_EQ(state.Instance.WorldMatrix.m[12], 7.0f);
  EXPECT_EQ(state.Clock.Clock, 0);
  // The new generator cleared the emitter's finished flag; the seeds give
  // the same draws as at construction.
  EXPECT_EQ(emitter.Finished, 0);
  // One active generator, not two: the restart starts the ring afresh instead of adding to what
  // the build had put there.
  EXPECT_EQ(emitter.ActiveGeneratorCount, 1);
  EXPECT_EQ(emitter.Random.w, emitterRandom.w);
  EXPECT_EQ(emitter.Random.x, emitterRandom.x);
  EXPECT_EQ(emitter.Generators[0].Life.End, life.End);
  EXPECT_EQ(emitter.Generators[0].Life.Clock, life.Clock);
  EXPECT_EQ(instance->Channels.TranslateValue.x, translate.x);
  EXPECT_EQ(instance->Channels.TranslateValue.z, translate.z);
  const auto resets = test::RenderCallRecorder::Instance().Names();
  // The recorder was last cleared in the fixture's constructor, so the count covers the build, the
  // updates and the restart together.
  EXPECT_EQ(std::count(resets.begin(), resets.end(), "ResetMassParticleStates"), 1);
}

TEST_F(EffectRootTest, SetEffectWorldMatrixSetsBothMatricesAndScales) {
  ControlNullObject* root = BuildQuadEffect(0);
  ASSERT_NE(root, nullptr);
  Matrix44 m;
  SetIdentityMatrix44(m);
  m.m[0] = 3.0f;
  m.m[5] = 4.0f;
  // The matrix is diagonal, so each axis scale equals its diagonal entry. Different entries, 3 and
  // 4, are checked on the world and generate sides.
  SetEffectWorldMatrix(*root, m);
  const InstanceState& effect = GetRootEffectState(*root).Instance;
  EXPECT_EQ(effect.WorldMatrix.m[0], 3.0f);
  EXPECT_EQ(effect.GenerateMatrix.m[5], 4.0f);
  EXPECT_EQ(effect.WorldScale.x, 3.0f);
  EXPECT_EQ(effect.GenerateScale.y, 4.0f);
}

// Every emitter kind under the root is reached by the per-frame dispatch:
// each generates from its one generator, and after a stop request the
// effect finishes once the generated primitives have lived out their lives.
TEST_F(EffectRootTest, DispatchRunsEveryEmitterKindUntilAStoppedEffectHasExpired) {
  Writer writer;
  const std::uint32_t kinds[] = {NodeTypeConst_EmitterQuad, NodeTypeConst_EmitterParticle,
                                 NodeTypeConst_EmitterSimpleParticle, NodeTypeConst_EmitterModel,
                                 NodeTypeConst_EmitterStripe};
  for (std::uint32_t kind : kinds) {
    test::GenerationFields f = Burst(1, 4);
    // Keeps generation going until the stop request. A similar burst without this flag, in the
    // referenced-effect test, finishes with no stop at all.
    f.constantEndless = 1;
    AddGenerating(writer, Writer::kRoot, kind, f);
  }
  ControlNullObject* root = Build(writer);
  ASSERT_NE(root, nullptr);
  for (int i = 0; i < 3; ++i) UpdateEffectInstance(*root, OneFrame());
  // Each emitter's live primitives of the frame, as the draw tables read
  // them.
  const EffectState& state = GetRootEffectState(*root);
  // Asserted before the loop because the node index runs over the counters; here nodes are
  // numbered in the order they were added.
  ASSERT_EQ(GetNodeCount(state), 5u);
  for (std::uint32_t node = 0; node < 5; ++node) {
    SCOPED_TRACE(node);
    EXPECT_GT(GetNodeCounter(state, NodeCounter::Primitives, node), 0u);
  }
  EXPECT_FALSE(IsEffectFinished(*root));
  RequestEffectStop(*root);
  UpdateEffectInstance(*root, OneFrame());
  EXPECT_FALSE(IsEffectFinished(*root));
  // The update after the stop request still finds live primitives; these eight outlast them.
  for (int i = 0; i < 8; ++i) UpdateEffectInstance(*root, OneFrame());
  EXPECT_TRUE(IsEffectFinished(*root));
}

// A referenced effect's top-level nodes behave as children of the
// reference's parent: they get the effect state's generator, are updated,
// and decide whether the effect has finished.
TEST_F(EffectRootTest, ReferencedChildrenAreRunAndAskedWhetherTheyFinished) {
  Writer part;
  AddGenerating(part, Writer::kRoot, NodeTypeConst_EmitterQuad, Burst(1, 4));
  Register(u"part", part);
  Writer writer;
  const NodeId reference = writer.AddNode(Writer::kRoot, NodeTypeConst_ObjectReference);
  writer.SetString(reference, writer.FieldAt(reference, "ReferenceName"), u"part");
  writer.SetU8(reference, res::kEnabledAt, 1);
  ControlNullObject* root = Build(writer);
  ASSERT_NE(root, nullptr);
  auto& object = ChildObject<ObjectReferenceObject>(*root, 0);
  // ChildObject accepts only a ControlNullObject, so the reference's child is located by hand from
  // the same block and offset fields. The cast is unchecked and relies on the registered part
  // having a quad as its first node.
  auto& quad = *reinterpret_cast<QuadEmitter*>(object.ChildBlock + object.ChildOffsets[0]);
  EffectState& state = GetRootEffectState(*root);
  EXPECT_EQ(object.State, &state);
  EXPECT_EQ(quad.State, &state);
  ASSERT_EQ(quad.ActiveGeneratorCount, 1);
  EXPECT_EQ(quad.Generators[0].Parent, &state.Instance);
  UpdateEffectInstance(*root, OneFrame());
  // The referenced quad counts under node 0 of the outer effect's state, not in a state of its
  // own.
  EXPECT_GT(GetNodeCounter(state, NodeCounter::Primitives, 0), 0u);
  EXPECT_FALSE(IsEffectFinished(*root));
  for (int i = 0; i < 8; ++i) UpdateEffectInstance(*root, OneFrame());
  EXPECT_TRUE(IsEffectFinished(*root));
}

class GeneratorRingTest : public test::EffectInstanceTest {};

TEST_F(GeneratorRingTest, ControlNullChildWithOneSlotServesTheNewestParent) {
  Writer writer;
  const NodeId control = AddGenerating(writer, Writer::kRoot, NodeTypeConst_ControlNull);
  AddGenerating(writer, control, NodeTypeConst_EmitterQuad);
  ControlNullObject* root = Build(writer);
  ASSERT_NE(root, nullptr);
  auto& child = ChildObject<ControlNullObject>(*root, 0);
  ASSERT_EQ(child.SlotCapacity, 1);
  InstanceState& effect = GetRootEffectState(*root).Instance;
  EXPECT_EQ(child.ParentPointers[0], &effect);
  // The child stores this object's address, not a copy, so it has to outlive any update of the
  // tree. No update follows here.
  InstanceState other{};
  child.Finished = 1;
  AddChildGenerators(*root, &other);
  EXPECT_EQ(child.ParentPointers[0], &other);
  EXPECT_EQ(child.ActiveGeneratorCount, 1);
  // With one slot the ring position wraps straight back to 0, so the new parent overwrites the old
  // one and the active count stays at 1.
  EXPECT_EQ(child.GeneratorRingPosition, 0);
  EXPECT_EQ(child.Finished, 0);
}

TEST_F(GeneratorRingTest, FullEmitterRingResetsTheReusedSlotsRange) {
  Writer writer;
  const NodeId control = AddGenerating(writer, Writer::kRoot, NodeTypeConst_ControlNull, Burst(2));
  AddGenerating(writer, control, NodeTypeConst_EmitterQuad, Burst(3));
  AddGenerating(writer, control, NodeTypeConst_EmitterMassParticle);
  writer.AddNode(control, NodeTypeConst_FieldWind);
  writer.AddNode(control, NodeTypeConst_ObjectReference);
  ControlNullObject* root = Build(writer);
  ASSERT_NE(root, nullptr);
  auto& control0 = ChildObject<ControlNullObject>(*root, 0);
  auto& quad = ChildObject<QuadEmitter>(control0, 0);
  auto& mass = ChildObject<MassParticleEmitter>(control0, 1);
  ASSERT_EQ(quad.SlotCapacity, 2);
  ASSERT_EQ(quad.PerGeneratorCapacity, 3);
  // The ControlNull creates no instance yet, so its children have none.
  EXPECT_EQ(quad.ActiveGeneratorCount, 0);

  InstanceState parents[3] = {};
  struct Expect {
    std::int32_t position, active, slot;
  };
  // Each row holds the position and active count after a call, and the slot that call filled,
  // which is the position before it. Call 1 fills slot 0, call 2 fills slot 1 and wraps, and call
  // 3 reuses slot 0 while the count stays at the capacity of 2.
  const Expect expected[] = {{1, 1, 0}, {0, 2, 1}, {1, 2, 0}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    if (i == 2) {
      // Slot 0 is dirtied just before it is reused, as if its three primitives had been filled.
      // Without this the reset checks below could pass on values left from the first call.
      quad.Generators[0].Head = 2;
      quad.Generators[0].FillCount = 3;
      quad.Generators[0].LiveCount = 3;
      mass.Generators[0].Pending = 0;
    }
    AddChildGenerators(control0, &parents[i]);
    EXPECT_EQ(quad.GeneratorRingPosition, expected[i].position);
    EXPECT_EQ(quad.ActiveGeneratorCount, expected[i].active);
    const auto& generator = quad.Generators[expected[i].slot];
    EXPECT_EQ(generator.Parent, &parents[i]);
    // Each slot owns a fixed run of three primitives: slot 0 covers 0 to 2 and slot 1 covers 3 to
    // 5, with SliceEnd one past the last. Head has to return to the start of its own run, not to
    // 0.
    EXPECT_EQ(generator.SliceBegin, expected[i].slot * 3);
    EXPECT_EQ(generator.Head, expected[i].slot * 3);
    EXPECT_EQ(generator.SliceEnd, expected[i].slot * 3 + 3);
    EXPECT_EQ(generator.FillCount, 0);
    EXPECT_EQ(generator.LiveCount, 0);
    const auto& element = mass.Generators[expected[i].slot];
    EXPECT_EQ(element.Parent, &parents[i]);
    EXPECT_EQ(element.Pending, 1u);
  }
}

// The fills blend each run of primitives with the colour of the instance
// whose birth made the run's generator, whichever slot of the ring the
// generator took.
TEST_F(GeneratorRingTest, EachGeneratorsParentColourIsThatOfTheInstanceThatMadeIt) {
  Writer writer;
  const NodeId control = AddGenerating(writer, Writer::kRoot, NodeTypeConst_ControlNull, Burst(2));
  AddGenerating(writer, control, NodeTypeConst_EmitterQuad, Burst(3));
  ControlNullObject* root = Build(writer);
  ASSERT_NE(root, nullptr);
  auto& control0 = ChildObject<ControlNullObject>(*root, 0);
  auto& quad = ChildObject<QuadEmitter>(control0, 0);
  InstanceState parents[3] = {};
  parents[0].Color = Vector4(0.25f, 0.5f, 0.75f, 1.0f);
  parents[1].Color = Vector4(1.0f, 0.0f, 0.0f, 0.5f);
  parents[2].Color = Vector4(0.0f, 1.0f, 0.0f, 0.25f);
  AddChildGenerators(control0, &parents[0]);
  AddChildGenerators(control0, &parents[1]);
  // Compares addresses, not values: GetParentColor points into the parent's state, so the parent
  // has to stay alive while the colour is read.
  EXPECT_EQ(GetParentColor(quad.Generators[0]), &parents[0].Color);
  EXPECT_EQ(GetParentColor(quad.Generators[1]), &parents[1].Color);
  // The ring is full: the third parent's generator reuses slot 0.
  AddChildGenerators(control0, &parents[2]);
  // Alpha alone tells the parents apart: 1 for the first, 0.5 for the second, 0.25 for the third.
  // Slot 1 still giving 0.5 shows that reusing slot 0 left its neighbour alone.
  EXPECT_EQ(GetParentColor(quad.Generators[0])->w, 0.25f);
  EXPECT_EQ(GetParentColor(quad.Generators[1])->w, 0.5f);
}

}  // namespace
}  // namespace lm3
