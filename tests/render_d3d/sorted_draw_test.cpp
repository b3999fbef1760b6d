// Depth-sorted effects on the real device: the merged list drawn run by run,
// the Stripes after every run, and overlapping semitransparent quads of two
// emitters blended back to front.
#include <gtest/gtest.h>

#include <d3d9.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "core/depth_sort_list.h"
#include "core/enumerations.h"
#include "core/node_header.h"
#include "emitter_draw_fixture.h"

namespace lm3 {
namespace {

using test::ClipRect;
using test::Device9Call;
using test::NearColour;

constexpr std::int32_t kStride = 24;
constexpr std::int32_t kQuadBytes = 6 * kStride;

class SortedDrawTest : public test::EmitterDrawTest {
 protected:
  void SetUp() override {
    test::EmitterDrawTest::SetUp();
    if (HasFatalFailure()) return;
    scene->Records().SetDepthSort(1);
  }
  std::size_t AddEmitter(std::uint32_t nodeType, std::uint32_t blend, std::uint32_t primitives,
                         std::uint32_t runs = 1) {
    const auto node = scene->AddEmitter(nodeType);
    scene->Records().SetU32(node, scene->FieldAt(node, "BlendType"), blend);
    scene->SetCounts(entries_, primitives, runs);
    return entries_++;
  }
  // The list the merge would leave: `runs` in depth order.
  void UseRuns(std::vector<DepthSortEntry> runs) {
    runs_ = std::move(runs);
    pointers_.clear();
    for (DepthSortEntry& run : runs_) pointers_.push_back(&run);
    merged_ = MergedDepthList{static_cast<std::uint32_t>(pointers_.size()),
                              static_cast<std::uint32_t>(pointers_.size()), pointers_.data()};
    scene->State().CurrentList = &merged_;
  }

  std::size_t entries_ = 0;
  std::vector<DepthSortEntry> runs_;
  std::vector<DepthSortEntry*> pointers_;
  MergedDepthList merged_{};
};

// Band i of four, and its pixel row.
ClipRect Band(int i) {
  return {-1.0f, 1.0f - 0.5f * static_cast<float>(i), 1.0f, 0.5f - 0.5f * static_cast<float>(i)};
}
int BandRow(int i) { return 4 + 8 * i; }

TEST_F(SortedDrawTest, PrimitivesOfTwoEmittersAlternatingInDepthDrawOneByOneWithTheStripesLast) {
  const std::size_t red = AddEmitter(NodeTypeConst_EmitterQuad, BlendTypeConst_Non, 2);
  const std::size_t stripe = AddEmitter(NodeTypeConst_EmitterStripe, BlendTypeConst_Non, 2);
  const std::size_t blue = AddEmitter(NodeTypeConst_EmitterQuad, BlendTypeConst_Add, 2);
  scene->Build();
  seam.ClearCalls();
  const std::vector<std::uint32_t> pixels = DrawFrame(0xFF000000, [&] {
    std::uint8_t* a = scene->Entry(red).Base;
    std::uint8_t* b = scene->Entry(blue).Base;
    test::WriteQuadVertices(a, kStride, Band(0), 0xFFFF0000);
    test::WriteQuadVertices(a + kQuadBytes, kStride, Band(2), 0xFFFF0000);
    test::WriteQuadVertices(b, kStride, Band(1), 0xFF0000FF);
    test::WriteQuadVertices(b + kQuadBytes, kStride, Band(3), 0xFF0000FF);
    // The strip's six vertices: two quads of the left column, drawn green
    // over the bands.
    std::uint8_t* strip = scene->Entry(stripe).Base;
    const float ys[3] = {1.0f, 0.0f, -1.0f};
    for (int v = 0; v < 6; ++v) {
      test::WriteColouredVertex(strip + v * kStride, v % 2 == 0 ? -1.0f : -0.5f, ys[v / 2], 0.5f,
                                0xFF00FF00);
    }
    UseRuns({{static_cast<std::uint32_t>(red), 1, a, -4.0f},
             {static_cast<std::uint32_t>(blue), 1, b, -3.0f},
             {static_cast<std::uint32_t>(red), 1, a + kQuadBytes, -2.0f},
             {static_cast<std::uint32_t>(blue), 1, b + kQuadBytes, -1.0f}});
  });

  // One draw per primitive with its own emitter's blend, then the strip.
  std::vector<DWORD> destinationBlends;
  DWORD destinationBlend = 0;
  std::vector<test::DrawArgs> draws;
  for (const test::DeviceCallEntry& call : seam.Log().entries()) {
    if (call.call == Device9Call::SetRenderState &&
        call.As<test::RenderStateArgs>().state == D3DRS_DESTBLEND) {
      destinationBlend = call.As<test::RenderStateArgs>().value;
    } else if (call.call == Device9Call::DrawPrimitive) {
      draws.push_back(call.As<test::DrawArgs>());
      destinationBlends.push_back(destinationBlend);
    }
  }
  ASSERT_EQ(draws.size(), 5u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(draws[i].type, D3DPT_TRIANGLELIST);
    EXPECT_EQ(draws[i].primitiveCount, 2u);
  }
  EXPECT_EQ(destinationBlends, (std::vector<DWORD>{D3DBLEND_ZERO, D3DBLEND_ONE, D3DBLEND_ZERO,
                                                   D3DBLEND_ONE, D3DBLEND_ZERO}));
  EXPECT_EQ(draws[4].type, D3DPT_TRIANGLESTRIP);
  EXPECT_EQ(draws[4].primitiveCount, 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(NearColour(At(pixels, 24, BandRow(i)), i % 2 == 0 ? 0xFF0000 : 0x0000FF));
    EXPECT_TRUE(NearColour(At(pixels, 2, BandRow(i)), 0x00FF00));
  }
}

// Red in front of blue, both half transparent and drawn in that node
// order: unsorted, blue lands over red; sorted, the back one comes first.
TEST_F(SortedDrawTest, OverlappingSemitransparentQuadsOfTwoEmittersBlendBackToFront) {
  const std::size_t front = AddEmitter(NodeTypeConst_EmitterQuad, BlendTypeConst_Semitrans, 1);
  const std::size_t back = AddEmitter(NodeTypeConst_EmitterQuad, BlendTypeConst_Semitrans, 1);
  scene->Build();
  const auto write = [&] {
    test::WriteQuadVertices(scene->Entry(front).Base, kStride, test::kWholeTarget, 0x80FF0000, 0.3f);
    test::WriteQuadVertices(scene->Entry(back).Base, kStride, test::kWholeTarget, 0x800000FF, 0.7f);
    UseRuns({{static_cast<std::uint32_t>(back), 1, scene->Entry(back).Base, -0.7f},
             {static_cast<std::uint32_t>(front), 1, scene->Entry(front).Base, -0.3f}});
  };
  const std::vector<std::uint32_t> sorted = DrawFrame(0xFF000000, write);
  EXPECT_TRUE(NearColour(At(sorted, 16, 16), 0x800040));

  // Without an effect file the state reads as not depth-sorted.
  scene->State().EffectFile = nullptr;
  const std::vector<std::uint32_t> unsorted = DrawFrame(0xFF000000, write);
  EXPECT_TRUE(NearColour(At(unsorted, 16, 16), 0x400080));
}

}  // namespace
}  // namespace lm3
