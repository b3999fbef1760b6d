// The Stripe fill inside a built instance: the fill walk writes the
// emitter's whole sub-buffer as one strip, each generator's run framed by
// copies of its end vertices.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "core/draw_info.h"
#include "core/effect_state.h"
#include "core/node_header.h"
#include "render/draw_table.h"
#include "render/vertex_layout.h"
#include "render/world_positions.h"
#include "sim/emitter_kinds.h"
#include "tests/sim/effect_instance_fixture.h"

namespace lm3 {
namespace {

using obj::emitter::StripeEmitter;
using test::AddGenerating;
using test::ChildObject;
using test::GenerationFields;
using test::NodeId;
using test::Writer;

constexpr std::int32_t kStride = kBasicVertexStride;

// n items, one per frame, living long.
GenerationFields OnePerFrame(std::uint32_t n) {
  GenerationFields f;
  f.generateCount = n;
  f.constantFrames = n;
  f.burstCount = 1;
  f.life = 100;
  return f;
}

class StripeInstanceFillTest : public test::EffectInstanceTest {
 protected:
  // Two parents born a frame apart, each trailing a ribbon that gains a
  // point per frame: in any frame the second ribbon is one point short of
  // the first.
  ControlNullObject* BuildTwoRibbons() {
    Writer writer;
    const NodeId parents =
        AddGenerating(writer, Writer::kRoot, NodeTypeConst_ControlNull, OnePerFrame(2));
    const NodeId stripe =
        AddGenerating(writer, parents, NodeTypeConst_EmitterStripe, OnePerFrame(10));
    writer.SetU8(stripe, res::kEnabledAt, 1);
    writer.SetVec4(stripe, writer.FieldAt(stripe, "ScaleValue"), 1.0f, 1.0f, 1.0f, 1.0f);
    writer.SetU32(stripe, writer.FieldAt(stripe, "TranslateType"),
                  TranslateTypeConst_NewtonDynamics);
    writer.SetVec4(stripe, writer.FieldAt(stripe, "TranslateSpeed"), 0.0f, 1.0f, 0.0f, 1.0f);
    return Build(writer);
  }

  const std::uint8_t* Vertex(const DrawEntry& entry, std::int32_t n) const {
    return entry.Base + n * kStride;
  }
  bool SameVertex(const DrawEntry& entry, std::int32_t a, std::int32_t b) const {
    return std::memcmp(Vertex(entry, a), Vertex(entry, b), kStride) == 0;
  }
  Vector3 Position(const DrawEntry& entry, std::int32_t n) const {
    float xyz[3];
    std::memcpy(xyz, Vertex(entry, n), sizeof(xyz));
    return Vector3(xyz[0], xyz[1], xyz[2]);
  }

  DrawInfo info_;
};

// Runs of 3 and 2 points: 8 + 6 vertices, the second run's right after the
// first's. Each run starts and ends with a repeated vertex, and between
// the repeats lie the points' minus and plus sides in list order.
TEST_F(StripeInstanceFillTest, RunsOfThreeAndTwoPointsTakeEightAndSixVertices) {
  ControlNullObject* root = BuildTwoRibbons();
  ASSERT_NE(root, nullptr);
  auto& parents = ChildObject<ControlNullObject>(*root, 0);
  auto& stripe = ChildObject<StripeEmitter>(parents, 0);
  for (std::int32_t frame = 0; frame < 10 && stripe.LiveTotal < 5; ++frame) {
    UpdateAndFill(*root, info_);
  }
  ASSERT_EQ(stripe.LiveTotal, 5);
  ASSERT_EQ(stripe.ActiveGeneratorCount, 2);
  ASSERT_EQ(stripe.Generators[0].LiveCount, 3);
  ASSERT_EQ(stripe.Generators[1].LiveCount, 2);

  const DrawEntry& entry =
      *GetDrawEntry(GetDrawTables(GetRootEffectState(*root)), 0, stripe.NodeIndex);
  ASSERT_NE(entry.Base, nullptr);
  ASSERT_EQ(entry.ByteSize, (8 + 6) * kStride);
  EXPECT_EQ(entry.Write, entry.Base + entry.ByteSize);
  EXPECT_TRUE(SameVertex(entry, 0, 1));
  EXPECT_TRUE(SameVertex(entry, 6, 7));
  EXPECT_TRUE(SameVertex(entry, 8, 9));
  EXPECT_TRUE(SameVertex(entry, 12, 13));
  EXPECT_FALSE(SameVertex(entry, 7, 8));

  // The points' sides lie across the camera's right axis (+x) at unit half
  // width.
  const std::int32_t firstSides[5] = {1, 3, 5, 9, 11};
  for (std::int32_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const auto& point = stripe.Primitives[stripe.LiveIndices[i]];
    Vector3 world;
    ComputeStripeWorldPosition(world, point, *point.ParentMatrix);
    const Vector3 minusSide = Position(entry, firstSides[i]);
    const Vector3 plusSide = Position(entry, firstSides[i] + 1);
    EXPECT_FLOAT_EQ(minusSide.x, world.x - 1.0f);
    EXPECT_FLOAT_EQ(plusSide.x, world.x + 1.0f);
    EXPECT_FLOAT_EQ(minusSide.y, world.y);
  }
  EXPECT_TRUE(vertices_.IsUnusedSpaceUntouched());
}

}  // namespace
}  // namespace lm3
