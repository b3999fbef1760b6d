// Building effect instances: the child-object layout, sizing, the node
// table, failures (file-driven and injected at every allocation) and
// references, including references that lead back to a file being built.

#include <gtest/gtest.h>

#include <cstdint>

#include "core/capacity_estimation.h"
#include "core/effect_state.h"
#include "sim/emitter_node_steps.h"
#include "tests/sim/effect_instance_fixture.h"
#include "tools/sample_effects.h"

namespace lm3 {
namespace {

using obj::emitter::QuadEmitter;
using test::AddGenerating;
using test::Burst;
using test::ChildObject;
using test::NodeId;
using test::ReferencedPart;
using test::RichEffect;
using test::Writer;

// Builds instances from small effect files written in memory and compares their block sizes,
// offsets, capacities and node tables with numbers worked out by hand. A test fills a Writer,
// builds it directly or after loading or registering it under a name, and reads the result through
// the root object and its effect state. The fixture's factory and counting allocator are shared by
// the builds of a test, so a count of requests means something only from the last reset. Builds
// that must fail are judged by a null root, and mostly also by no live blocks, which shows that
// partly made objects were freed.
class EffectConstructionTest : public test::EffectInstanceTest {};

TEST_F(EffectConstructionTest, RootWithOneQuad) {
  Writer writer;
  AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterQuad);
  ControlNullObject* root = Build(writer);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->IsRoot, 1);
  // One Quad object takes 112 bytes here. The literal sizes in these tests pin the object layouts,
  // so a field added to an object shows up as a failure.
  EXPECT_EQ(root->ChildBlockSize, 112u);
  EXPECT_EQ(root->ChildOffsets[0], 0);
  EXPECT_EQ(root->SlotCapacity, 1);
  EXPECT_EQ(root->InstanceCapacity, 1);
  const auto& quad = ChildObject<QuadEmitter>(*root, 0);
  EXPECT_EQ(quad.SlotCapacity, 1);
  EXPECT_EQ(quad.NodeIndex, 0);
  EffectState& state = GetRootEffectState(*root);
  EXPECT_EQ(quad.State, &state);
  ASSERT_EQ(GetNodeCount(state), 1u);
  // The table's key is the Quad's record in the file, which is how an entry of the table is
  // matched to its emitter.
  EXPECT_EQ(GetNodeTableKey(state, 0), quad.NodeRecord);
  // The root's effect state is the parent of the Quad's one generator.
  EXPECT_EQ(quad.ActiveGeneratorCount, 1);
  EXPECT_EQ(quad.Generators[0].Parent, &state.Instance);
  EXPECT_EQ(state.EffectFile, files_.back()->GetData());
  EXPECT_EQ(state.VertexBufferCount, 2u);
}

TEST_F(EffectConstructionTest, ChildObjectLayoutByKind) {
  Writer writer;
  AddGenerating(writer, Writer::kRoot, NodeTypeConst_ControlNull);
  writer.AddNode(Writer::kRoot, NodeTypeConst_FieldGravity);
  AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterQuad);
  writer.AddNode(Writer::kRoot, NodeTypeConst_ObjectReference);
  writer.AddNode(Writer::kRoot, NodeTypeConst_FieldWind);
  ControlNullObject* root = Build(writer);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->ChildOffsets[0], 0);
  // Fields live in a block of their own, so a field child takes no room among the child objects
  // and its offset means nothing.
  EXPECT_EQ(root->ChildOffsets[1], 0);  // not written
  // 232 is the size of the ControlNull alone, as the field between adds nothing. The Quad's 112
  // bytes then put the reference at 344, and its own 156 bytes end the block at 500; the wind
  // field after it adds none.
  EXPECT_EQ(root->ChildOffsets[2], 232);
  EXPECT_EQ(root->ChildOffsets[3], 344);
  EXPECT_EQ(root->ChildBlockSize, 500u);
  EXPECT_EQ(root->FieldBlockSize, 24u + 88u);
  // A reference whose name is not registered has no children.
  const auto& reference = ChildObject<ObjectReferenceObject>(*root, 3);
  EXPECT_EQ(reference.ReferencedEffect, nullptr);
  EXPECT_EQ(reference.ChildBlock, nullptr);
  // A ControlNull without children has no child-object block.
  EXPECT_EQ(ChildObject<ControlNullObject>(*root, 0).ChildBlock, nullptr);
}

TEST_F(EffectConstructionTest, OnlyTheFirst64ChildrenGetObjects) {
  Writer writer;
  // Six more children than get objects: the surplus is left out and the build still succeeds, so
  // neither the block nor the node table may grow past 64.
  for (int i = 0; i < 70; ++i) {
    AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterQuad);
  }
  ControlNullObject* root = Build(writer);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->ChildBlockSize, 64u * 112u);
  EXPECT_EQ(GetNodeCount(GetRootEffectState(*root)), 64u);
}

TEST_F(EffectConstructionTest, AllChildExpiredSizingReusesTheChildrensSlots) {
  Writer writer;
  test::GenerationFields control;
  control.generateType = 0;
  control.generateCount = 1;
  control.burstCount = 10;
  control.constantFrames = 0;
  control.interval = 10;
  control.life = 20;
  const NodeId node = AddGenerating(writer, Writer::kRoot, NodeTypeConst_ControlNull, control);
  // An instance now lasts as long as its children do, so the ControlNull's capacity has to follow
  // the Quad's 55 frames instead of its own life of 20. With one instance every 10 frames that is
  // 6 rather than 2.
  writer.SetU32(node, writer.FieldAt(node, "ExpirationType"), ExpirationTypeConst_AllChildExpired);
  // A Quad generating for 45 frames whose primitives live 10 frames.
  test::GenerationFields quadFields = Burst(1, 10);
  quadFields.burstCount = 45;
  AddGenerating(writer, node, NodeTypeConst_EmitterQuad, quadFields);
  const void* file = Load(writer);
  const auto* quadRecord = reinterpret_cast<const res::Quad*>(
      GetChild(GetChild(res::GetRootNode(file), 0), 0));
  // 45 frames of generating plus the last primitive's life of 10. The instance capacity expected
  // below is derived from this number, so the test stops here if it differs.
  ASSERT_EQ(GenerationDuration(quadRecord), 55);

  ControlNullObject* root = Build(file);
  ASSERT_NE(root, nullptr);
  auto& controlNull = ChildObject<ControlNullObject>(*root, 0);
  EXPECT_EQ(controlNull.SlotCapacity, 1);
  EXPECT_EQ(ChildObject<QuadEmitter>(controlNull, 0).SlotCapacity, 2);  // ceil(20 / 10)
  EXPECT_EQ(controlNull.InstanceCapacity, 6);                           // ceil(55 / 10)
}

// Files that cannot run give no instance and leave nothing allocated.
TEST_F(EffectConstructionTest, FilesThatCannotRunGiveNull) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas can capture nothing and each case is described by
    // the nodes it adds to its own fresh Writer.
    void (*write)(Writer&);
  };
  const Case cases[] = {
      {"root whose only child is a field",
       [](Writer& w) { w.AddNode(Writer::kRoot, NodeTypeConst_FieldGravity); }},
      {"root without children", [](Writer&) {}},
      {"ControlNull without emitters",
       [](Writer& w) { AddGenerating(w, Writer::kRoot, NodeTypeConst_ControlNull); }},
      {"unknown GenerateType",
       [](Writer& w) {
         test::GenerationFields f = Burst(1);
         f.generateType = 7;
         AddGenerating(w, Writer::kRoot, NodeTypeConst_EmitterQuad, f);
       }},
      {"no primitive per generator",
       [](Writer& w) { AddGenerating(w, Writer::kRoot, NodeTypeConst_EmitterQuad, Burst(0)); }},
      {"ControlNull with no instance per parent",
       [](Writer& w) {
         const NodeId n = AddGenerating(w, Writer::kRoot, NodeTypeConst_ControlNull, Burst(0));
         // The child is a valid Quad, so the refusal can come only from the ControlNull's count of
         // zero.
         AddGenerating(w, n, NodeTypeConst_EmitterQuad);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Writer writer;
    c.write(writer);
    EXPECT_EQ(Build(writer), nullptr);
    EXPECT_EQ(allocator_.LiveBlockCount(), 0u);
  }
}

TEST_F(EffectConstructionTest, CapacityScaleBelowOneGivesNull) {
  Writer writer;
  AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterQuad);
  // RootWithOneQuad builds this same file with the fixture's scale, so the scale alone makes the
  // difference here.
  factory_.CapacityScale = 0.5f;
  EXPECT_EQ(Build(writer), nullptr);
}

TEST_F(EffectConstructionTest, EveryAllocationFailureEndsTheBuildThereAndFreesEverything) {
  // Registered before the build because a reference to an unknown name does not fail: it gets no
  // children, and the allocations made for the part would go untested.
  Register(u"part", ReferencedPart());
  const void* file = Load(RichEffect());
  // One build without refusals shows that the file itself is good, so a null root in the runs
  // below is due to the refused allocation.
  ControlNullObject* whole = Build(file);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(GetNodeCount(GetRootEffectState(*whole)), 8u);
  Destroy(whole);

  const std::uint32_t allocations =
      test::InjectEachAllocationFailure(allocator_, [&](std::uint32_t index) {
        SCOPED_TRACE(index);
        ControlNullObject* root = CreateEffectInstance(factory_, file);
        if (allocator_.RefusedCount() != 0) {
          EXPECT_EQ(root, nullptr);
          // Nothing more is asked for after the refused allocation.
          EXPECT_EQ(allocator_.AllocationCount(), index + 1);
          EXPECT_EQ(factory_.LastBuild.Fault, EffectBuildFault::AllocationFailed);
        }
        DestroyEffectInstance(factory_, root);
        EXPECT_EQ(allocator_.LiveBlockCount(), 0u);
        // The runtime keeps its own byte count beside the allocator's blocks, and both must return
        // to zero on the failure paths.
        EXPECT_EQ(GetRuntimeStatistics().AllocatedBytes, 0u);
        EXPECT_EQ(allocator_.BadFreeCount(), 0u);
      });
  // Guards against a loop that ended early and so tested only a few of the failure paths.
  EXPECT_GT(allocations, 40u);
}

// The draw tables are the last allocations of a build, so the build without
// vertex buffers (which has none) counts the allocations that come before
// them; refusing the first of theirs fails the build.
TEST_F(EffectConstructionTest, DrawTableFailureGivesNull) {
  Writer writer;
  AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterQuad);
  const void* file = Load(writer);
  GetVertexManagerSlot().Manager = nullptr;
  allocator_.Reset();
  DestroyEffectInstance(factory_, CreateEffectInstance(factory_, file));
  // The count of the earlier allocations is also the zero-based index of the first table: after 5
  // of them, indices 0 to 4 are taken and index 5 is the one to refuse.
  const std::uint32_t beforeTables = allocator_.AllocationCount();
  // The manager has to be back before the second build, or no table would be asked for and nothing
  // would be refused.
  GetVertexManagerSlot().Manager = &vertices_;
  allocator_.Reset();
  allocator_.FailAt(beforeTables);
  EXPECT_EQ(Build(file), nullptr);
  // Shows that the build got as far as the chosen allocation; a null root alone could have come
  // from an earlier failure.
  EXPECT_EQ(allocator_.RefusedCount(), 1u);
  EXPECT_EQ(allocator_.LiveBlockCount(), 0u);
}

TEST_F(EffectConstructionTest, ReferencedTopLevelTakesControlNullAndEmitterChildrenOnly) {
  Writer part;
  AddGenerating(part, Writer::kRoot, NodeTypeConst_EmitterQuad);
  part.AddNode(Writer::kRoot, NodeTypeConst_FieldWind);
  part.AddNode(Writer::kRoot, NodeTypeConst_ObjectReference);
  const NodeId control = AddGenerating(part, Writer::kRoot, NodeTypeConst_ControlNull);
  AddGenerating(part, control, NodeTypeConst_EmitterQuad);
  Register(u"part", part);

  Writer writer;
  const NodeId reference = writer.AddNode(Writer::kRoot, NodeTypeConst_ObjectReference);
  writer.SetString(reference, writer.FieldAt(reference, "ReferenceName"), u"part");
  ControlNullObject* root = Build(writer);
  ASSERT_NE(root, nullptr);
  const auto& object = ChildObject<ObjectReferenceObject>(*root, 0);
  // The count and the offsets cover all four children of the part, including the field and the
  // nested reference that get no object. The block holds only the Quad and the ControlNull: 112 +
  // 232 = 344.
  EXPECT_EQ(object.ChildCount, 4u);
  EXPECT_EQ(object.ChildOffsets[0], 0);
  EXPECT_EQ(object.ChildOffsets[3], 112);
  EXPECT_EQ(object.ChildBlockSize, 344u);
  // The part's own Quad and the one under its ControlNull; the ControlNull and the references take
  // no entry.
  EXPECT_EQ(GetNodeCount(GetRootEffectState(*root)), 2u);
}

TEST_F(EffectConstructionTest, TheSameFileReferencedTwiceGivesEachEmitterItsOwnNode) {
  Register(u"part", ReferencedPart());
  Writer writer;
  for (int i = 0; i < 2; ++i) {
    const NodeId reference = writer.AddNode(Writer::kRoot, NodeTypeConst_ObjectReference);
    writer.SetString(reference, writer.FieldAt(reference, "ReferenceName"), u"part");
  }
  writer.SetDepthSort(1);
  ControlNullObject* root = Build(writer);
  ASSERT_NE(root, nullptr);
  EffectState& state = GetRootEffectState(*root);
  ASSERT_EQ(GetNodeCount(state), 4u);
  std::vector<std::int32_t> indices;
  for (std::uint32_t r = 0; r < 2; ++r) {
    auto& reference = ChildObject<ObjectReferenceObject>(*root, r);
    auto& quad = *reinterpret_cast<QuadEmitter*>(reference.ChildBlock + reference.ChildOffsets[0]);
    indices.push_back(quad.NodeIndex);
    // With depth sorting on, each entry must point at the list inside that very copy of the Quad,
    // not at its twin's.
    EXPECT_EQ(state.NodeDepthLists[quad.NodeIndex], &quad.DepthList);
    EXPECT_EQ(GetNodeTableKey(state, static_cast<std::uint32_t>(quad.NodeIndex)),
              quad.NodeRecord);
  }
  // Both copies are made from the same file, so a shared index would let one overwrite the other's
  // table entry and depth list.
  EXPECT_NE(indices[0], indices[1]);
}

TEST_F(EffectConstructionTest, ReferencesBackToAFileBeingBuiltAreNotFollowed) {
  // "self" references itself; "a" references "b", which references "a".
  Writer self;
  AddGenerating(self, Writer::kRoot, NodeTypeConst_EmitterQuad);
  const NodeId selfReference = self.AddNode(Writer::kRoot, NodeTypeConst_ObjectReference);
  self.SetString(selfReference, self.FieldAt(selfReference, "ReferenceName"), u"self");
  const void* selfFile = Register(u"self", self);

  auto referencing = [](const std::u16string& name) {
    Writer writer;
    AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterQuad);
    const NodeId control = AddGenerating(writer, Writer::kRoot, NodeTypeConst_ControlNull);
    // The reference sits below a ControlNull, so the check for files being built has to hold
    // across nested levels and not just for the root's direct children.
    const NodeId reference = writer.AddNode(control, NodeTypeConst_ObjectReference);
    writer.SetString(reference, writer.FieldAt(reference, "ReferenceName"), name);
    return writer;
  };
  // "b" does not exist yet at this point. Names are looked up when an instance is built, so files
  // that refer to each other can be registered in either order.
  const void* a = Register(u"a", referencing(u"b"));
  Register(u"b", referencing(u"a"));

  ControlNullObject* selfRoot = Build(selfFile);
  ASSERT_NE(selfRoot, nullptr);
  EXPECT_EQ(GetNodeCount(GetRootEffectState(*selfRoot)), 1u);
  // The reference keeps its object as the second child but stays empty, and the rest of the file
  // builds normally.
  EXPECT_EQ(ChildObject<ObjectReferenceObject>(*selfRoot, 1).ReferencedEffect, nullptr);

  // a's Quad, then b (reached through a's ControlNull) with its Quad; b's
  // reference back to a is not followed.
  ControlNullObject* aRoot = Build(a);
  ASSERT_NE(aRoot, nullptr);
  EXPECT_EQ(GetNodeCount(GetRootEffectState(*aRoot)), 2u);
}

// The written sample effect and fuzz seeds, built and run as a host would:
// the sample (emitters of every kind) builds; every seed that loads builds
// or gives null, and nothing is left allocated either way.
TEST_F(EffectConstructionTest, SampleEffectAndFuzzSeedsBuildAndTearDown) {
  // The file is taken by value because the instance is built straight from these bytes. They must
  // outlive it, so the lambda destroys the instance before it returns.
  auto run = [this](tools::WrittenEffectFile written) {
    std::vector<std::uint8_t>& block = written.bytes;
    if (res::LoadEffectBinary(block.data(), block.size()) != res::EffectFileFault::None) {
      return false;
    }
    ControlNullObject* root = CreateEffectInstance(factory_, block.data());
    if (root != nullptr) {
      UpdateInfo update;
      update.SetFrameDelta(1.0f);
      for (int i = 0; i < 3; ++i) UpdateEffectInstance(*root, update);
      void* device = nullptr;
      InitializeEffect(*root, &device);
    }
    // Noted before the destroy call, after which the pointer must not be used.
    const bool built = root != nullptr;
    DestroyEffectInstance(factory_, root);
    EXPECT_EQ(allocator_.LiveBlockCount(), 0u);
    return built;
  };
  EXPECT_TRUE(run(tools::WriteSampleEffect()));
  for (auto& [name, written] : tools::WriteFuzzSeeds()) {
    SCOPED_TRACE(name);
    // The result is ignored because a seed may be rejected or give no instance; the check inside
    // for leftover blocks is what counts.
    run(std::move(written));
  }
  tools::WrittenEffectFile sample = tools::WriteSampleEffect();
  ASSERT_EQ(res::LoadEffectBinary(sample.bytes.data(), sample.bytes.size()),
            res::EffectFileFault::None);
  test::InjectEachAllocationFailure(allocator_, [&](std::uint32_t index) {
    SCOPED_TRACE(index);
    ControlNullObject* root = CreateEffectInstance(factory_, sample.bytes.data());
    // Holds in both directions: a refused allocation must give null, and a run without one must
    // give an instance.
    EXPECT_EQ(root == nullptr, allocator_.RefusedCount() != 0);
    DestroyEffectInstance(factory_, root);
    EXPECT_EQ(allocator_.LiveBlockCount(), 0u);
  });
}

}  // namespace
}  // namespace lm3
