// The Particle, SimpleParticle and MassParticle fills inside a built
// instance: in a depth-sorted effect every particle's depth-sort entry
// points at the vertices the fill wrote for it, and a MassParticle emitter
// hands its state to its graphics-card record once per update.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "core/depth_sort_list.h"
#include "core/draw_info.h"
#include "core/effect_state.h"
#include "render/draw_table.h"
#include "render/mass_particle_gpu_state.h"
#include "render/vertex_layout.h"
#include "sim/emitter_kinds.h"
#include "sim/generator_records.h"
#include "tests/sim/effect_instance_fixture.h"

namespace lm3 {
namespace {

using obj::emitter::MassParticleEmitter;
using obj::emitter::ParticleEmitter;
using obj::emitter::SimpleParticleEmitter;
using test::AddGenerating;
using test::Burst;
using test::ChildObject;
using test::NodeId;
using test::Writer;

class ParticleInstanceFillTest : public test::EffectInstanceTest {
 protected:
  // A depth-sorted effect with one emitter of the kind under the root, its
  // `count` primitives spread along z.
  ControlNullObject* BuildSpreadEmitter(std::uint32_t kind, std::uint32_t count) {
    Writer writer;
    writer.SetDepthSort(1);
    const NodeId node = AddGenerating(writer, Writer::kRoot, kind, Burst(count));
    writer.SetVec4(node, writer.FieldAt(node, "TranslateValueRange"), 0.0f, 0.0f, 10.0f, 0.0f);
    if (kind == NodeTypeConst_EmitterParticle) {
      writer.SetVec4(node, writer.FieldAt(node, "ScaleValue"), 1.0f, 1.0f, 1.0f, 1.0f);
    }
    return Build(writer);
  }

  void Frame(ControlNullObject& root) {
    UpdateEffectInstance(root, test::OneFrame());
    vertices_.Reset();
    FillEffectVertices(root, info_);
  }

  const DrawEntry& EntryOf(ControlNullObject& root, std::int32_t node) {
    return *GetDrawEntry(GetDrawTables(GetRootEffectState(root)), 0, node);
  }

  // Four primitives of the emitter kind, spread along z, after one frame.
  template <typename Emitter>
  void ExpectSpreadEmitterWrittenAtItsEntries(std::uint32_t kind, std::int32_t bytesEach);

  // Identity camera at the origin: a key is the world z.
  DrawInfo info_;
};

// Entry i points at base + i x the bytes of one primitive, where the fill
// wrote the primitive whose key the entry carries, the most distant first.
// (After the fill the effect's merge has joined the entries into one run.)
template <typename Emitter>
void ExpectEntriesAtTheirPrimitivesVertices(Emitter& emitter, const DrawEntry& entry,
                                            std::int32_t bytesEach, std::int32_t count) {
  ASSERT_EQ(emitter.LiveTotal, count);
  ASSERT_NE(entry.Base, nullptr);
  EXPECT_EQ(entry.Write, entry.Base + count * bytesEach);
  ASSERT_EQ(emitter.DepthList.Count, static_cast<std::uint32_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    const DepthSortEntry& sorted = emitter.DepthList.Entries[i];
    EXPECT_EQ(sorted.Owner, static_cast<std::uint32_t>(emitter.NodeIndex));
    EXPECT_EQ(sorted.Vertex, entry.Base + i * bytesEach);
    float z;
    std::memcpy(&z, static_cast<const std::uint8_t*>(sorted.Vertex) + 8, sizeof(z));
    EXPECT_EQ(z, sorted.Depth);
    if (i > 0) {
      EXPECT_LT(emitter.DepthList.Entries[i - 1].Depth, sorted.Depth);
    }
  }
}

template <typename Emitter>
void ParticleInstanceFillTest::ExpectSpreadEmitterWrittenAtItsEntries(std::uint32_t kind,
                                                                      std::int32_t bytesEach) {
  ControlNullObject* root = BuildSpreadEmitter(kind, 4);
  ASSERT_NE(root, nullptr);
  Frame(*root);
  auto& emitter = ChildObject<Emitter>(*root, 0);
  ExpectEntriesAtTheirPrimitivesVertices(emitter, EntryOf(*root, emitter.NodeIndex), bytesEach, 4);
  EXPECT_TRUE(vertices_.IsUnusedSpaceUntouched());
}

TEST_F(ParticleInstanceFillTest, ParticlesAreWrittenBackToFrontAtTheirEntriesAddresses) {
  ExpectSpreadEmitterWrittenAtItsEntries<ParticleEmitter>(NodeTypeConst_EmitterParticle,
                                                          kQuadVertexCount * kBasicVertexStride);
}

TEST_F(ParticleInstanceFillTest, PointsAreWrittenBackToFrontAtTheirEntriesAddresses) {
  ExpectSpreadEmitterWrittenAtItsEntries<SimpleParticleEmitter>(
      NodeTypeConst_EmitterSimpleParticle, kSimpleParticleVertexBytes);
}

// Each update stamps the element; the fill after it hands the stamp over
// once, and a fill without an update in between has no step to hand over.
TEST_F(ParticleInstanceFillTest, AMassParticleEmitterHandsItsStateOverOncePerUpdate) {
  Writer writer;
  writer.SetModeFlag(0);  // a Mode1 effect
  const NodeId node = AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterMassParticle);
  writer.SetU32(node, writer.FieldAt(node, "Life"), 100);
  writer.SetU32(node, writer.FieldAt(node, "ParticleCount"), 16);
  ControlNullObject* root = Build(writer);
  ASSERT_NE(root, nullptr);
  Frame(*root);
  auto& emitter = ChildObject<MassParticleEmitter>(*root, 0);
  ASSERT_EQ(emitter.LiveTotal, 1);
  const DrawEntry& entry = EntryOf(*root, emitter.NodeIndex);
  ASSERT_NE(entry.Base, nullptr);
  const auto& state = *static_cast<const MassParticleGpuState*>(entry.DrawState);
  EXPECT_EQ(state.Element, emitter.Primitives);
  EXPECT_EQ(state.ParentColor, GetParentColor(emitter.Generators[0]));
  EXPECT_EQ(state.StepPending, 1);
  EXPECT_EQ(state.Premultiplied, 1);
  EXPECT_EQ(emitter.Primitives[0].Stamped, 0);
  EXPECT_EQ(std::memcmp(&state.EmitterMatrix, emitter.Primitives[0].ParentMatrix,
                        sizeof(Matrix44)),
            0);
  // The element's slot takes its 8 bytes.
  EXPECT_EQ(entry.Write, entry.Base + kMassParticleVertexBytes);
  EXPECT_TRUE(vertices_.IsUnusedSpaceUntouched());

  vertices_.Reset();
  FillEffectVertices(*root, info_);
  EXPECT_EQ(state.StepPending, 0);
}

}  // namespace
}  // namespace lm3
