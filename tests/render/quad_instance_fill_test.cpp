// The Quad fill inside a built instance: its fill walk writes the live
// quads into the emitter's sub-buffer of the frame's vertex block, and the
// tracking it leaves orients Directional quads in the frames after.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "core/draw_info.h"
#include "core/effect_state.h"
#include "render/draw_table.h"
#include "sim/emitter_kinds.h"
#include "tests/sim/effect_instance_fixture.h"

namespace lm3 {
namespace {

using obj::emitter::QuadEmitter;
using test::AddGenerating;
using test::Burst;
using test::ChildObject;
using test::NodeId;
using test::Writer;

constexpr std::int32_t kQuadBytes = 6 * 24;

class QuadInstanceFillTest : public test::EffectInstanceTest {
 protected:
  // Unit quads starting at (0, 3, 0) and moving along +x under the root.
  ControlNullObject* BuildMovingQuads(std::uint32_t quadType, std::uint32_t count) {
    Writer writer;
    const NodeId quad = AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterQuad, Burst(count));
    writer.SetU32(quad, writer.FieldAt(quad, "QuadType"), quadType);
    writer.SetVec4(quad, writer.FieldAt(quad, "ScaleValue"), 1.0f, 1.0f, 1.0f, 1.0f);
    writer.SetVec4(quad, writer.FieldAt(quad, "TranslateValue"), 0.0f, 3.0f, 0.0f, 1.0f);
    writer.SetU32(quad, writer.FieldAt(quad, "TranslateType"), TranslateTypeConst_NewtonDynamics);
    writer.SetVec4(quad, writer.FieldAt(quad, "TranslateSpeed"), 1.0f, 0.0f, 0.0f, 1.0f);
    writer.SetVec4(quad, writer.FieldAt(quad, "Size"), 1.0f, 1.0f, 0.0f, 1.0f);
    return Build(writer);
  }

  Vector3 Position(const std::uint8_t* quad, std::int32_t vertex) const {
    float xyz[3];
    std::memcpy(xyz, quad + vertex * 24, sizeof(xyz));
    return Vector3(xyz[0], xyz[1], xyz[2]);
  }

  DrawInfo info_;
};

// Vertex 0 of a billboard is its upper left corner and vertex 2 its lower
// right, so the two meet at the quad's world position.
TEST_F(QuadInstanceFillTest, TheFillWalkWritesEveryLiveQuadIntoItsSubBuffer) {
  ControlNullObject* root = BuildMovingQuads(QuadTypeConst_Billboard, 3);
  ASSERT_NE(root, nullptr);
  UpdateAndFill(*root, info_);
  auto& emitter = ChildObject<QuadEmitter>(*root, 0);
  ASSERT_EQ(emitter.LiveTotal, 3);
  const DrawEntry& entry =
      *GetDrawEntry(GetDrawTables(GetRootEffectState(*root)), 0, emitter.NodeIndex);
  ASSERT_NE(entry.Base, nullptr);
  EXPECT_EQ(entry.Write, entry.Base + 3 * kQuadBytes);
  for (std::int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto& quad = emitter.Primitives[emitter.LiveIndices[i]];
    const std::uint8_t* vertices = entry.Base + i * kQuadBytes;
    const Vector3 upperLeft = Position(vertices, 0);
    const Vector3 lowerRight = Position(vertices, 2);
    EXPECT_FLOAT_EQ(0.5f * (upperLeft.x + lowerRight.x), quad.TranslateValue.x);
    EXPECT_FLOAT_EQ(0.5f * (upperLeft.y + lowerRight.y), quad.TranslateValue.y);
    EXPECT_FLOAT_EQ(lowerRight.x - upperLeft.x, 2.0f);
  }
  EXPECT_TRUE(vertices_.IsUnusedSpaceUntouched());
}

// The first fill after a quad is made collapses it onto its position and
// records its movement; the next one turns its y axis along the movement.
TEST_F(QuadInstanceFillTest, DirectionalQuadsPointAlongTheirMovementFromTheirSecondFill) {
  ControlNullObject* root = BuildMovingQuads(QuadTypeConst_Directional, 1);
  ASSERT_NE(root, nullptr);
  auto& emitter = ChildObject<QuadEmitter>(*root, 0);
  const EffectState& state = GetRootEffectState(*root);

  UpdateAndFill(*root, info_);
  const std::uint8_t* first = GetDrawTables(GetRootEffectState(*root)).tables[0].Entries[0].Base;
  ASSERT_NE(first, nullptr);
  const Vector3 collapsed = Position(first, 0);
  for (std::int32_t v = 1; v < 6; ++v) {
    EXPECT_EQ(std::memcmp(first, first + v * 24, 12), 0) << "vertex " << v;
  }
  const auto& quad = emitter.Primitives[emitter.LiveIndices[0]];
  EXPECT_EQ(quad.LastWorldPosition.x, collapsed.x);

  UpdateAndFill(*root, info_);
  const std::uint8_t* second = GetDrawTables(GetRootEffectState(*root)).tables[0].Entries[0].Base;
  ASSERT_NE(second, nullptr);
  // Moving along +x: the quad's y axis, from its lower edge to its upper
  // edge, runs along +x.
  const Vector3 upperLeft = Position(second, 0);
  const Vector3 lowerLeft = Position(second, 1);
  EXPECT_NEAR(upperLeft.x - lowerLeft.x, 2.0f, 1e-5f);
  EXPECT_NEAR(upperLeft.y - lowerLeft.y, 0.0f, 1e-5f);
  EXPECT_EQ(GetNodeCounter(state, NodeCounter::Primitives, 0), 1u);
}

}  // namespace
}  // namespace lm3
