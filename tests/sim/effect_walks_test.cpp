// The fill, render and teardown walks as the rendering services see them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/draw_info.h"
#include "core/effect_state.h"
#include "core/node_header.h"
#include "render/draw_table.h"
#include "sim/emitter_node_steps.h"
#include "tests/sim/effect_instance_fixture.h"
#include "tests/support/memory_vertex_manager.h"

namespace lm3 {
namespace {

using obj::emitter::QuadEmitter;
using test::AddGenerating;
using test::Burst;
using test::ChildObject;
using test::NodeId;
using test::Recorder;
using test::RenderCall;
using test::Writer;

class EffectWalksTest : public test::EffectInstanceTest {
 protected:
  // Root children: a ControlNull holding a Quad drawn last, then a Quad
  // drawn first; tree order and draw order disagree.
  ControlNullObject* BuildTwoQuads(std::uint8_t depthSort) {
    Writer writer;
    writer.SetDepthSort(depthSort);
    const NodeId control = AddGenerating(writer, Writer::kRoot, NodeTypeConst_ControlNull);
    const NodeId late = AddGenerating(writer, control, NodeTypeConst_EmitterQuad, Burst(2));
    writer.SetF32(late, writer.FieldAt(late, "DrawOrder"), 5.0f);
    const NodeId early = AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterQuad, Burst(3));
    writer.SetF32(early, writer.FieldAt(early, "DrawOrder"), 1.0f);
    for (const NodeId quad : {late, early}) writer.SetU8(quad, res::kEnabledAt, 1);
    return Build(writer);
  }

  std::vector<RenderCall> CallsNamed(const std::string& name) const {
    std::vector<RenderCall> calls;
    for (const RenderCall& call : Recorder().Calls()) {
      if (call.Name == name) calls.push_back(call);
    }
    return calls;
  }

  DrawInfo info_;
};

TEST_F(EffectWalksTest, RenderSetsTheRendererUpInOrderWithForcedStates) {
  ControlNullObject* root = BuildTwoQuads(0);
  ASSERT_NE(root, nullptr);
  info_.InverseViewMatrix.m[8] = 0.25f;
  info_.InverseViewMatrix.m[10] = 0.75f;
  vertices_.DrawBufferIndex = 1;
  Recorder().Clear();
  Vector4 direction(0.0f, 0.0f, 0.0f, 0.0f);
  Recorder().Observer = [&direction](const RenderCall& call) {
    if (call.Name == "ShaderConstantBlock::SetCameraDirection") {
      direction = *static_cast<const Vector4*>(call.Pointer);
    }
  };
  RenderEffectInstance(*root, info_);
  Recorder().Observer = nullptr;
  const std::vector<std::string> expected = {
      "EffectRenderer::SaveRenderStates",
      "RenderContext::BeginDraw",
      "ShaderConstantBlock::SetViewMatrix",
      "ShaderConstantBlock::SetProjectionMatrix",
      "EffectRenderer::ClearStateBits",
      "EffectRenderer::SetCullMode",
      "EffectRenderer::SetZEnable",
      "EffectRenderer::SetZWriteEnable",
      "EffectRenderer::SetAlphaTestEnable",
      "EffectRenderer::SetDepthTestLessEqual",
      "EffectRenderer::SetBlendTypeNon",
      "EffectRenderer::SetAlphaTestLessEqual",
      "EffectRenderer::SetTextureAddressRepeat",
      "EffectRenderer::SetTextureFilterLinear",
      "EffectRenderer::SetTextureAddressRepeat",
      "EffectRenderer::SetTextureFilterLinear",
      "ShaderConstantBlock::SetWorldMatrix",
      "ShaderConstantBlock::SetCameraDirection",
      "EffectRenderer::RestoreRenderStates",
      "RenderContext::EndDraw",
  };
  EXPECT_EQ(Recorder().Names(), expected);
  const auto& calls = Recorder().Calls();
  EXPECT_EQ(calls[2].Pointer, info_.GetViewMatrix());
  EXPECT_EQ(calls[3].Pointer, info_.GetProjectionMatrix());
  // on, force; then stage, force for the samplers.
  const std::vector<std::string> arguments = {"1,1", "1,1", "0,1", "0,1", "1", "1",
                                              "0.000000,1", "0,1", "0,1", "1,1", "1,1"};
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    EXPECT_EQ(calls[5 + i].Arguments, arguments[i]) << calls[5 + i].Name;
  }
  // Row 2 of the camera matrix: its Z axis.
  EXPECT_EQ(direction.x, 0.25f);
  EXPECT_EQ(direction.y, 0.0f);
  EXPECT_EQ(direction.z, 0.75f);
  EXPECT_EQ(GetActiveBufferIndex(GetRootEffectState(*root)), 1);
}

// The node table follows draw order, not tree order, and the fill cuts the
// current buffer's block into the emitters' sub-buffers in that order; the
// other buffer's table is left as it was.
TEST_F(EffectWalksTest, FillCutsTheCurrentBuffersBlockInDrawOrder) {
  ControlNullObject* root = BuildTwoQuads(0);
  ASSERT_NE(root, nullptr);
  EffectState& state = GetRootEffectState(*root);
  auto& late = ChildObject<QuadEmitter>(ChildObject<ControlNullObject>(*root, 0), 0);
  auto& early = ChildObject<QuadEmitter>(*root, 1);
  EXPECT_EQ(early.NodeIndex, 0);
  EXPECT_EQ(late.NodeIndex, 1);
  EXPECT_EQ(GetNodeTableKey(state, 0), early.NodeRecord);

  UpdateEffectInstance(*root, UpdateInfo());
  vertices_.CurrentBufferIndex = 1;
  FillEffectVertices(*root, info_);
  EXPECT_EQ(GetActiveBufferIndex(state), 1);
  const DrawTable& filled = GetDrawTables(state).tables[1];
  ASSERT_NE(filled.Block, nullptr);
  // Six 24-byte vertices per live quad: the root's 3 first, then the
  // ControlNull's.
  const std::int32_t lateBytes =
      static_cast<std::int32_t>(GetNodeCounter(state, NodeCounter::Primitives, 1)) * 6 * 24;
  EXPECT_EQ(filled.Entries[0].Base, filled.Block);
  EXPECT_EQ(filled.Entries[0].ByteSize, 3 * 6 * 24);
  EXPECT_EQ(filled.Entries[1].Base, filled.Block + 3 * 6 * 24);
  EXPECT_EQ(filled.Entries[1].ByteSize, lateBytes);
  EXPECT_EQ(vertices_.Used(), 3 * 6 * 24 + lateBytes);
  EXPECT_EQ(GetDrawTables(state).tables[0].Entries[0].Base, nullptr);
}

TEST_F(EffectWalksTest, DepthSortedEffectsClearFillMergeAndDrawSorted) {
  ControlNullObject* root = BuildTwoQuads(1);
  ASSERT_NE(root, nullptr);
  EffectState& state = GetRootEffectState(*root);
  auto& early = ChildObject<QuadEmitter>(*root, 1);
  ASSERT_EQ(state.NodeDepthLists[0], &early.DepthList);
  EXPECT_EQ(early.DepthList.Capacity, 3u);
  // Entries left from an earlier frame are cleared before the fill, and the
  // merge leaves the new frame's (here none) as the list drawn.
  early.DepthList.Count = 2;
  FillEffectVertices(*root, info_);
  EXPECT_EQ(early.DepthList.Count, 0u);
  ASSERT_NE(GetCurrentDepthList(state), nullptr);

  // With quads alive, the sorted walk draws what the merged list holds (here
  // one run of the late emitter), where the unsorted one draws both.
  UpdateEffectInstance(*root, test::OneFrame());
  FillEffectVertices(*root, info_);
  const DrawEntry& late = GetDrawTables(state).tables[0].Entries[1];
  ASSERT_NE(late.Base, nullptr);
  DepthSortEntry run{1, 1, late.Base, 0.0f};
  DepthSortEntry* runs[] = {&run};
  MergedDepthList merged{1, 1, runs};
  MergedDepthList* filled = state.CurrentList;
  state.CurrentList = &merged;
  Recorder().Clear();
  RenderEffectInstance(*root, info_);
  state.CurrentList = filled;
  EXPECT_EQ(CallsNamed("ApplyTableProgram").size(), 1u);

  ControlNullObject* unsorted = BuildTwoQuads(0);
  ASSERT_NE(unsorted, nullptr);
  UpdateEffectInstance(*unsorted, test::OneFrame());
  FillEffectVertices(*unsorted, info_);
  Recorder().Clear();
  RenderEffectInstance(*unsorted, info_);
  EXPECT_EQ(CallsNamed("ApplyTableProgram").size(), 2u);
}

// Vertex memory that keeps the byte counts the draw tables announce when
// they are built and withdraw when they are destroyed.
class AnnouncedVertexManager : public test::MemoryVertexManager {
 public:
  AnnouncedVertexManager() : MemoryVertexManager(0x10000, 2) {}
  void OnDrawTableCreated(DrawTableRequest& request) override { Created.push_back(request.Bytes); }
  void OnDrawTableDestroyed(DrawTableRequest& request) override {
    Destroyed.push_back(request.Bytes);
  }

  std::vector<std::int32_t> Created;
  std::vector<std::int32_t> Destroyed;
};

TEST_F(EffectWalksTest, DestructionSeesTheCapacitiesOfConstruction) {
  AnnouncedVertexManager vertices;
  GetVertexManagerSlot().Manager = &vertices;
  ControlNullObject* root = BuildTwoQuads(0);
  ASSERT_NE(root, nullptr);
  const EffectState& state = GetRootEffectState(*root);
  // Node 0: the root's Quad, 3 per generator x 1 slot; node 1: the
  // ControlNull's Quad, 2 x the ControlNull's one instance. Each buffer's
  // table is sized for their 5 quads of 6 x 24 bytes.
  EXPECT_EQ(vertices.Created, (std::vector<std::int32_t>{5 * 144, 5 * 144}));
  EXPECT_EQ(GetNodeCounter(state, NodeCounter::Primitives, 0), 0u);
  // One frame filled into buffer 0, then the quads live out their lives.
  UpdateEffectInstance(*root, UpdateInfo());
  FillEffectVertices(*root, info_);
  for (int frame = 0; frame < 12; ++frame) {
    UpdateEffectInstance(*root, UpdateInfo());
  }
  ASSERT_EQ(GetNodeCounter(state, NodeCounter::Primitives, 0), 0u);
  Destroy(root);
  // Only the table that got a block is withdrawn, at its capacity.
  EXPECT_EQ(vertices.Destroyed, (std::vector<std::int32_t>{5 * 144}));
  GetVertexManagerSlot().Manager = &vertices_;
}

// Without a vertex manager there are no buffers and so no tables to
// allocate: the instance builds, fills, draws and goes.
TEST_F(EffectWalksTest, WithoutAVertexManagerTheInstanceHasNoBuffers) {
  GetVertexManagerSlot().Manager = nullptr;
  ControlNullObject* root = BuildTwoQuads(0);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(GetRootEffectState(*root).VertexBufferCount, 0u);
  EXPECT_EQ(GetDrawTables(GetRootEffectState(*root)).tables, nullptr);
  UpdateEffectInstance(*root, UpdateInfo());
  FillEffectVertices(*root, info_);
  RenderEffectInstance(*root, info_);
  Destroy(root);
}

TEST_F(EffectWalksTest, DestroyingNothingDoesNothing) {
  Recorder().Clear();
  DestroyEffectInstance(factory_, nullptr);
  EXPECT_TRUE(Recorder().Calls().empty());
}

}  // namespace
}  // namespace lm3
