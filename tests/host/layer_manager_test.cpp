// A Window's primary layers, their layer managers and what the window tells
// its drawing device, seen from a device that records every call.
#include "host/layer_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/layer_class.h"
#include "host/script.h"
#include "host/window_class.h"
#include "host_fixture.h"

namespace lm3::host::test {
namespace {

using ::testing::ElementsAre;

// The arguments of one DeliverBitmap call. The clip and the height are copied, so they can be
// checked after the call has returned; bits is kept only to compare the address.
struct Delivery {
  tjs_int x, y;
  tTVPRect clip;
  LONG bitmapHeight;
  const void* bits;
};

// Writes each overridden call down by name, in order. The calls that set the window interface or
// attach and detach managers also go on to the base class, which keeps the links; the others are
// only recorded. A null window gets a name of its own, so that letting go can be told from setting
// up.
class RecordingDevice final : public tTVPDrawDevice {
 public:
  std::vector<std::string> calls;
  std::vector<Delivery> deliveries;
  HWND window = nullptr;
  tTVPRect destination;

  void TJS_INTF_METHOD SetWindowInterface(HostWindow* w) override {
    // Recorded before the base class acts, so a call that it set off in turn would be listed after
    // this one.
    calls.push_back(w ? "SetWindowInterface" : "SetWindowInterface(null)");
    tTVPDrawDevice::SetWindowInterface(w);
  }
  void TJS_INTF_METHOD AttachLayerManager(HostLayerManager* m) override {
    calls.push_back("Attach");
    tTVPDrawDevice::AttachLayerManager(m);
  }
  void TJS_INTF_METHOD DetachLayerManager(HostLayerManager* m) override {
    calls.push_back("Detach");
    tTVPDrawDevice::DetachLayerManager(m);
  }
  void TJS_INTF_METHOD SetWindow(HWND w, bool main) override {
    calls.push_back(w ? (main ? "SetWindow(main)" : "SetWindow") : "SetWindow(null)");
    window = w;
  }
  void TJS_INTF_METHOD SetDestination(const tTVPRect& rect) override {
    calls.push_back("SetDestination");
    destination = rect;
  }
  void TJS_INTF_METHOD OnLayerResized(HostLayerManager*) override { calls.push_back("Resized"); }
  void TJS_INTF_METHOD ShowFrame() override { calls.push_back("ShowFrame"); }
  void TJS_INTF_METHOD StartBitmapCompletion(HostLayerManager*) override {
    calls.push_back("Start");
  }
  void TJS_INTF_METHOD DeliverBitmap(HostLayerManager*, tjs_int x, tjs_int y, const void* bits,
                                     const BITMAPINFO* info, const tTVPRect& clip, tjs_int,
                                     tjs_int) override {
    calls.push_back("Deliver");
    deliveries.push_back({x, y, clip, info->bmiHeader.biHeight, bits});
  }
  void TJS_INTF_METHOD EndBitmapCompletion(HostLayerManager*) override { calls.push_back("End"); }
  HostWindow* hostWindow() const { return hostWindow_; }
};

// Holds the window and the layer as script references, which keep the objects alive while the
// tests use plain pointers and references to them.
class LayerManagerTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    windowObject_ = NewObject(L"Window").value;
    window_ = dynamic_cast<WindowObject*>(windowObject_.AsObjectNoAddRef());
  }
  void TearDown() override {
    // Both references are dropped before the base class destroys the host; as members they would
    // otherwise last until the fixture's destructor, after the host is gone.
    layerObject_.Clear();
    windowObject_.Clear();
    HostTest::TearDown();
  }
  // A layer made with a window and a void parent is a primary layer, which gets a manager in that
  // window. A second call replaces layerObject_, so a reference returned earlier must not be used
  // after it.
  LayerObject& MakePrimaryLayer(int width, int height) {
    layerObject_ = NewObject(L"Layer", {windowObject_, tTJSVariant()}).value;
    auto* layer = dynamic_cast<LayerObject*>(layerObject_.AsObjectNoAddRef());
    layer->Resize(width, height);
    return *layer;
  }

  tTJSVariant windowObject_;
  WindowObject* window_ = nullptr;
  tTJSVariant layerObject_;
};

TEST_F(LayerManagerTest, AWindowHandsItsDeviceTheManagersWindowAndDestination) {
  LayerObject& layer = MakePrimaryLayer(4, 3);
  ASSERT_EQ(SetProperty(windowObject_, L"innerWidth", tTJSVariant(40)), kTjsOk);
  ASSERT_EQ(SetProperty(windowObject_, L"innerHeight", tTJSVariant(30)), kTjsOk);
  RecordingDevice device;
  // The layer and the window's size were set before there was a device, so this one call has to
  // tell the device about all of them.
  window_->SetDrawDevice(&device);
  EXPECT_THAT(device.calls,
              ElementsAre("SetWindowInterface", "Attach", "SetWindow(main)", "SetDestination"));
  EXPECT_EQ(device.window, window_->handle());
  EXPECT_NE(device.window, nullptr);
  EXPECT_EQ(device.destination.get_width(), 40);
  EXPECT_EQ(device.destination.get_height(), 30);

  LayerManager* manager = window_->ManagerOf(&layer);
  ASSERT_NE(manager, nullptr);
  tjs_int width = 0, height = 0;
  EXPECT_TRUE(manager->GetLayerImageSize(width, height));
  EXPECT_EQ(width, 4);
  EXPECT_EQ(height, 3);
  EXPECT_EQ(LayerObject::FromNative(manager->GetLayerObject()), &layer);

  device.calls.clear();
  // Only the layer's image changes here, which gives "Resized"; the window's new width gives the
  // "SetDestination" after it.
  layer.Resize(5, 3);
  ASSERT_EQ(SetProperty(windowObject_, L"innerWidth", tTJSVariant(50)), kTjsOk);
  EXPECT_THAT(device.calls, ElementsAre("Resized", "SetDestination"));

  device.calls.clear();
  window_->SetDrawDevice(nullptr);
  // The managers go first and the window interface last, so the device still has its window while
  // it detaches them.
  EXPECT_THAT(device.calls, ElementsAre("Detach", "SetWindow(null)", "SetWindowInterface(null)"));
}

TEST_F(LayerManagerTest, RepaintDeliversTheRequestedPartsClippedToTheImage) {
  for (bool bottomUp : {false, true}) {
    LayerObject& layer = MakePrimaryLayer(8, 6);
    layer.StoreBottomUp(bottomUp);
    RecordingDevice device;
    window_->SetDrawDevice(&device);
    LayerManager* manager = window_->ManagerOf(&layer);
    // Left, top, right, bottom: on the 8 x 6 image {-2, 1, 4, 9} is cut to {0, 1, 4, 6}, the
    // values expected below.
    manager->RequestRedelivery(tTVPRect{-2, 1, 4, 9});
    // The right edge is exclusive, so a part that starts at x = 8 keeps nothing of an image 8 wide
    // and must not lead to a second "Deliver".
    manager->RequestRedelivery(tTVPRect{8, 0, 12, 6});  // wholly outside
    device.calls.clear();
    window_->Repaint();
    EXPECT_THAT(device.calls, ElementsAre("Start", "Deliver", "End", "ShowFrame"));
    ASSERT_EQ(device.deliveries.size(), 1u);
    const Delivery& delivery = device.deliveries[0];
    EXPECT_EQ(delivery.x, 0);
    EXPECT_EQ(delivery.y, 1);
    EXPECT_EQ(delivery.clip.right, 4);
    EXPECT_EQ(delivery.clip.bottom, 6);
    // The bitmap as the image lies in memory: bottom-up has a positive height.
    EXPECT_EQ(delivery.bitmapHeight, bottomUp ? 6 : -6);
    // The bits start at the same pixels() address in both storage orders; only the sign of the
    // height tells the device which row comes first.
    EXPECT_EQ(delivery.bits, layer.pixels());
    // A repaint uses the requests up, so the next one does not deliver them again.
    EXPECT_TRUE(manager->redeliveryRequests().empty());
    // The device ends with this pass of the loop while the window goes on to the next, so the
    // window has to let go of it first.
    window_->SetDrawDevice(nullptr);
  }
}

TEST_F(LayerManagerTest, WindowAndDeviceLetGoOfEachOther) {
  LayerObject& layer = MakePrimaryLayer(4, 4);
  {
    auto* device = new RecordingDevice;
    window_->SetDrawDevice(device);
    // A device destroyed by its owner: the window forgets it.
    device->Destruct();
    EXPECT_EQ(window_->drawDevice(), nullptr);
  }
  RecordingDevice device;
  window_->SetDrawDevice(&device);
  device.calls.clear();
  // A window that goes detaches its managers and its device, and its
  // primary layer lives on without it.
  InvalidateObject(windowObject_);
  // The same calls in the same order as when the device is taken away with SetDrawDevice(nullptr).
  EXPECT_THAT(device.calls, ElementsAre("Detach", "SetWindow(null)", "SetWindowInterface(null)"));
  EXPECT_EQ(device.hostWindow(), nullptr);
  EXPECT_EQ(layer.window(), nullptr);
  // Resizing would tell a manager and its window, so this shows that the layer also works with
  // neither.
  layer.Resize(2, 2);
  // A primary layer that goes takes its manager with it.
  tTJSVariant otherWindow = NewObject(L"Window").value;
  auto* other = dynamic_cast<WindowObject*>(otherWindow.AsObjectNoAddRef());
  tTJSVariant primary = NewObject(L"Layer", {otherWindow, tTJSVariant()}).value;
  // Making the layer is enough to give the window its manager; no device is needed.
  EXPECT_EQ(other->layerManagers().size(), 1u);
  // The variant still refers to the layer, so it is the invalidation that removes the manager and
  // not the release of the last reference.
  InvalidateObject(primary);
  EXPECT_TRUE(other->layerManagers().empty());
}

}  // namespace
}  // namespace lm3::host::test
