// The host's Window as far as a drawing device sees it: a script gives it a
// device by writing the device's interface address to "drawDevice"; the
// window then hands the device its HostWindow interface. The window counts
// repaint requests and keeps a cursor position for tests.
#pragma once

#include "host/api/draw_device.h"
#include "host/script_object.h"

namespace lm3::host {

class WindowObject final : public ScriptObject, public HostWindow {
 public:
  explicit WindowObject(ScriptObject* windowClass) : ScriptObject(windowClass) {}

  // Takes `device` (null: none) and gives it this window's interface; the
  // previous device is told it has no window any more.
  void SetDrawDevice(iTVPDrawDevice* device);
  iTVPDrawDevice* drawDevice() const { return device_; }

  void TJS_INTF_METHOD RequestRepaint() override { ++repaintRequests_; }
  void TJS_INTF_METHOD GetCursorPoint(tjs_int& x, tjs_int& y) override;
  void TJS_INTF_METHOD SetCursorPoint(tjs_int x, tjs_int y) override;

  int repaintRequests() const { return repaintRequests_; }
  tjs_int cursorX() const { return cursorX_; }
  tjs_int cursorY() const { return cursorY_; }

 private:
  iTVPDrawDevice* device_ = nullptr;
  int repaintRequests_ = 0;
  tjs_int cursorX_ = 0;
  tjs_int cursorY_ = 0;
};

// The Window class object (one reference for the caller).
ClassObject* CreateWindowClass();

}  // namespace lm3::host
