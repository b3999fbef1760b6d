/*
 * Checks layers and windows as a plug-in meets them: through properties, addresses passed as
 * integers and functions found by signature. The layer tests write pixels through the reported
 * buffer address and pitch and read them back from the LayerObject, so address, pitch and row
 * order have to agree. The window test hands over a drawing device by address, follows the link
 * from both sides and then undoes it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "host/layer_class.h"
#include "host/script.h"
#include "host/window_class.h"
#include "host_fixture.h"
#include "host_function_access.h"

namespace lm3::host::test {
namespace {

using LayerTest = HostTest;

// Reads a layer property the way a plug-in does: through the Layer class
// object, with the layer as the object.
tjs_int64 ReadThroughClass(Host& host, const tTJSVariant& layer, const wchar_t* name) {
  tTJSVariant value;
  EXPECT_EQ(host.layerClass()->PropGet(0, name, &value, layer.AsObjectNoAddRef()), kTjsOk);
  return value.AsInteger();
}

TEST_F(LayerTest, GivesItsImageBufferToWhoeverWritesIt) {
  ScriptResult made = NewObject(L"Layer", {tTJSVariant(3), tTJSVariant(2)});
  ASSERT_TRUE(made.ok());
  auto* layer = dynamic_cast<LayerObject*>(made.object());
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(ReadThroughClass(host(), made.value, L"imageWidth"), 3);
  EXPECT_EQ(ReadThroughClass(host(), made.value, L"imageHeight"), 2);
  // The pitch is in bytes: 3 pixels of 4 bytes.
  EXPECT_EQ(ReadThroughClass(host(), made.value, L"mainImageBufferPitch"), 12);
  auto* row0 = reinterpret_cast<uint32_t*>(
      static_cast<uintptr_t>(ReadThroughClass(host(), made.value, L"mainImageBufferForWrite")));
  // The pointer counts whole pixels, so a row is 3 steps and not 12.
  row0[3 + 1] = 0xFF112233;  // second row, second pixel
  EXPECT_EQ(layer->Pixel(1, 1), 0xFF112233u);
  EXPECT_TRUE(CallMethod(made.value, L"update").ok());
  EXPECT_EQ(layer->updates(), 1);
  EXPECT_EQ(SetProperty(made.value, L"mainImageBufferPitch", tTJSVariant(4)), kTjsAccessDenied);
}

TEST_F(LayerTest, BottomUpStorageHasANegativePitch) {
  ScriptResult made = NewObject(L"Layer", {tTJSVariant(2), tTJSVariant(3)});
  auto* layer = dynamic_cast<LayerObject*>(made.object());
  layer->StoreBottomUp(true);
  // The reported address is that of the top row, and each next row lies 2 x 4 = 8 bytes lower in
  // memory.
  EXPECT_EQ(GetProperty(made.value, L"mainImageBufferPitch").value.AsInteger(), -8);
  auto* row0 = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(
      GetProperty(made.value, L"mainImageBufferForWrite").value.AsInteger()));
  uint32_t pixel = 0xAABBCCDD;
  // 2 * -8 + 4 = -12, so the pixel is written 12 bytes before the address the layer reported.
  std::memcpy(row0 + 2 * -8 + 4, &pixel, 4);  // row 2, pixel 1
  EXPECT_EQ(layer->Pixel(1, 2), pixel);
}

TEST_F(LayerTest, ResizingRemakesTheImage) {
  ScriptResult made = NewObject(L"Layer");
  // A layer made without arguments has no image yet, which shows as a zero address.
  EXPECT_EQ(GetProperty(made.value, L"mainImageBufferForWrite").value.AsInteger(), 0);
  EXPECT_EQ(SetProperty(made.value, L"imageWidth", tTJSVariant(4)), kTjsOk);
  EXPECT_EQ(SetProperty(made.value, L"imageHeight", tTJSVariant(5)), kTjsOk);
  EXPECT_EQ(GetProperty(made.value, L"mainImageBufferPitch").value.AsInteger(), 16);
  EXPECT_NE(GetProperty(made.value, L"mainImageBufferForWrite").value.AsInteger(), 0);
}

TEST_F(LayerTest, LayerMembersFailOnOtherObjects) {
  ScriptResult array = NewObject(L"Array");
  tTJSVariant value;
  // The class object takes any object as the layer, so it has to check the class itself before it
  // reads a native member.
  EXPECT_EQ(host().layerClass()->PropGet(0, L"imageWidth", &value, array.object()),
            kTjsNativeClassMismatch);
}

TEST_F(LayerTest, NativeLayersLeadBackToTheirScriptObjects) {
  ScriptResult made = NewObject(L"Layer", {tTJSVariant(1), tTJSVariant(1)});
  auto* layer = dynamic_cast<LayerObject*>(made.object());
  EXPECT_EQ(HostFunction<TVPGetObjectFrom_NI_BaseLayerFunction>()(layer->native()), made.object());
  EXPECT_EQ(HostFunction<TVPGetObjectFrom_NI_BaseLayerFunction>()(nullptr), nullptr);
}

// Opens the base class's hostWindow_ to the test, which shows whether the window has set or
// cleared the device's link to it.
class RecordingDevice : public tTVPDrawDevice {
 public:
  HostWindow* window() const { return hostWindow_; }
};

using WindowTest = HostTest;

TEST_F(WindowTest, TakesADrawingDeviceByItsInterfaceAddress) {
  ScriptResult window = NewObject(L"Window");
  // Made with new because Destruct ends it below. The address passed must be that of the
  // iTVPDrawDevice base, hence the static_cast before the reinterpret_cast: a base's address can
  // differ from the object's own.
  auto* device = new RecordingDevice;
  // A script passes the address as the sign-extended 64-bit integer.
  auto address = static_cast<tjs_int64>(reinterpret_cast<intptr_t>(
      static_cast<iTVPDrawDevice*>(device)));
  ASSERT_EQ(SetProperty(window.value, L"drawDevice", tTJSVariant(address)), kTjsOk);
  auto* hostWindow = dynamic_cast<WindowObject*>(window.object());
  EXPECT_EQ(device->window(), static_cast<HostWindow*>(hostWindow));
  EXPECT_EQ(GetProperty(window.value, L"drawDevice").value.AsInteger(), address);
  device->OnLayerImageChanged(nullptr);
  EXPECT_EQ(hostWindow->repaintRequests(), 1);
  ASSERT_EQ(SetProperty(window.value, L"drawDevice", tTJSVariant(0)), kTjsOk);
  // Reads the device, so it has to come before Destruct.
  EXPECT_EQ(device->window(), nullptr);
  device->Destruct();
}

}  // namespace
}  // namespace lm3::host::test
