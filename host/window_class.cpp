#include "host/window_class.h"

namespace lm3::host {

void WindowObject::SetDrawDevice(iTVPDrawDevice* device) {
  if (device == device_) return;
  if (device_) device_->SetWindowInterface(nullptr);
  device_ = device;
  if (device_) device_->SetWindowInterface(this);
}

void TJS_INTF_METHOD WindowObject::GetCursorPoint(tjs_int& x, tjs_int& y) {
  x = cursorX_;
  y = cursorY_;
}

void TJS_INTF_METHOD WindowObject::SetCursorPoint(tjs_int x, tjs_int y) {
  cursorX_ = x;
  cursorY_ = y;
}

namespace {

class WindowClass final : public ClassObject {
 public:
  WindowClass() : ClassObject(L"Window") {
    AddProperty(
        L"drawDevice",
        [](tTJSVariant* result, tjs_int, tTJSVariant**, iTJSDispatch2* objthis) {
          auto* window = dynamic_cast<WindowObject*>(objthis);
          if (!window) return kTjsNativeClassMismatch;
          *result = tTJSVariant(
              static_cast<tjs_int64>(reinterpret_cast<intptr_t>(window->drawDevice())));
          return kTjsOk;
        },
        [](tTJSVariant*, tjs_int, tTJSVariant** param, iTJSDispatch2* objthis) {
          auto* window = dynamic_cast<WindowObject*>(objthis);
          if (!window) return kTjsNativeClassMismatch;
          // The address arrives sign-extended to 64 bits; its low 32 bits are the pointer.
          auto address = static_cast<uintptr_t>(param[0]->AsInteger());
          window->SetDrawDevice(reinterpret_cast<iTVPDrawDevice*>(address));
          return kTjsOk;
        });
  }

 protected:
  tjs_error ConstructSelf(iTJSDispatch2** result, tjs_int, tTJSVariant**) override {
    if (!result) return kTjsInvalidParameter;
    *result = new WindowObject(this);
    return kTjsOk;
  }
};

}  // namespace

ClassObject* CreateWindowClass() { return new WindowClass(); }

}  // namespace lm3::host
