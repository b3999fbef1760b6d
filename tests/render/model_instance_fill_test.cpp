// The Model fill inside a built instance: its fill walk writes one record
// per live copy into the emitter's instance block, none of it into the
// frame's vertex block; a depth-sorted effect registers each copy where its
// record lies; and the tracking it leaves orients Directional copies in the
// frames after.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "core/draw_info.h"
#include "core/effect_state.h"
#include "core/node_header.h"
#include "render/draw_table.h"
#include "render/model_instance_record.h"
#include "render/world_positions.h"
#include "sim/emitter_kinds.h"
#include "tests/sim/effect_instance_fixture.h"

namespace lm3 {
namespace {

using obj::emitter::ModelEmitter;
using test::AddGenerating;
using test::Burst;
using test::ChildObject;
using test::NodeId;
using test::Writer;

class ModelInstanceFillTest : public test::EffectInstanceTest {
 protected:
  // `count` copies under the root, each starting at its own depth, all
  // moving along +x.
  ControlNullObject* BuildMovingModels(std::uint32_t modelType, std::uint32_t count,
                                       std::uint8_t depthSort = 0) {
    Writer writer;
    writer.SetDepthSort(depthSort);
    const NodeId model =
        AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterModel, Burst(count));
    writer.SetU8(model, res::kEnabledAt, 1);
    writer.SetU32(model, writer.FieldAt(model, "ModelType"), modelType);
    writer.SetVec4(model, writer.FieldAt(model, "ScaleValue"), 1.0f, 1.0f, 1.0f, 1.0f);
    writer.SetVec4(model, writer.FieldAt(model, "TranslateValue"), 0.0f, 3.0f, -5.0f, 1.0f);
    writer.SetVec4(model, writer.FieldAt(model, "TranslateValueRange"), 0.0f, 0.0f, 4.0f, 0.0f);
    writer.SetU32(model, writer.FieldAt(model, "TranslateType"),
                  TranslateTypeConst_NewtonDynamics);
    writer.SetVec4(model, writer.FieldAt(model, "TranslateSpeed"), 1.0f, 0.0f, 0.0f, 1.0f);
    return Build(writer);
  }

  const DrawEntry& Entry(ControlNullObject& root, const ModelEmitter& emitter) {
    return *GetDrawEntry(GetDrawTables(GetRootEffectState(root)), 0, emitter.NodeIndex);
  }

  static ModelInstanceRecord RecordAt(const std::uint8_t* at) {
    ModelInstanceRecord record;
    std::memcpy(&record, at, sizeof(record));
    return record;
  }

  static Vector3 WorldOf(const prim::model::Primitive& copy) {
    Vector3 world;
    ComputeModelWorldPosition(world, copy, *copy.ParentMatrix);
    return world;
  }

  DrawInfo info_;
};

TEST_F(ModelInstanceFillTest, TheFillWalkWritesARecordPerLiveCopyIntoItsInstanceBlock) {
  ControlNullObject* root = BuildMovingModels(ModelTypeConst_Standard, 3);
  ASSERT_NE(root, nullptr);
  UpdateAndFill(*root, info_);
  auto& emitter = ChildObject<ModelEmitter>(*root, 0);
  ASSERT_EQ(emitter.LiveTotal, 3);
  const DrawEntry& entry = Entry(*root, emitter);
  ASSERT_NE(entry.Base, nullptr);
  EXPECT_EQ(entry.Base, entry.InstanceBlock);
  EXPECT_EQ(entry.Write, entry.Base + 3 * kModelInstanceBytes);
  for (std::int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const ModelInstanceRecord record = RecordAt(entry.Base + i * kModelInstanceBytes);
    const Vector3 world = WorldOf(emitter.Primitives[emitter.LiveIndices[i]]);
    EXPECT_EQ(record.World(3, 0), world.x);
    EXPECT_EQ(record.World(3, 1), world.y);
    EXPECT_EQ(record.World(3, 2), world.z);
    EXPECT_EQ(record.World(0, 0), 1.0f);
  }
  // The records cost the vertex buffer nothing.
  EXPECT_EQ(vertices_.Used(), 0);
  EXPECT_TRUE(vertices_.IsUnusedSpaceUntouched());
}

// Back to front: each copy's depth-sort entry names the record it was
// written to, in the emitter's instance block.
TEST_F(ModelInstanceFillTest, DepthSortedCopiesAreWrittenWhereTheirEntriesPoint) {
  ControlNullObject* root = BuildMovingModels(ModelTypeConst_Standard, 3, 1);
  ASSERT_NE(root, nullptr);
  UpdateAndFill(*root, info_);
  auto& emitter = ChildObject<ModelEmitter>(*root, 0);
  ASSERT_EQ(emitter.LiveTotal, 3);
  const DrawEntry& entry = Entry(*root, emitter);
  const EmitterDepthList& list = emitter.DepthList;
  ASSERT_EQ(list.Count, 3u);
  float previousZ = -1e30f;
  for (std::uint32_t i = 0; i < list.Count; ++i) {
    SCOPED_TRACE(i);
    const auto* at = static_cast<const std::uint8_t*>(list.Entries[i].Vertex);
    EXPECT_EQ(at, entry.Base + i * kModelInstanceBytes);
    const ModelInstanceRecord record = RecordAt(at);
    EXPECT_GE(record.World(3, 2), previousZ);
    previousZ = record.World(3, 2);
  }
  EXPECT_LT(RecordAt(entry.Base).World(3, 2), previousZ);
}

// By its second fill a Directional copy has been tracked once and turns
// its +y onto its travel along +x.
TEST_F(ModelInstanceFillTest, DirectionalCopiesPointAlongTheirMovementFromTheirSecondFill) {
  ControlNullObject* root = BuildMovingModels(ModelTypeConst_Directional, 1);
  ASSERT_NE(root, nullptr);
  UpdateAndFill(*root, info_);
  UpdateAndFill(*root, info_);
  auto& emitter = ChildObject<ModelEmitter>(*root, 0);
  ASSERT_EQ(emitter.LiveTotal, 1);
  const ModelInstanceRecord record = RecordAt(Entry(*root, emitter).Base);
  EXPECT_NEAR(record.World(1, 0), 1.0f, 1e-6f);
  EXPECT_NEAR(record.World(1, 1), 0.0f, 1e-6f);
  EXPECT_NEAR(record.World(1, 2), 0.0f, 1e-6f);
  const Vector3 world = WorldOf(emitter.Primitives[emitter.LiveIndices[0]]);
  EXPECT_EQ(record.World(3, 0), world.x);
}

}  // namespace
}  // namespace lm3
