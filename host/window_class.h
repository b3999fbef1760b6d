// The host's Window as far as a drawing device sees it: a real (never shown)
// window of innerWidth x innerHeight client pixels, its primary layers with
// their layer managers, and the drawing device a script gives it by writing
// the device's interface address to "drawDevice". The window only borrows
// the device: it never deletes it, and forgets it when the device tells it
// that it is being destroyed. The window counts repaint requests and keeps a
// cursor position for tests.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "host/api/draw_device.h"
#include "host/layer_manager.h"
#include "host/script_object.h"

namespace lm3::host {

class LayerObject;

class WindowObject final : public ScriptObject, public HostWindow {
 public:
  explicit WindowObject(ScriptObject* windowClass);

  // Takes `device` (null: none): the previous device loses its layer
  // managers and window; the new one gets this window's interface, the
  // layer managers, the window and the destination (the client area).
  void SetDrawDevice(iTVPDrawDevice* device);
  iTVPDrawDevice* drawDevice() const { return device_; }

  HWND handle() const { return window_; }
  tjs_int innerWidth() const { return innerWidth_; }
  tjs_int innerHeight() const { return innerHeight_; }
  // Resizes the client area; the device gets the new destination.
  void SetInnerSize(tjs_int width, tjs_int height);

  // Primary layers come and go, and change size.
  void AddPrimaryLayer(LayerObject* layer);
  void RemovePrimaryLayer(LayerObject* layer);
  void PrimaryLayerResized(LayerObject* layer);
  // The layer managers, one per primary layer, in the order the layers came.
  std::vector<LayerManager*> layerManagers() const;
  LayerManager* ManagerOf(LayerObject* layer) const;

  // What the host does to repaint: delivers the image parts the device
  // asked for, then has the device show the frame.
  void Repaint();

  void TJS_INTF_METHOD RequestRepaint() override { ++repaintRequests_; }
  void TJS_INTF_METHOD GetCursorPoint(tjs_int& x, tjs_int& y) override;
  void TJS_INTF_METHOD SetCursorPoint(tjs_int x, tjs_int y) override;
  void TJS_INTF_METHOD DrawDeviceDestroyed(iTVPDrawDevice* device) override;

  int repaintRequests() const { return repaintRequests_; }
  tjs_int cursorX() const { return cursorX_; }
  tjs_int cursorY() const { return cursorY_; }

 protected:
  ~WindowObject() override;
  // The device loses the window, and the primary layers their window.
  void OnInvalidate() override;

 private:
  HWND window_ = nullptr;
  tjs_int innerWidth_ = 0;
  tjs_int innerHeight_ = 0;
  iTVPDrawDevice* device_ = nullptr;
  std::vector<std::unique_ptr<LayerManager>> managers_;
  int repaintRequests_ = 0;
  tjs_int cursorX_ = 0;
  tjs_int cursorY_ = 0;
};

// The Window class object (one reference for the caller).
ClassObject* CreateWindowClass();

}  // namespace lm3::host
