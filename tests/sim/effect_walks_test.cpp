// The fill, render and teardown walks as the rendering services see them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/draw_info.h"
#include "core/effect_state.h"
#include "sim/emitter_node_steps.h"
#include "tests/sim/effect_instance_fixture.h"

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
      "DrawNodes",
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
  EXPECT_EQ(calls[18].Arguments, "1");  // DrawNodes on the draw buffer
  EXPECT_EQ(GetActiveBufferIndex(GetRootEffectState(*root)), 1);
}

TEST_F(EffectWalksTest, FillFollowsTheTreeWhileTheNodeTableFollowsDrawOrder) {
  ControlNullObject* root = BuildTwoQuads(0);
  ASSERT_NE(root, nullptr);
  EffectState& state = GetRootEffectState(*root);
  auto& late = ChildObject<QuadEmitter>(ChildObject<ControlNullObject>(*root, 0), 0);
  auto& early = ChildObject<QuadEmitter>(*root, 1);
  EXPECT_EQ(early.NodeIndex, 0);
  EXPECT_EQ(late.NodeIndex, 1);
  EXPECT_EQ(GetNodeTableKey(state, 0), early.NodeRecord);

  vertices_.CurrentBufferIndex = 1;
  Recorder().Clear();
  FillEffectVertices(*root, info_);
  const std::vector<std::string> expected = {"BeginDrawTable", "GetDrawEntryState",
                                             "GetDrawEntryState", "EndDrawTable"};
  EXPECT_EQ(Recorder().Names(), expected);
  const auto& calls = Recorder().Calls();
  EXPECT_EQ(calls[0].Arguments, "1");
  EXPECT_EQ(calls[1].Arguments, "1,1");  // buffer 1, the ControlNull's Quad first
  EXPECT_EQ(calls[2].Arguments, "1,0");
  EXPECT_EQ(calls[3].Arguments, "1");
  EXPECT_EQ(GetActiveBufferIndex(state), 1);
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
  Recorder().Clear();
  RenderEffectInstance(*root, info_);
  EXPECT_TRUE(CallsNamed("DrawNodes").empty());
  ASSERT_EQ(CallsNamed("DrawNodesSorted").size(), 1u);
  EXPECT_EQ(CallsNamed("DrawNodesSorted")[0].Arguments, "0,0");
}

TEST_F(EffectWalksTest, DestructionSeesTheCapacitiesOfConstruction) {
  std::vector<std::uint32_t> atCreate;
  std::vector<std::uint32_t> atDestroy;
  EffectState* state = nullptr;
  auto snapshot = [&state](std::vector<std::uint32_t>& out) {
    for (std::uint32_t node = 0; node < GetNodeCount(*state); ++node) {
      out.push_back(GetNodeCounter(*state, NodeCounter::Primitives, node));
      out.push_back(GetNodeCounter(*state, NodeCounter::ActiveGenerators, node));
    }
  };
  Recorder().Observer = [&](const RenderCall& call) {
    if (call.Name == "CreateDrawTables") {
      state = static_cast<EffectState*>(const_cast<void*>(call.Pointer));
      snapshot(atCreate);
    } else if (call.Name == "DestroyDrawTables") {
      snapshot(atDestroy);
    }
  };
  ControlNullObject* root = BuildTwoQuads(0);
  ASSERT_NE(root, nullptr);
  // Node 0: the root's Quad, 3 per generator x 1 slot; node 1: the
  // ControlNull's Quad, 2 x the ControlNull's one instance.
  EXPECT_EQ(atCreate, (std::vector<std::uint32_t>{3, 1, 2, 1}));
  EXPECT_EQ(GetNodeCounter(*state, NodeCounter::Primitives, 0), 0u);
  UpdateEffectInstance(*root, UpdateInfo());
  Destroy(root);
  EXPECT_EQ(atDestroy, atCreate);
  const auto destroy = CallsNamed("DestroyDrawTables");
  ASSERT_EQ(destroy.size(), 1u);
  EXPECT_EQ(destroy[0].Arguments, "2");
  Recorder().Observer = nullptr;
}

// Without a vertex manager there are no buffers and so no tables to
// allocate: the instance builds, whatever the tables would have answered.
TEST_F(EffectWalksTest, WithoutAVertexManagerTheInstanceHasNoBuffers) {
  GetVertexManagerSlot().Manager = nullptr;
  Recorder().CreateDrawTablesResult = false;
  ControlNullObject* root = BuildTwoQuads(0);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(GetRootEffectState(*root).VertexBufferCount, 0u);
  FillEffectVertices(*root, info_);
  RenderEffectInstance(*root, info_);
  Destroy(root);
  EXPECT_TRUE(CallsNamed("CreateDrawTables").empty());
  EXPECT_EQ(CallsNamed("DestroyDrawTables")[0].Arguments, "0");
}

TEST_F(EffectWalksTest, DestroyingNothingDoesNothing) {
  Recorder().Clear();
  DestroyEffectInstance(factory_, nullptr);
  EXPECT_TRUE(Recorder().Calls().empty());
}

}  // namespace
}  // namespace lm3
