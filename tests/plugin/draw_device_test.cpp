// The window drawing device DrawDeviceD3D as a host Window drives it:
// layer managers and their bitmaps on the real device, blend modes,
// visibility and order from the layers, mouse and cursor mapping, the
// per-frame hook, rebuilding and destruction.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "device_fixture.h"
#include "host/array_class.h"
#include "host/layer_class.h"
#include "host/script.h"
#include "host/window_class.h"
#include "plugin/d3d/layer_texture.h"
#include "plugin/draw_device_d3d.h"
#include "plugin/layer_manager_info.h"
#include "plugin/script_binding.h"

namespace lm3::test {
namespace {

using host::GetProperty;
using host::NewObject;
using host::SetProperty;

// Window and layer share this size in most picture tests, so a layer pixel lands on exactly one
// presented pixel and colours can be compared without filtering.
constexpr int kWidth = 64;
constexpr int kHeight = 48;

// Gives a colour that depends on the position, so a shifted, flipped or stretched picture shows up
// as differing pixels. The largest values, 63 * 4 = 252 and 47 * 5 = 235, still fit a byte. Pixel
// (3, 2) becomes 0xFF0C0A05.
uint32_t Distinct(int x, int y) {
  return 0xFF000000u | static_cast<uint32_t>(x * 4) << 16 | static_cast<uint32_t>(y * 5) << 8 |
         static_cast<uint32_t>((x + y) & 0xFF);
}

// Holds a script window and a script drawing device, not yet connected, so that tests can choose
// the order. window_ and device_ are borrowed from the script objects and are valid only while
// those live.
class DrawDeviceTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    windowObject_ = NewObject(L"Window").value;
    window_ = dynamic_cast<host::WindowObject*>(windowObject_.AsObjectNoAddRef());
    deviceObject_ = NewObject(L"DrawDeviceD3D").value;
    device_ = NativeObjectOf<DrawDeviceD3D>(deviceObject_.AsObjectNoAddRef());
    ASSERT_NE(window_, nullptr);
    ASSERT_NE(device_, nullptr);
    // PresentedPixelsOtherThan reads the frame kept by this setting.
    seam.state().capturePresentedFrames = true;
  }
  void TearDown() override {
    // The script references must be gone before DeviceTest::TearDown, which expects no live device
    // and no default-pool resource.
    layers_.clear();
    deviceObject_.Clear();
    windowObject_.Clear();
    DeviceTest::TearDown();
  }

  void GiveDeviceToWindow() {
    ASSERT_EQ(
        SetProperty(windowObject_, L"drawDevice", GetProperty(deviceObject_, L"interface").value),
        kTjsOk);
  }
  // Sets the width and then the height, so the window passes through a state with the new width
  // and the old height.
  void SetInnerSize(int width, int height) {
    ASSERT_EQ(SetProperty(windowObject_, L"innerWidth", tTJSVariant(width)), kTjsOk);
    ASSERT_EQ(SetProperty(windowObject_, L"innerHeight", tTJSVariant(height)), kTjsOk);
  }
  // A primary layer of the window with an image of the given size, every
  // pixel `fill` or, with fill 0, a distinct colour.
  host::LayerObject& AddPrimaryLayer(int width, int height, uint32_t fill = 0) {
    layers_.push_back(NewObject(L"Layer", {windowObject_, tTJSVariant()}).value);
    EXPECT_EQ(SetProperty(layers_.back(), L"imageWidth", tTJSVariant(width)), kTjsOk);
    EXPECT_EQ(SetProperty(layers_.back(), L"imageHeight", tTJSVariant(height)), kTjsOk);
    host::LayerObject& layer = Layer(layers_.size() - 1);
    // Painting has to follow the sizes, because Paint covers the image as large as it is at that
    // moment.
    Paint(layer, fill);
    return layer;
  }
  host::LayerObject& Layer(size_t index) {
    return *dynamic_cast<host::LayerObject*>(layers_[index].AsObjectNoAddRef());
  }
  // Steps through rows by FirstRow and Pitch, so it reaches the right pixel whichever way the
  // layer stores its rows. A fill of 0 selects the pattern and therefore cannot be painted as a
  // colour.
  static void Paint(host::LayerObject& layer, uint32_t fill) {
    for (int y = 0; y < layer.height(); ++y)
      for (int x = 0; x < layer.width(); ++x)
        *reinterpret_cast<uint32_t*>(layer.FirstRow() + y * layer.Pitch() + x * 4) =
            fill ? fill : Distinct(x, y);
  }
  // A device showing one 64 x 48 primary layer in a 64 x 48 window, with
  // its first frames shown (the first one makes the texture and asks for the
  // whole image, the second one delivers and shows it).
  host::LayerObject& ShowOneLayer(bool bottomUp = false) {
    GiveDeviceToWindow();
    SetInnerSize(kWidth, kHeight);
    host::LayerObject& layer = AddPrimaryLayer(kWidth, kHeight);
    layer.StoreBottomUp(bottomUp);
    // Painted again because the row order may just have changed under the first picture.
    Paint(layer, 0);
    window_->Repaint();
    window_->Repaint();
    return layer;
  }
  // The device keeps its own record for each manager in the manager's device data. The cast holds
  // only while a DrawDeviceD3D has set it; without a device the data is null.
  LayerManagerInfo* InfoOf(host::LayerObject& layer) {
    return static_cast<LayerManagerInfo*>(window_->ManagerOf(&layer)->GetDeviceData());
  }
  // Presented pixels whose RGB differs from what `expected` gives.
  template <typename Expected>
  int PresentedPixelsOtherThan(Expected expected) const {
    const std::vector<uint32_t>& frame = seam.state().presentedFrame;
    // Answers -1 when no frame of the expected size was presented, so a missing frame cannot pass
    // as 0 differing pixels.
    if (frame.size() != static_cast<size_t>(kWidth * kHeight)) return -1;
    int others = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if ((frame[y * kWidth + x] & 0xFFFFFF) != (expected(x, y) & 0xFFFFFF)) ++others;
    return others;
  }
  // The event list knows the device by its callback base, reached through LayerBase, so lookups
  // must use this pointer and not device_ itself.
  tTVPContinuousEventCallbackIntf* hook() const { return static_cast<LayerBase*>(device_); }

  tTJSVariant windowObject_;
  host::WindowObject* window_ = nullptr;
  tTJSVariant deviceObject_;
  DrawDeviceD3D* device_ = nullptr;
  std::vector<tTJSVariant> layers_;
};

TEST_F(DrawDeviceTest, ADeliveredBitmapIsPresentedPixelExactTopDownAndBottomUp) {
  for (bool bottomUp : {false, true}) {
    SCOPED_TRACE(bottomUp ? "bottom-up" : "top-down");
    ShowOneLayer(bottomUp);
    EXPECT_EQ(PresentedPixelsOtherThan(Distinct), 0);
    // Drops the first layer, so that the second pass presents only its own bottom-up one.
    layers_.clear();
  }
}

TEST_F(DrawDeviceTest, BadDeliveriesAreDroppedAndGoodOnesStillLand) {
  host::LayerObject& layer = ShowOneLayer();
  HostLayerManager* manager = window_->ManagerOf(&layer);
  iTVPDrawDevice* device = window_->drawDevice();
  // A red 16 x 16 bitmap, top-down.
  std::vector<uint32_t> red(16 * 16, 0xFFFF0000);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = 16;
  // A negative height marks a top-down bitmap in Windows, so the first row in memory is the top
  // one.
  info.bmiHeader.biHeight = -16;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  struct Case {
    const char* what;
    tjs_int x, y;
    tTVPRect clip;
    WORD bitsPerPixel;
  };
  // Each row breaks one rule. With x = 60 and a clip 8 wide the right edge would be 68 of 64. The
  // two wrapping rows defeat a plain 32-bit check: INT_MAX - 2 + 8 turns negative, and INT_MIN + 4
  // - 8 turns into the large positive INT_MAX - 3, although that rectangle is inverted.
  const Case cases[] = {
      {"inverted rectangle", 0, 0, {10, 0, 5, 16}, 32},
      {"empty rectangle", 0, 0, {4, 4, 4, 8}, 32},
      {"negative x", -1, 0, {0, 0, 4, 4}, 32},
      {"negative y", 0, -1, {0, 0, 4, 4}, 32},
      {"past the texture's right", 60, 0, {0, 0, 8, 4}, 32},
      {"past the texture's bottom", 0, 46, {0, 0, 4, 4}, 32},
      {"x whose sum wraps in 32 bits", INT_MAX - 2, 0, {0, 0, 8, 4}, 32},
      {"width that wraps in 32 bits", 0, 0, {8, 0, INT_MIN + 4, 4}, 32},
      {"past the bitmap's right", 0, 0, {8, 0, 17, 4}, 32},
      {"past the bitmap's bottom", 0, 0, {0, 8, 4, 17}, 32},
      {"negative clip left", 0, 0, {-4, 0, 4, 4}, 32},
      {"24 bits per pixel", 0, 0, {0, 0, 4, 4}, 24},
  };
  // All bad deliveries share one completion, so none of them may end it or spoil it for the next.
  device->StartBitmapCompletion(manager);
  for (const Case& c : cases) {
    info.bmiHeader.biBitCount = c.bitsPerPixel;
    device->DeliverBitmap(manager, c.x, c.y, red.data(), &info, c.clip, 0, 255);
  }
  // The rectangle and header are good here; only the missing pixel data is to be refused.
  device->DeliverBitmap(manager, 0, 0, nullptr, &info, tTVPRect{0, 0, 4, 4}, 0, 255);
  device->EndBitmapCompletion(manager);
  device->ShowFrame();
  // The old picture must be intact: a single red pixel that slipped through would be counted.
  EXPECT_EQ(PresentedPixelsOtherThan(Distinct), 0);

  // A good part of the bitmap lands where it is sent.
  info.bmiHeader.biBitCount = 32;
  device->StartBitmapCompletion(manager);
  // The 4 x 4 part ends exactly at 60 + 4 = 64 and 44 + 4 = 48, so touching the texture's right
  // and bottom edges is still allowed.
  device->DeliverBitmap(manager, 60, 44, red.data(), &info, tTVPRect{12, 12, 16, 16}, 0, 255);
  device->EndBitmapCompletion(manager);
  device->ShowFrame();
  EXPECT_EQ(PresentedPixelsOtherThan(
                [](int x, int y) { return x >= 60 && y >= 44 ? 0xFFFF0000u : Distinct(x, y); }),
            0);
}

TEST_F(DrawDeviceTest, StartingACompletionTwiceIsReportedOnceAndKeepsWorking) {
  host::LayerObject& layer = ShowOneLayer();
  HostLayerManager* manager = window_->ManagerOf(&layer);
  iTVPDrawDevice* device = window_->drawDevice();
  device->StartBitmapCompletion(manager);
  device->StartBitmapCompletion(manager);
  EXPECT_EQ(host().log().CountContaining(L"texture has already been locked"), 1);
  // One end is enough after two starts, because the second start took no lock of its own.
  device->EndBitmapCompletion(manager);
  Paint(layer, 0xFF00FF00);
  window_->ManagerOf(&layer)->RequestRedelivery(tTVPRect{0, 0, kWidth, kHeight});
  window_->Repaint();
  EXPECT_EQ(PresentedPixelsOtherThan([](int, int) { return 0xFF00FF00u; }), 0);
  // Still 1: the repaint went through a completion of its own and found no lock left behind.
  EXPECT_EQ(host().log().CountContaining(L"texture has already been locked"), 1);
}

TEST_F(DrawDeviceTest, TheLayersTypePicksTheBlendMode) {
  ShowOneLayer();
  struct Case {
    int type;  // -1: the layer has no "type"
    DWORD op, source, destination;
  };
  // The row without a type has to come first, since a type once set stays on the layer. It and
  // type 7 expect ONE and ZERO, which replace what is below; REVSUBTRACT takes the source from the
  // destination.
  const Case cases[] = {
      {-1, D3DBLENDOP_ADD, D3DBLEND_ONE, D3DBLEND_ZERO},
      {2, D3DBLENDOP_ADD, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA},
      {3, D3DBLENDOP_ADD, D3DBLEND_SRCALPHA, D3DBLEND_ONE},
      {4, D3DBLENDOP_REVSUBTRACT, D3DBLEND_SRCALPHA, D3DBLEND_ONE},
      {5, D3DBLENDOP_ADD, D3DBLEND_DESTCOLOR, D3DBLEND_INVSRCALPHA},
      {11, D3DBLENDOP_ADD, D3DBLEND_INVDESTCOLOR, D3DBLEND_ONE},
      {7, D3DBLENDOP_ADD, D3DBLEND_ONE, D3DBLEND_ZERO},
  };
  for (const Case& c : cases) {
    if (c.type >= 0) {
      ASSERT_EQ(SetProperty(layers_[0], L"type", tTJSVariant(c.type)), kTjsOk);
    }
    window_->Repaint();
    // The states stay on the device after the frame, and with a single layer they are those of its
    // drawing. They start at 0 here, so a failed read cannot look like a match.
    IDirect3DDevice9* d3d = device_->adaptor()->GetDevice();
    DWORD op = 0, source = 0, destination = 0;
    d3d->GetRenderState(D3DRS_BLENDOP, &op);
    d3d->GetRenderState(D3DRS_SRCBLEND, &source);
    d3d->GetRenderState(D3DRS_DESTBLEND, &destination);
    EXPECT_EQ(op, c.op) << c.type;
    EXPECT_EQ(source, c.source) << c.type;
    EXPECT_EQ(destination, c.destination) << c.type;
  }
}

TEST_F(DrawDeviceTest, LayersShowWhileD3dvisibleIsPositiveInTheOrderOfTheirIndex) {
  ASSERT_EQ(
      SetProperty(deviceObject_, L"clearColor", tTJSVariant(static_cast<tjs_int64>(0x203040))),
      kTjsOk);
  GiveDeviceToWindow();
  SetInnerSize(kWidth, kHeight);
  AddPrimaryLayer(kWidth, kHeight, 0xFFFF0000);
  AddPrimaryLayer(kWidth, kHeight, 0xFF0000FF);
  // The red layer was added first, so being on top must come from its index and not from the order
  // of adding.
  ASSERT_EQ(SetProperty(layers_[0], L"index", tTJSVariant(1)), kTjsOk);
  window_->Repaint();
  window_->Repaint();
  // Both draw as opaque copies: the higher index is on top.
  EXPECT_EQ(PresentedPixelsOtherThan([](int, int) { return 0xFF0000u; }), 0);
  ASSERT_EQ(SetProperty(layers_[1], L"index", tTJSVariant(2)), kTjsOk);
  window_->Repaint();
  window_->Repaint();
  EXPECT_EQ(PresentedPixelsOtherThan([](int, int) { return 0x0000FFu; }), 0);
  // Hiding the blue layer uncovers the red one, and hiding that one too leaves only the clear
  // colour set at the start.
  ASSERT_EQ(SetProperty(layers_[1], L"d3dvisible", tTJSVariant(0)), kTjsOk);
  window_->Repaint();
  EXPECT_EQ(PresentedPixelsOtherThan([](int, int) { return 0xFF0000u; }), 0);
  ASSERT_EQ(SetProperty(layers_[0], L"d3dvisible", tTJSVariant(0)), kTjsOk);
  window_->Repaint();
  EXPECT_EQ(PresentedPixelsOtherThan([](int, int) { return 0x203040u; }), 0);
}

TEST_F(DrawDeviceTest, AVisibilityGetterThatDestroysItsLayerLeavesTheOthersShowing) {
  // The getter runs inside the per-frame update's walk or inside the
  // drawing's, whichever asks first; either way the destroyed layer's child
  // is gone from under the walk.
  for (bool updateAsksFirst : {true, false}) {
    SCOPED_TRACE(updateAsksFirst ? "the update asks first" : "the drawing asks first");
    GiveDeviceToWindow();
    SetInnerSize(kWidth, kHeight);
    AddPrimaryLayer(kWidth, kHeight, 0xFFFF0000);
    AddPrimaryLayer(kWidth, kHeight, 0xFF0000FF);
    window_->Repaint();
    window_->Repaint();
    auto* getter = new host::PropertyObject(
        [](tTJSVariant* result, tjs_int, tTJSVariant**, iTJSDispatch2* layer) {
          // Destroys the layer that is being asked and then still answers visible, so the walk
          // gets a yes for a child that no longer exists.
          layer->Invalidate(0, nullptr, layer);
          *result = tTJSVariant(1);
          return kTjsOk;
        },
        nullptr);
    ASSERT_EQ(SetProperty(layers_[0], L"d3dvisible", tTJSVariant(getter)), kTjsOk);
    // The layer holds its own reference to the getter, so the one from new is given back.
    getter->Release();
    // Counts the children before the getter has run, so the drop to 1 below is its doing.
    ASSERT_EQ(device_->children().size(), 2u);
    // Calls the hook directly, which runs the update without a drawing before it; in the other
    // pass Repaint is the first to ask.
    if (updateAsksFirst) hook()->OnContinuousCallback(0);
    window_->Repaint();
    window_->Repaint();
    EXPECT_EQ(device_->children().size(), 1u);
    EXPECT_EQ(PresentedPixelsOtherThan([](int, int) { return 0x0000FFu; }), 0);
    // The second pass needs its own pair of layers, with the one that gets the getter at index 0
    // again.
    layers_.clear();
  }
}

TEST_F(DrawDeviceTest, MouseAndCursorCoordinatesAreScaledBetweenWindowAndLayer) {
  GiveDeviceToWindow();
  // Window 800 x 600 and layer 400 x 300: coordinates are halved on the way to the layer and
  // doubled on the way back.
  SetInnerSize(800, 600);
  host::LayerObject& layer = AddPrimaryLayer(400, 300);
  host::LayerManager* manager = window_->ManagerOf(&layer);
  iTVPDrawDevice* device = window_->drawDevice();
  using Kind = host::MouseEvent::Kind;

  device->OnMouseButtonDown(100, 50, 1, 4);
  device->OnMouseButtonUp(101, 51, 2, 0);
  // The last window pixel must stay inside the layer: 799 * 400 / 800 is 399.5 and gives 399, and
  // 599 * 300 / 600 gives 299.
  device->OnMousePointerMove(799, 599, 8);
  device->OnMouseWheelTurn(3, 120, 100, 50);
  ASSERT_EQ(manager->mouseEvents().size(), 4u);
  const host::MouseEvent& down = manager->mouseEvents()[0];
  EXPECT_EQ(down.kind, Kind::Down);
  EXPECT_EQ(down.x, 50);
  EXPECT_EQ(down.y, 25);
  EXPECT_EQ(down.button, 1);
  EXPECT_EQ(down.flags, 4u);
  EXPECT_EQ(manager->mouseEvents()[1].x, 50);  // 101 * 400 / 800, truncated
  EXPECT_EQ(manager->mouseEvents()[1].y, 25);
  EXPECT_EQ(manager->mouseEvents()[2].x, 399);
  EXPECT_EQ(manager->mouseEvents()[2].y, 299);
  const host::MouseEvent& wheel = manager->mouseEvents()[3];
  EXPECT_EQ(wheel.kind, Kind::Wheel);
  EXPECT_EQ(wheel.flags, 3u);
  EXPECT_EQ(wheel.delta, 120);
  EXPECT_EQ(wheel.x, 50);
  EXPECT_EQ(wheel.y, 25);

  // The way back: 50 * 800 / 400 = 100 and 25 * 600 / 300 = 50 in window coordinates.
  device->SetCursorPoint(manager, 50, 25);
  EXPECT_EQ(window_->cursorX(), 100);
  EXPECT_EQ(window_->cursorY(), 50);
  window_->SetCursorPoint(300, 200);
  tjs_int x = 0, y = 0;
  device->GetCursorPoint(manager, x, y);
  EXPECT_EQ(x, 150);
  EXPECT_EQ(y, 100);

  // The window rectangle, mapped to the layer and grown by one pixel.
  device->InvalidateArea(tTVPRect{0, 0, 800, 600});
  ASSERT_FALSE(manager->redeliveryRequests().empty());
  const tTVPRect& asked = manager->redeliveryRequests().back();
  EXPECT_EQ(asked.left, 0);
  EXPECT_EQ(asked.top, 0);
  // 800 * 400 / 800 + 1 = 401 and 600 * 300 / 600 + 1 = 301, while left and top stay at 0.
  EXPECT_EQ(asked.right, 401);
  EXPECT_EQ(asked.bottom, 301);

  // A destination of width 0 maps every x to 0; the position takes no part.
  device->SetDestination(tTVPRect{5, 7, 5, 607});
  device->OnMouseButtonDown(700, 100, 1, 0);
  EXPECT_EQ(manager->mouseEvents().back().x, 0);
  EXPECT_EQ(manager->mouseEvents().back().y, 50);
}

TEST_F(DrawDeviceTest, TheHookIsArmedOnceWindowAndSizeAreKnownInEitherOrder) {
  // The window first, its size later.
  GiveDeviceToWindow();
  EXPECT_FALSE(device_->hooked());
  // A width with a height of 0 is not yet a usable size, so the hook has to wait for the second
  // dimension.
  SetInnerSize(kWidth, 0);
  EXPECT_FALSE(device_->hooked());
  SetInnerSize(kWidth, kHeight);
  EXPECT_TRUE(device_->hooked());
  EXPECT_TRUE(host().events().Contains(hook()));
  EXPECT_EQ(GetProperty(deviceObject_, L"destWidth").value.AsInteger(), kWidth);
  EXPECT_EQ(GetProperty(deviceObject_, L"destHeight").value.AsInteger(), kHeight);

  // The size first: a second device armed once.
  tTJSVariant otherObject = NewObject(L"DrawDeviceD3D").value;
  auto* other = NativeObjectOf<DrawDeviceD3D>(otherObject.AsObjectNoAddRef());
  tTVPContinuousEventCallbackIntf* otherHook = static_cast<LayerBase*>(other);
  // The window already has its size, so handing it over is enough to arm the new device.
  ASSERT_EQ(SetProperty(windowObject_, L"drawDevice", GetProperty(otherObject, L"interface").value),
            kTjsOk);
  EXPECT_TRUE(other->hooked());
  // Counts the calls to add, which also reveals a repeated one that the event list itself would
  // ignore.
  EXPECT_EQ(host().events().addsOf(otherHook), 1);
  // The first device lost its window and its hook.
  EXPECT_FALSE(device_->hooked());
  EXPECT_FALSE(host().events().Contains(hook()));
  EXPECT_EQ(host().events().addsOf(hook()), 1);
  EXPECT_EQ(host().events().removesOf(hook()), 1);

  // Destroying the armed device removes its hook, once.
  host::InvalidateObject(otherObject);
  // The hook must leave the event list together with the device, or the next frame would call a
  // deleted object.
  EXPECT_FALSE(host().events().Contains(otherHook));
  EXPECT_EQ(host().events().removesOf(otherHook), 1);
  EXPECT_EQ(window_->drawDevice(), nullptr);
}

TEST_F(DrawDeviceTest, EachHostFrameAdvancesTheVisibleChildrenAndAChangeAsksForARepaint) {
  GiveDeviceToWindow();
  SetInnerSize(kWidth, kHeight);
  // Declared before the child because the child's destructor still writes to the log.
  CallLog log;
  RecordingChild child("c", log);
  child.SetParent(device_);
  // Setting up has already asked for repaints, so the checks below count from this number.
  const int requests = window_->repaintRequests();
  host().PumpFrame();
  EXPECT_EQ(CallsOf(log, ":update").size(), 1u);
  EXPECT_EQ(window_->repaintRequests(), requests);
  // The frame before returned no change and asked for nothing; now Update reports one, and exactly
  // one request must follow.
  child.changes = true;
  host().PumpFrame();
  EXPECT_EQ(CallsOf(log, ":update").size(), 2u);
  EXPECT_EQ(window_->repaintRequests(), requests + 1);
  // A hidden child is not updated at all, so the count stays at 2 and its pending change causes
  // nothing.
  child.visible = false;
  host().PumpFrame();
  EXPECT_EQ(CallsOf(log, ":update").size(), 2u);
}

TEST_F(DrawDeviceTest, AnotherPositionMovesTheCornersAndAnotherSizeRebuildsTheDevice) {
  host::LayerObject& layer = ShowOneLayer();
  CallLog log;
  RecordingChild child("c", log);
  child.SetParent(device_);
  D3DAdaptor* adaptor = device_->adaptor();
  ASSERT_NE(adaptor, nullptr);
  // Removes what attaching the child logged, so that any entry from here on comes from
  // SetDestination.
  log.clear();
  device_->SetDestination(tTVPRect{10, 20, 10 + kWidth, 20 + kHeight});
  // A move alone keeps the same adaptor, and the child hears nothing of it.
  EXPECT_EQ(device_->adaptor(), adaptor);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(device_->corners()[0].x, 10);
  // The first corner starts at the new left, 10, and the last one ends at 20 + 48 = 68.
  EXPECT_EQ(device_->corners()[3].y, 20 + kHeight);

  device_->SetDestination(tTVPRect{0, 0, 32, 24});
  // A new size drops the device at once: the child releases its objects and the layer loses its
  // texture. The hook stays armed, and the next repaint builds everything anew at 32 x 24.
  EXPECT_EQ(device_->adaptor(), nullptr);
  EXPECT_THAT(log, ::testing::ElementsAre("c:release"));
  EXPECT_EQ(InfoOf(layer)->texture(), nullptr);
  EXPECT_TRUE(device_->hooked());
  window_->Repaint();
  ASSERT_NE(device_->adaptor(), nullptr);
  EXPECT_EQ(device_->adaptor()->GetTargetWidth(), 32);
  EXPECT_NE(InfoOf(layer)->texture(), nullptr);
}

TEST_F(DrawDeviceTest, AResizedLayerGetsANewTextureAndIsDeliveredAgain) {
  host::LayerObject& layer = ShowOneLayer();
  LayerTexture* before = InfoOf(layer)->texture();
  ASSERT_NE(before, nullptr);
  ASSERT_EQ(SetProperty(layers_[0], L"imageWidth", tTJSVariant(32)), kTjsOk);
  // The new texture is there as soon as the size changes, without waiting for a repaint.
  ASSERT_NE(InfoOf(layer)->texture(), nullptr);
  // The latest request covers the whole resized image, 32 x 48, because a new texture holds
  // nothing of the old picture.
  const tTVPRect& asked = window_->ManagerOf(&layer)->redeliveryRequests().back();
  EXPECT_EQ(asked.right, 32);
  EXPECT_EQ(asked.bottom, kHeight);
  // A layer without an image has no texture and is not drawn.
  ASSERT_EQ(SetProperty(layers_[0], L"imageHeight", tTJSVariant(0)), kTjsOk);
  // A height of 0 is enough to make the image empty, and the frame below shows just the black
  // background.
  EXPECT_EQ(InfoOf(layer)->texture(), nullptr);
  window_->Repaint();
  EXPECT_EQ(PresentedPixelsOtherThan([](int, int) { return 0u; }), 0);
}

TEST_F(DrawDeviceTest, PrimaryLayersListTheManagersLayersAndChildrenOnlyScriptChildren) {
  GiveDeviceToWindow();
  AddPrimaryLayer(8, 8);
  AddPrimaryLayer(4, 4);
  EXPECT_EQ(device_->children().size(), 2u);
  // Taken before the Array exists, as the number that the layer must return to once the Array is
  // gone.
  const tjs_uint references = Layer(0).references();
  host::ScriptResult layers = GetProperty(deviceObject_, L"primaryLayers");
  const std::vector<tTJSVariant>* items = host::ArrayItems(layers.object());
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->size(), 2u);
  EXPECT_EQ(items->at(0).AsObjectNoAddRef(), layers_[0].AsObjectNoAddRef());
  EXPECT_EQ(items->at(1).AsObjectNoAddRef(), layers_[1].AsObjectNoAddRef());
  // The host lends the layers: once the Array goes, every layer has the
  // references it had before.
  layers = host::ScriptResult();
  EXPECT_EQ(Layer(0).references(), references);
  host::ScriptResult children = GetProperty(deviceObject_, L"children");
  // The device has two children at this point, but both stand for layer managers, which the
  // script's list leaves out.
  EXPECT_TRUE(host::ArrayItems(children.object())->empty());
  // A layer that goes takes its manager and the manager's child with it.
  host::InvalidateObject(layers_[0]);
  EXPECT_EQ(device_->children().size(), 1u);
  // Reading the property again gives a new Array that reflects the managers left.
  EXPECT_EQ(host::ArrayItems(GetProperty(deviceObject_, L"primaryLayers").object())->size(), 1u);
}

TEST_F(DrawDeviceTest, DestroyingTheDeviceFirstLeavesTheWindowAndItsManagersClean) {
  host::LayerObject& layer = ShowOneLayer();
  host::LayerManager* manager = window_->ManagerOf(&layer);
  ASSERT_NE(manager->GetDeviceData(), nullptr);
  host::InvalidateObject(deviceObject_);
  // The manager outlives the device here, so its device data must be cleared and not point at a
  // deleted record.
  EXPECT_EQ(manager->GetDeviceData(), nullptr);
  EXPECT_EQ(window_->drawDevice(), nullptr);
  EXPECT_EQ(seam.state().liveDevices, 0);
  EXPECT_FALSE(host().events().Contains(hook()));
  // The window goes on without a device.
  window_->Repaint();
  // Adding and resizing layers normally informs the device, so both must also work when the window
  // has none.
  AddPrimaryLayer(4, 4);
  ASSERT_EQ(SetProperty(layers_[0], L"imageWidth", tTJSVariant(8)), kTjsOk);
}

TEST_F(DrawDeviceTest, DestroyingTheWindowFirstDetachesItsManagersFromTheDevice) {
  ShowOneLayer();
  ASSERT_EQ(device_->children().size(), 1u);
  // The window takes its managers with it, and the device must let go of their children, its
  // adaptor and its hook although its own script object lives on.
  host::InvalidateObject(windowObject_);
  EXPECT_TRUE(device_->children().empty());
  EXPECT_EQ(device_->adaptor(), nullptr);
  EXPECT_FALSE(device_->hooked());
  EXPECT_TRUE(host::ArrayItems(GetProperty(deviceObject_, L"primaryLayers").object())->empty());
  EXPECT_EQ(seam.state().liveDevices, 0);
  // The device still answers its script, and the orphaned layer its own.
  EXPECT_EQ(SetProperty(deviceObject_, L"clearColor", tTJSVariant(1)), kTjsOk);
  // The layer has lost its window and its manager, yet changing its size must still succeed.
  ASSERT_EQ(SetProperty(layers_[0], L"imageWidth", tTJSVariant(8)), kTjsOk);
}

}  // namespace
}  // namespace lm3::test
