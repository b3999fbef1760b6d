// Quad, Particle and Stripe emitters whose TextureDrawType has no programs,
// inside a built instance: the fill walk leaves them alone entirely, while
// an emitter of the same kind with a known type beside them fills as usual.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/draw_info.h"
#include "core/effect_state.h"
#include "core/runtime_globals.h"
#include "render/draw_table.h"
#include "sim/emitter_kinds.h"
#include "tests/sim/effect_instance_fixture.h"
#include "tests/support/vector_expectations.h"

namespace lm3 {
namespace {

using obj::emitter::ParticleEmitter;
using obj::emitter::QuadEmitter;
using obj::emitter::StripeEmitter;
using test::AddGenerating;
using test::Burst;
using test::ChildObject;
using test::NodeId;
using test::Writer;

constexpr std::uint8_t kMarker = 0x5A;

// Vertex memory that hands every block out holding a marker byte, so that
// what no fill wrote can be seen.
class MarkedVertexManager : public test::MemoryVertexManager {
 public:
  using MemoryVertexManager::MemoryVertexManager;
  void* Allocate(DrawTableRequest& request) override {
    void* block = MemoryVertexManager::Allocate(request);
    if (block != nullptr) {
      std::memset(block, kMarker, static_cast<std::size_t>(request.Bytes));
    }
    return block;
  }
};

class UnknownDrawTypeFillTest : public test::EffectInstanceTest {
 protected:
  UnknownDrawTypeFillTest() { GetVertexManagerSlot().Manager = &marked_; }
  // The instances are destroyed by the base fixture, after this manager.
  ~UnknownDrawTypeFillTest() override { GetVertexManagerSlot().Manager = &vertices_; }

  // Two emitters of the kind under a depth-sorted root, three primitives
  // each away from the origin and a FieldCollision child each, so that both
  // would be depth-sorted and tracked: the first with drawType, the second
  // Basic.
  ControlNullObject* BuildPair(std::uint32_t kind, std::uint32_t drawType) {
    Writer writer;
    writer.SetDepthSort(1);
    for (const std::uint32_t type : {drawType, std::uint32_t{TextureDrawTypeConst_Basic}}) {
      const NodeId node = AddGenerating(writer, Writer::kRoot, kind, Burst(3));
      writer.SetU32(node, writer.FieldAt(node, "TextureDrawType"), type);
      writer.SetVec4(node, writer.FieldAt(node, "TranslateValue"), 1.0f, 2.0f, 3.0f, 1.0f);
      writer.AddNode(node, NodeTypeConst_FieldCollision);
    }
    return Build(writer);
  }

  const DrawEntry& EntryOf(ControlNullObject& root, std::int32_t node) {
    return *GetDrawEntry(GetDrawTables(GetRootEffectState(root)), 0, node);
  }

  template <typename Emitter>
  void ExpectOnlyTheKnownTypeFilled(ControlNullObject& root, std::uint32_t depthEntries);

  MarkedVertexManager marked_{kVertexBufferBytes, 2};
  DrawInfo info_;
};

template <typename Emitter>
void UnknownDrawTypeFillTest::ExpectOnlyTheKnownTypeFilled(ControlNullObject& root,
                                                           std::uint32_t depthEntries) {
  auto& unknown = ChildObject<Emitter>(root, 0);
  auto& known = ChildObject<Emitter>(root, 1);
  ASSERT_EQ(unknown.LiveTotal, 3);
  ASSERT_EQ(known.LiveTotal, 3);

  // The unknown type's sub-buffer is reserved from its counts, but the fill
  // takes none of it and writes none of it.
  const DrawEntry& skipped = EntryOf(root, unknown.NodeIndex);
  ASSERT_NE(skipped.Base, nullptr);
  EXPECT_EQ(skipped.Write, skipped.Base);
  const std::vector<std::uint8_t> marked(static_cast<std::size_t>(skipped.ByteSize), kMarker);
  EXPECT_EQ(std::memcmp(skipped.Base, marked.data(), marked.size()), 0);
  EXPECT_EQ(unknown.DepthList.Count, 0u);
  for (std::int32_t i = 0; i < unknown.LiveTotal; ++i) {
    SCOPED_TRACE(i);
    // (0, 0, 0, 1): not known yet, for the collision too.
    test::ExpectVector(unknown.Primitives[unknown.LiveIndices[i]].LastWorldPosition, 0, 0, 0, 1);
  }

  const DrawEntry& filled = EntryOf(root, known.NodeIndex);
  EXPECT_EQ(filled.Write, filled.Base + filled.ByteSize);
  EXPECT_EQ(known.DepthList.Count, depthEntries);
  for (std::int32_t i = 0; i < known.LiveTotal; ++i) {
    SCOPED_TRACE(i);
    test::ExpectVector(known.Primitives[known.LiveIndices[i]].LastWorldPosition, 1, 2, 3, 1);
  }
  EXPECT_TRUE(marked_.IsUnusedSpaceUntouched());
}

TEST_F(UnknownDrawTypeFillTest, AnUnknownDrawTypeIsNotFilledSortedOrTracked) {
  struct Case {
    std::string name;
    std::uint32_t kind;
    // Entries the known emitter registers: a Stripe is drawn whole.
    std::uint32_t depthEntries;
    void (UnknownDrawTypeFillTest::*expect)(ControlNullObject&, std::uint32_t);
  };
  const std::vector<Case> cases = {
      {"Quad", NodeTypeConst_EmitterQuad, 3,
       &UnknownDrawTypeFillTest::ExpectOnlyTheKnownTypeFilled<QuadEmitter>},
      {"Particle", NodeTypeConst_EmitterParticle, 3,
       &UnknownDrawTypeFillTest::ExpectOnlyTheKnownTypeFilled<ParticleEmitter>},
      {"Stripe", NodeTypeConst_EmitterStripe, 0,
       &UnknownDrawTypeFillTest::ExpectOnlyTheKnownTypeFilled<StripeEmitter>},
  };
  for (const Case& c : cases) {
    for (const std::uint32_t drawType : {6u, 0xFFFFFFFFu}) {
      SCOPED_TRACE(c.name + " draw type " + std::to_string(drawType));
      ControlNullObject* root = BuildPair(c.kind, drawType);
      ASSERT_NE(root, nullptr);
      UpdateEffectInstance(*root, test::OneFrame());
      marked_.Reset();
      FillEffectVertices(*root, info_);
      (this->*c.expect)(*root, c.depthEntries);
      Destroy(root);
    }
  }
}

}  // namespace
}  // namespace lm3
