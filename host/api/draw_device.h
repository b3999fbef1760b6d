// The host's drawing-device interface: a Window hands its drawing device the
// composed bitmaps of its layer managers, input events and frame requests.
// iTVPDrawDevice is what the window calls; tTVPDrawDevice is the base class
// a plug-in's device derives from, with the host's default behaviour for
// every operation it does not override. HostWindow and HostLayerManager are
// the window and layer managers as the device calls them.
#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

#include "host/api/tjs_base.h"

class tTJSNI_BaseLayer;

struct tTVPRect {
  tjs_int left = 0;
  tjs_int top = 0;
  tjs_int right = 0;
  tjs_int bottom = 0;
  tjs_int get_width() const { return right - left; }
  tjs_int get_height() const { return bottom - top; }
};

// Mouse button and the shift state as the host passes them.
using tTVPMouseButton = tjs_int;
using tTVPShiftState = tjs_uint32;

class HostLayerManager {
 public:
  // Data the drawing device keeps per layer manager; null until set.
  virtual void TJS_INTF_METHOD SetDeviceData(void* data) = 0;
  virtual void* TJS_INTF_METHOD GetDeviceData() = 0;
  // The manager's primary layer (see TVPGetObjectFrom_NI_BaseLayer).
  virtual tTJSNI_BaseLayer* TJS_INTF_METHOD GetLayerObject() = 0;
  // False when the manager has no primary layer.
  virtual bool TJS_INTF_METHOD GetLayerImageSize(tjs_int& width, tjs_int& height) = 0;
  // Asks the host to deliver this part of the layer image again.
  virtual void TJS_INTF_METHOD RequestRedelivery(const tTVPRect& rect) = 0;
  virtual void TJS_INTF_METHOD MouseButtonDown(tjs_int x, tjs_int y, tTVPMouseButton button,
                                               tTVPShiftState flags) = 0;
  virtual void TJS_INTF_METHOD MouseButtonUp(tjs_int x, tjs_int y, tTVPMouseButton button,
                                             tTVPShiftState flags) = 0;
  virtual void TJS_INTF_METHOD MousePointerMove(tjs_int x, tjs_int y, tTVPShiftState flags) = 0;
  virtual void TJS_INTF_METHOD MouseWheelTurn(tTVPShiftState shift, tjs_int delta, tjs_int x,
                                              tjs_int y) = 0;

 protected:
  ~HostLayerManager() = default;
};

class iTVPDrawDevice;

class HostWindow {
 public:
  // The window's contents should be shown again (the host then calls
  // ShowFrame on its drawing device).
  virtual void TJS_INTF_METHOD RequestRepaint() = 0;
  virtual void TJS_INTF_METHOD GetCursorPoint(tjs_int& x, tjs_int& y) = 0;
  virtual void TJS_INTF_METHOD SetCursorPoint(tjs_int x, tjs_int y) = 0;
  // The window's drawing device is being destroyed by its owner: the window
  // forgets it and calls it no more.
  virtual void TJS_INTF_METHOD DrawDeviceDestroyed(iTVPDrawDevice* device) = 0;

 protected:
  ~HostWindow() = default;
};

class iTVPDrawDevice {
 public:
  virtual void TJS_INTF_METHOD SetWindowInterface(HostWindow* window) = 0;
  virtual void TJS_INTF_METHOD AttachLayerManager(HostLayerManager* manager) = 0;
  virtual void TJS_INTF_METHOD DetachLayerManager(HostLayerManager* manager) = 0;
  // The window to draw into, and whether it is the main window.
  virtual void TJS_INTF_METHOD SetWindow(HWND window, bool isMainWindow) = 0;
  // The part of the window the layers are shown in.
  virtual void TJS_INTF_METHOD SetDestination(const tTVPRect& rect) = 0;
  virtual void TJS_INTF_METHOD OnLayerResized(HostLayerManager* manager) = 0;
  virtual void TJS_INTF_METHOD OnLayerImageChanged(HostLayerManager* manager) = 0;
  virtual void TJS_INTF_METHOD OnMouseButtonDown(tjs_int x, tjs_int y, tTVPMouseButton button,
                                                 tTVPShiftState flags) = 0;
  virtual void TJS_INTF_METHOD OnMouseButtonUp(tjs_int x, tjs_int y, tTVPMouseButton button,
                                               tTVPShiftState flags) = 0;
  virtual void TJS_INTF_METHOD OnMousePointerMove(tjs_int x, tjs_int y, tTVPShiftState flags) = 0;
  virtual void TJS_INTF_METHOD OnMouseWheelTurn(tTVPShiftState shift, tjs_int delta, tjs_int x,
                                                tjs_int y) = 0;
  virtual void TJS_INTF_METHOD GetCursorPoint(HostLayerManager* manager, tjs_int& x,
                                              tjs_int& y) = 0;
  virtual void TJS_INTF_METHOD SetCursorPoint(HostLayerManager* manager, tjs_int x,
                                              tjs_int y) = 0;
  // Window coordinates that need drawing again.
  virtual void TJS_INTF_METHOD InvalidateArea(const tTVPRect& rect) = 0;
  virtual void TJS_INTF_METHOD ShowFrame() = 0;
  // One bitmap completion: Start, any number of DeliverBitmap, End. `bits`
  // is a 32-bit bitmap described by `info`; `cliprect` is the part of it
  // that goes to (x, y) of the layer image.
  virtual void TJS_INTF_METHOD StartBitmapCompletion(HostLayerManager* manager) = 0;
  virtual void TJS_INTF_METHOD DeliverBitmap(HostLayerManager* manager, tjs_int x, tjs_int y,
                                             const void* bits, const BITMAPINFO* info,
                                             const tTVPRect& cliprect, tjs_int type,
                                             tjs_int opacity) = 0;
  virtual void TJS_INTF_METHOD EndBitmapCompletion(HostLayerManager* manager) = 0;
  // Deletes the whole device.
  virtual void TJS_INTF_METHOD Destruct() = 0;

 protected:
  ~iTVPDrawDevice() = default;
};

// The host's base drawing device: keeps the window interface, the target
// window, the destination and the layer managers (the first one is the
// primary), sends input to the primary manager unmapped, and otherwise does
// nothing. A window only borrows its device: whoever made the device
// destroys it, and its window hears of that.
class tTVPDrawDevice : public iTVPDrawDevice {
 public:
  tTVPDrawDevice() = default;
  virtual ~tTVPDrawDevice() {
    if (hostWindow_) hostWindow_->DrawDeviceDestroyed(this);
  }
  tTVPDrawDevice(const tTVPDrawDevice&) = delete;
  tTVPDrawDevice& operator=(const tTVPDrawDevice&) = delete;

  void TJS_INTF_METHOD SetWindowInterface(HostWindow* window) override { hostWindow_ = window; }
  void TJS_INTF_METHOD AttachLayerManager(HostLayerManager* manager) override {
    AddLayerManager(manager);
  }
  void TJS_INTF_METHOD DetachLayerManager(HostLayerManager* manager) override {
    RemoveLayerManager(manager);
  }
  void TJS_INTF_METHOD SetWindow(HWND window, bool isMainWindow) override {
    targetWindow_ = window;
    isMainWindow_ = isMainWindow;
  }
  void TJS_INTF_METHOD SetDestination(const tTVPRect& rect) override { destination_ = rect; }
  void TJS_INTF_METHOD OnLayerResized(HostLayerManager* manager) override {
    NotifyLayerResize(manager);
  }
  void TJS_INTF_METHOD OnLayerImageChanged(HostLayerManager*) override {
    if (hostWindow_) hostWindow_->RequestRepaint();
  }
  void TJS_INTF_METHOD OnMouseButtonDown(tjs_int x, tjs_int y, tTVPMouseButton button,
                                         tTVPShiftState flags) override {
    if (HostLayerManager* primary = GetPrimaryLayerManager())
      primary->MouseButtonDown(x, y, button, flags);
  }
  void TJS_INTF_METHOD OnMouseButtonUp(tjs_int x, tjs_int y, tTVPMouseButton button,
                                       tTVPShiftState flags) override {
    if (HostLayerManager* primary = GetPrimaryLayerManager())
      primary->MouseButtonUp(x, y, button, flags);
  }
  void TJS_INTF_METHOD OnMousePointerMove(tjs_int x, tjs_int y, tTVPShiftState flags) override {
    if (HostLayerManager* primary = GetPrimaryLayerManager())
      primary->MousePointerMove(x, y, flags);
  }
  void TJS_INTF_METHOD OnMouseWheelTurn(tTVPShiftState shift, tjs_int delta, tjs_int x,
                                        tjs_int y) override {
    if (HostLayerManager* primary = GetPrimaryLayerManager())
      primary->MouseWheelTurn(shift, delta, x, y);
  }
  void TJS_INTF_METHOD GetCursorPoint(HostLayerManager*, tjs_int& x, tjs_int& y) override {
    if (hostWindow_) hostWindow_->GetCursorPoint(x, y);
  }
  void TJS_INTF_METHOD SetCursorPoint(HostLayerManager*, tjs_int x, tjs_int y) override {
    if (hostWindow_) hostWindow_->SetCursorPoint(x, y);
  }
  void TJS_INTF_METHOD InvalidateArea(const tTVPRect&) override {}
  void TJS_INTF_METHOD ShowFrame() override {}
  void TJS_INTF_METHOD StartBitmapCompletion(HostLayerManager*) override {}
  void TJS_INTF_METHOD DeliverBitmap(HostLayerManager*, tjs_int, tjs_int, const void*,
                                     const BITMAPINFO*, const tTVPRect&, tjs_int,
                                     tjs_int) override {}
  void TJS_INTF_METHOD EndBitmapCompletion(HostLayerManager*) override {}
  void TJS_INTF_METHOD Destruct() override { delete this; }

 protected:
  void AddLayerManager(HostLayerManager* manager) {
    if (std::find(managers_.begin(), managers_.end(), manager) == managers_.end())
      managers_.push_back(manager);
  }
  void RemoveLayerManager(HostLayerManager* manager) {
    managers_.erase(std::remove(managers_.begin(), managers_.end(), manager), managers_.end());
  }
  // A layer of `manager` changed size: the window shows it again.
  void NotifyLayerResize(HostLayerManager*) {
    if (hostWindow_) hostWindow_->RequestRepaint();
  }
  HostLayerManager* GetPrimaryLayerManager() const {
    return managers_.empty() ? nullptr : managers_.front();
  }

  HostWindow* hostWindow_ = nullptr;
  HWND targetWindow_ = nullptr;
  bool isMainWindow_ = false;
  tTVPRect destination_;
  std::vector<HostLayerManager*> managers_;
};
