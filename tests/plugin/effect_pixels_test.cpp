// Effects on screen through the script classes alone: a written effect
// played by a Lumora player shows in the Layer of a D3D target and in the
// window of a DrawDeviceD3D, where its emitter is, and nowhere else.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/node_header.h"
#include "effect_player_fixture.h"
#include "host/layer_class.h"
#include "host/window_class.h"

namespace lm3::test {
namespace {

constexpr std::uint32_t kClear = 0x102030;
constexpr std::uint32_t kRed = 0xFF0000;

// One enabled Quad of one opaque red billboard, 16 x 16 units, at the
// origin for the whole run; disabled, the effect draws nothing.
Writer RedSquareEffect(bool enabled) {
  Writer writer;
  ShowRoot(writer);
  const Writer::NodeId quad = writer.AddNode(Writer::kRoot, NodeTypeConst_EmitterQuad);
  WriteGenerationFields(writer, quad, NodeTypeConst_EmitterQuad, Burst(1, 1000));
  writer.SetU8(quad, res::kEnabledAt, enabled ? 1 : 0);
  writer.SetU8(quad, writer.FieldAt(quad, "ScaleUniform"), 1);
  writer.SetVec4(quad, writer.FieldAt(quad, "ScaleValue"), 1, 1, 1, 1);
  writer.SetVec4(quad, writer.FieldAt(quad, "Size"), 8, 8, 0, 1);
  writer.SetU8(quad, writer.FieldAt(quad, "CornerColorShared"), 1);
  writer.SetVec4(quad, writer.FieldAt(quad, "Corner0Color"), 1, 0, 0, 1);
  writer.SetF32(quad, writer.FieldAt(quad, "Alpha"), 1);
  writer.SetU32(quad, writer.FieldAt(quad, "DepthTestType"), DepthTestTypeConst_LessEqual);
  return writer;
}

class EffectPixelsTest : public EffectPlayerTest {
 protected:
  void SetUp() override {
    EffectPlayerTest::SetUp();
    Write(L"square.lmb", RedSquareEffect(true));
    Write(L"hidden.lmb", RedSquareEffect(false));
  }
  // A flat-camera player on `target` with the effect in its one slot.
  void Play(const wchar_t* file, const tTJSVariant* target = nullptr) {
    Lumora* player = NewPlayer(target);
    ASSERT_EQ(host::SetProperty(ScriptOf(player), L"mode2d", tTJSVariant(1)), kTjsOk);
    LoadEffect(player, L"s", file, true);
  }
};

// The flat camera spans the 64 x 48 target with the origin at its centre:
// the square covers pixels 24 to 39 across and 16 to 31 down.
TEST_F(EffectPixelsTest, AnEffectShowsInTheLayerOfAnOffscreenTarget) {
  ASSERT_EQ(host::SetProperty(targetObject_, L"clearColor", tTJSVariant(static_cast<tjs_int64>(0xFF000000 | kClear))),
            kTjsOk);
  for (const bool enabled : {true, false}) {
    SCOPED_TRACE(enabled);
    players_.clear();
    Play(enabled ? L"square.lmb" : L"hidden.lmb");
    for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(Frame());
    auto& layer = *dynamic_cast<host::LayerObject*>(layerObject_.AsObjectNoAddRef());
    EXPECT_EQ(layer.Pixel(32, 24) & 0xFFFFFF, enabled ? kRed : kClear);
    EXPECT_EQ(layer.Pixel(25, 17) & 0xFFFFFF, enabled ? kRed : kClear);
    for (const auto& [x, y] : {std::pair{20, 24}, {44, 24}, {32, 12}, {32, 36}, {0, 0}})
      EXPECT_EQ(layer.Pixel(x, y) & 0xFFFFFF, kClear) << x << "," << y;
  }
}

TEST_F(EffectPixelsTest, AnEffectShowsInTheWindowOfADrawingDevice) {
  seam.state().capturePresentedFrames = true;
  tTJSVariant windowObject = host::NewObject(L"Window").value;
  auto* window = dynamic_cast<host::WindowObject*>(windowObject.AsObjectNoAddRef());
  ASSERT_NE(window, nullptr);
  tTJSVariant deviceObject = host::NewObject(L"DrawDeviceD3D").value;
  ASSERT_EQ(host::SetProperty(deviceObject, L"clearColor", tTJSVariant(static_cast<tjs_int64>(0xFF000000 | kClear))),
            kTjsOk);
  ASSERT_EQ(host::SetProperty(windowObject, L"drawDevice",
                              host::GetProperty(deviceObject, L"interface").value),
            kTjsOk);
  ASSERT_EQ(host::SetProperty(windowObject, L"innerWidth", tTJSVariant(64)), kTjsOk);
  ASSERT_EQ(host::SetProperty(windowObject, L"innerHeight", tTJSVariant(48)), kTjsOk);
  Play(L"square.lmb", &deviceObject);
  for (int frame = 0; frame < 3; ++frame) {
    host().PumpFrame();
    window->Repaint();
  }
  const std::vector<std::uint32_t>& frame = seam.state().presentedFrame;
  ASSERT_EQ(frame.size(), 64u * 48u);
  const auto at = [&frame](int x, int y) { return frame[y * 64 + x] & 0xFFFFFF; };
  EXPECT_EQ(at(32, 24), kRed);
  EXPECT_EQ(at(25, 17), kRed);
  for (const auto& [x, y] : {std::pair{20, 24}, {44, 24}, {32, 12}, {32, 36}, {0, 0}})
    EXPECT_EQ(at(x, y), kClear) << x << "," << y;
  players_.clear();
  deviceObject.Clear();
  windowObject.Clear();
}

}  // namespace
}  // namespace lm3::test
