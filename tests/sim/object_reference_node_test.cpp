// ObjectReference nodes in whole instances: which referenced nodes run, and
// what a disabled reference hides.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/draw_info.h"
#include "core/effect_state.h"
#include "core/node_header.h"
#include "render/draw_table.h"
#include "sim/effect_tree.h"
#include "sim/emitter_kinds.h"
#include "sim/node_children.h"
#include "tests/sim/effect_instance_fixture.h"
#include "tools/sample_effects.h"

namespace lm3 {
namespace {

using obj::emitter::QuadEmitter;
using test::AddGenerating;
using test::AddReference;
using test::Burst;
using test::ChildObject;
using test::NodeId;
using test::OneFrame;
using test::Writer;

template <typename Object>
Object& ReferencedObject(ObjectReferenceObject& reference, std::uint32_t i) {
  return *reinterpret_cast<Object*>(reference.ChildBlock + reference.ChildOffsets[i]);
}

// One primitive per frame for `frames` frames, each living `life`.
test::GenerationFields PerFrame(std::uint32_t frames, std::uint32_t life) {
  test::GenerationFields f;
  f.generateType = GenerateTypeConst_Constant;
  f.generateCount = frames;
  f.constantFrames = frames;
  f.burstCount = 1;
  f.life = life;
  return f;
}

// What a test reads of an emitter of any kind.
struct EmitterView {
  std::int32_t NodeIndex;
  std::int32_t LiveTotal;
  const void* Record;
};
template <typename Emitter>
EmitterView ViewOf(const void* object) {
  const auto& e = *static_cast<const Emitter*>(object);
  return {e.NodeIndex, e.LiveTotal, e.NodeRecord};
}
EmitterView ViewEmitter(NodeTypeConst kind, const void* object) {
  using namespace obj::emitter;
  switch (kind) {
    case NodeTypeConst_EmitterQuad: return ViewOf<QuadEmitter>(object);
    case NodeTypeConst_EmitterParticle: return ViewOf<ParticleEmitter>(object);
    case NodeTypeConst_EmitterSimpleParticle: return ViewOf<SimpleParticleEmitter>(object);
    case NodeTypeConst_EmitterMassParticle: return ViewOf<MassParticleEmitter>(object);
    case NodeTypeConst_EmitterModel: return ViewOf<ModelEmitter>(object);
    default: return ViewOf<StripeEmitter>(object);
  }
}

// Every emitter of the instance, in tree order, with its node's two
// counters.
struct EmitterCounts {
  std::uint32_t primitives;
  std::uint32_t generators;
};

std::vector<EmitterCounts> CountsInTreeOrder(ControlNullObject& root) {
  std::vector<EmitterCounts> counts;
  const EffectState& state = GetRootEffectState(root);
  ForEachEmitter(root, [&](const NodeChild& child) {
    const auto node = static_cast<std::uint32_t>(ViewEmitter(child.Kind, child.Object).NodeIndex);
    counts.push_back({GetNodeCounter(state, NodeCounter::Primitives, node),
                      GetNodeCounter(state, NodeCounter::ActiveGenerators, node)});
  });
  return counts;
}

class ObjectReferenceNodeTest : public test::EffectInstanceTest {
 protected:
  static void Run(ControlNullObject& root, int updates) {
    for (int i = 0; i < updates; ++i) UpdateEffectInstance(root, OneFrame());
  }
};

// A reference whose file is not registered has no children and no
// generators, takes no node, and never keeps the effect from finishing.
TEST_F(ObjectReferenceNodeTest, AMissingReferenceIsSkippedByEveryWalk) {
  Writer writer;
  AddReference(writer, Writer::kRoot, u"nowhere", true);
  AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterQuad, Burst(1, 4));
  ControlNullObject* root = Build(writer);
  ASSERT_NE(root, nullptr);
  const auto& reference = ChildObject<ObjectReferenceObject>(*root, 0);
  EXPECT_EQ(reference.ReferencedEffect, nullptr);
  EXPECT_EQ(reference.ChildBlock, nullptr);
  EXPECT_EQ(GetNodeCount(GetRootEffectState(*root)), 1u);
  EXPECT_TRUE(TestNodeFlags(reference));
  Run(*root, 1);
  EXPECT_FALSE(IsEffectFinished(*root));
  Run(*root, 5);
  EXPECT_TRUE(IsEffectFinished(*root));
  DrawInfo info;
  FillEffectVertices(*root, info);
  RenderEffectInstance(*root, info);
}

// The referenced root's field child and its own reference take part in no
// walk: only its Quad is laid out, run and asked whether it finished. Were
// the nested reference followed, its long-lived Quad would keep the effect
// running.
TEST_F(ObjectReferenceNodeTest, TheReferencedRootsFieldAndReferenceChildrenAreIgnored) {
  Writer other;
  AddGenerating(other, Writer::kRoot, NodeTypeConst_EmitterQuad, Burst(1, 100));
  Register(u"other", other);
  Writer part;
  AddGenerating(part, Writer::kRoot, NodeTypeConst_EmitterQuad, Burst(2, 4));
  part.AddNode(Writer::kRoot, NodeTypeConst_FieldWind);
  AddReference(part, Writer::kRoot, u"other", true);
  Register(u"part", part);

  Writer writer;
  AddReference(writer, Writer::kRoot, u"part", true);
  ControlNullObject* root = Build(writer);
  ASSERT_NE(root, nullptr);
  auto& reference = ChildObject<ObjectReferenceObject>(*root, 0);
  EXPECT_EQ(GetNodeCount(GetRootEffectState(*root)), 1u);
  auto& quad = ReferencedObject<QuadEmitter>(reference, 0);
  EXPECT_EQ(quad.ActiveGeneratorCount, 1);
  Run(*root, 1);
  EXPECT_EQ(quad.LiveTotal, 2);
  EXPECT_FALSE(TestNodeFlags(reference));
  Run(*root, 5);
  EXPECT_EQ(quad.Finished, 1);
  EXPECT_TRUE(TestNodeFlags(reference));
  EXPECT_TRUE(IsEffectFinished(*root));
}

// "part" holds a ControlNull with a Quad and a reference to "inner" (one
// Quad). The nested reference runs through the ControlNull's own walks; a
// disabled reference hides everything below it, nested references and
// ControlNull live lists included, and a disabled nested reference hides
// only its own.
TEST_F(ObjectReferenceNodeTest, ADisabledReferenceHidesItsSubtreeWithTheReferencesInIt) {
  struct Case {
    bool outerEnabled;
    bool innerEnabled;
    bool partQuadShown;
    bool innerQuadShown;
  };
  const Case cases[] = {
      {true, true, true, true},
      {true, false, true, false},
      {false, true, false, false},
      {false, false, false, false},
  };
  for (const Case& c : cases) {
    // Each case registers its own files: the registry keeps the first file
    // registered under a name.
    const std::u16string suffix = std::u16string(1, c.outerEnabled ? u'1' : u'0') +
                                  std::u16string(1, c.innerEnabled ? u'1' : u'0');
    SCOPED_TRACE(std::string(suffix.begin(), suffix.end()));
    Writer inner;
    AddGenerating(inner, Writer::kRoot, NodeTypeConst_EmitterQuad, Burst(3, 10));
    Register(u"inner" + suffix, inner);
    Writer part;
    const NodeId control =
        AddGenerating(part, Writer::kRoot, NodeTypeConst_ControlNull, Burst(1, 10));
    AddGenerating(part, control, NodeTypeConst_EmitterQuad, Burst(2, 10));
    AddReference(part, control, u"inner" + suffix, c.innerEnabled);
    Register(u"part" + suffix, part);
    Writer writer;
    AddReference(writer, Writer::kRoot, u"part" + suffix, c.outerEnabled);
    ControlNullObject* root = Build(writer);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(GetNodeCount(GetRootEffectState(*root)), 2u);
    auto& reference = ChildObject<ObjectReferenceObject>(*root, 0);
    auto& node = ReferencedObject<ControlNullObject>(reference, 0);
    auto& nested = ChildObject<ObjectReferenceObject>(node, 1);
    auto& innerQuad = ReferencedObject<QuadEmitter>(nested, 0);

    Run(*root, 2);
    // Hidden or not, everything simulates.
    EXPECT_EQ(node.LiveCount, 1);
    EXPECT_EQ(ChildObject<QuadEmitter>(node, 0).LiveTotal, 2);
    EXPECT_EQ(innerQuad.LiveTotal, 3);
    const std::vector<EmitterCounts> counts = CountsInTreeOrder(*root);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0].primitives, c.partQuadShown ? 2u : 0u);
    EXPECT_EQ(counts[0].generators, c.partQuadShown ? 1u : 0u);
    EXPECT_EQ(counts[1].primitives, c.innerQuadShown ? 3u : 0u);
    EXPECT_EQ(counts[1].generators, c.innerQuadShown ? 1u : 0u);
    EXPECT_EQ(node.LiveListLength, c.outerEnabled ? 1 : 0);
  }
}

// Hiding only clears what the fill and draw read: a disabled reference's
// emitters generate, age and finish frame by frame as an enabled one's do,
// so the effect finishes in the same update either way.
TEST_F(ObjectReferenceNodeTest, ADisabledReferenceFinishesExactlyAsAnEnabledOne) {
  Writer part;
  AddGenerating(part, Writer::kRoot, NodeTypeConst_EmitterQuad, PerFrame(3, 5));
  const NodeId control = AddGenerating(part, Writer::kRoot, NodeTypeConst_ControlNull, Burst(1, 6));
  AddGenerating(part, control, NodeTypeConst_EmitterQuad, PerFrame(2, 3));
  Register(u"part", part);
  auto build = [this](bool enabled) {
    Writer writer;
    AddReference(writer, Writer::kRoot, u"part", enabled);
    return Build(writer);
  };
  ControlNullObject* shown = build(true);
  ControlNullObject* hidden = build(false);
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(hidden, nullptr);
  auto liveTotals = [](ControlNullObject& root) {
    std::vector<std::int32_t> totals;
    ForEachEmitter(root, [&](const NodeChild& child) {
      totals.push_back(ViewEmitter(child.Kind, child.Object).LiveTotal);
    });
    return totals;
  };
  int finishedAt = 0;
  for (int update = 1; update <= 20; ++update) {
    SCOPED_TRACE(update);
    UpdateEffectInstance(*shown, OneFrame());
    UpdateEffectInstance(*hidden, OneFrame());
    EXPECT_EQ(liveTotals(*hidden), liveTotals(*shown));
    const bool finished = IsEffectFinished(*shown);
    EXPECT_EQ(IsEffectFinished(*hidden), finished);
    if (finished && finishedAt == 0) finishedAt = update;
  }
  EXPECT_GT(finishedAt, 1);
  EXPECT_LT(finishedAt, 20);
}

// A file that references itself, directly and below a ControlNull, builds
// once: the references back to it are missing, and the instance updates,
// fills, draws and restarts without recursing.
TEST_F(ObjectReferenceNodeTest, AFileThatReferencesItselfPlaysWithoutRecursion) {
  Writer self;
  AddGenerating(self, Writer::kRoot, NodeTypeConst_EmitterQuad, PerFrame(5, 4));
  AddReference(self, Writer::kRoot, u"self", true);
  const NodeId control = AddGenerating(self, Writer::kRoot, NodeTypeConst_ControlNull, Burst(1, 8));
  AddReference(self, control, u"self", false);
  AddGenerating(self, control, NodeTypeConst_EmitterQuad);
  self.AddSolutionName(u"self");
  ControlNullObject* root = Build(Register(u"self", self));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(GetNodeCount(GetRootEffectState(*root)), 2u);
  EXPECT_EQ(ChildObject<ObjectReferenceObject>(*root, 1).ChildBlock, nullptr);
  DrawInfo info;
  for (int update = 0; update < 12; ++update) {
    UpdateEffectInstance(*root, OneFrame());
    FillEffectVertices(*root, info);
    RenderEffectInstance(*root, info);
  }
  EXPECT_TRUE(IsEffectFinished(*root));
  void* device = nullptr;
  InitializeEffect(*root, &device);
  UpdateEffectInstance(*root, OneFrame());
  EXPECT_FALSE(IsEffectFinished(*root));
}

// The same file referenced twice, one reference disabled, in a depth-sorted
// effect: every emitter kind of each copy has its own node, counters, depth
// list and draw entry; both copies simulate alike, and only the disabled
// copy's counters are cleared, kind by kind, so that it is given no vertex
// memory.
TEST_F(ObjectReferenceNodeTest, TwoReferencesToOneFileKeepTheirOwnEntriesAndCounters) {
  const NodeTypeConst kinds[] = {
      NodeTypeConst_EmitterQuad,         NodeTypeConst_EmitterParticle,
      NodeTypeConst_EmitterSimpleParticle, NodeTypeConst_EmitterMassParticle,
      NodeTypeConst_EmitterModel,        NodeTypeConst_EmitterStripe};
  Writer part;
  for (const NodeTypeConst kind : kinds) {
    const NodeId node = AddGenerating(part, Writer::kRoot, kind, Burst(2, 10));
    if (kind == NodeTypeConst_EmitterMassParticle) {
      part.SetU32(node, part.FieldAt(node, "Life"), 10);
    }
  }
  Register(u"part", part);
  Writer writer;
  writer.SetDepthSort(1);
  AddReference(writer, Writer::kRoot, u"part", true);
  AddReference(writer, Writer::kRoot, u"part", false);
  ControlNullObject* root = Build(writer);
  ASSERT_NE(root, nullptr);
  EffectState& state = GetRootEffectState(*root);
  ASSERT_EQ(GetNodeCount(state), 12u);
  Run(*root, 2);

  std::vector<std::int32_t> liveTotals[2];
  std::vector<std::int32_t> nodes;
  for (std::uint32_t r = 0; r < 2; ++r) {
    auto& reference = ChildObject<ObjectReferenceObject>(*root, r);
    for (std::uint32_t i = 0; i < 6; ++i) {
      SCOPED_TRACE(std::to_string(r) + " " + std::to_string(i));
      const EmitterView e =
          ViewEmitter(kinds[i], reference.ChildBlock + reference.ChildOffsets[i]);
      nodes.push_back(e.NodeIndex);
      const auto node = static_cast<std::uint32_t>(e.NodeIndex);
      EXPECT_EQ(GetNodeTableKey(state, node), e.Record);
      EXPECT_NE(state.NodeDepthLists[node], nullptr);
      liveTotals[r].push_back(e.LiveTotal);
      EXPECT_GT(e.LiveTotal, 0);
      const std::uint32_t shown = r == 0 ? 1u : 0u;
      EXPECT_EQ(GetNodeCounter(state, NodeCounter::Primitives, node),
                shown * static_cast<std::uint32_t>(e.LiveTotal));
      EXPECT_EQ(GetNodeCounter(state, NodeCounter::ActiveGenerators, node), shown);
    }
  }
  EXPECT_EQ(liveTotals[1], liveTotals[0]);

  // The fill reserves vertex memory for the enabled copy only: the disabled
  // copy's fills find no memory to write to.
  DrawInfo info;
  FillEffectVertices(*root, info);
  std::int32_t reserved = 0;
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    SCOPED_TRACE(n);
    const DrawEntry& entry =
        *GetDrawEntry(GetDrawTables(state), GetActiveBufferIndex(state), nodes[n]);
    if (n < 6) {
      EXPECT_NE(entry.Base, nullptr);
      EXPECT_GT(entry.ByteSize, 0);
      if (entry.Kind != EmitterTypeConst_Model) reserved += entry.ByteSize;
    } else {
      EXPECT_EQ(entry.ByteSize, 0);
      EXPECT_EQ(AllocateVertexRegion(state, nodes[n], 1), nullptr);
    }
  }
  EXPECT_EQ(vertices_.Used(), reserved);

  std::sort(nodes.begin(), nodes.end());
  EXPECT_EQ(std::adjacent_find(nodes.begin(), nodes.end()), nodes.end());
}

// The bundled sample, with the halo registered under the name it
// references: its sparks and the halo's turning ring play side by side.
TEST_F(ObjectReferenceNodeTest, TheSamplePlaysTheHaloItReferences) {
  Register(tools::kSampleHaloName, tools::WriteSampleHaloEffect());
  ControlNullObject* root = Build(Load(tools::WriteSampleEffect()));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(GetNodeCount(GetRootEffectState(*root)), 2u);
  auto& halo = ChildObject<ObjectReferenceObject>(*root, 1);
  ASSERT_NE(halo.ChildBlock, nullptr);
  auto& ring = ReferencedObject<ControlNullObject>(halo, 0);
  Run(*root, 10);
  EXPECT_EQ(ring.LiveListLength, 1);
  EXPECT_GT(ChildObject<obj::emitter::ParticleEmitter>(*root, 0).LiveTotal, 0);
  const std::vector<EmitterCounts> counts = CountsInTreeOrder(*root);
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_GT(counts[0].primitives, 0u);
  EXPECT_GT(counts[1].primitives, 0u);
  EXPECT_FALSE(IsEffectFinished(*root));
}

}  // namespace
}  // namespace lm3
