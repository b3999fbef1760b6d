// The script class DrawDeviceD3D: a drawing device for a host Window, which
// takes the object's `interface` address as its drawing device. It keeps one
// LayerManagerInfo child per layer manager of the window, shows their
// bitmaps and its effect players through Direct3D in the window, maps mouse
// and cursor coordinates between window and layers, and advances its
// children once per host frame.
//
// The device belongs to its script object: the window only borrows it, and
// is told when it goes (see tTVPDrawDevice).
#pragma once

#include "host/api/draw_device.h"
#include "plugin/d3d/double_geometry.h"
#include "plugin/layer_base.h"

namespace lm3 {

class LayerManagerInfo;

class DrawDeviceD3D final : public LayerBase, public tTVPDrawDevice {
 public:
  // The class's factory; arguments are ignored.
  static tjs_error Create(iTJSDispatch2* owner, tjs_int numparams, tTJSVariant** param,
                          DrawDeviceD3D** object);

  explicit DrawDeviceD3D(iTJSDispatch2* owner) : LayerBase(owner) {}
  // Deletes the layer managers' infos and clears their device data.
  ~DrawDeviceD3D() override;

  void RequestRedraw() override;

  // The address of the drawing-device interface, sign-extended to 64 bits.
  tjs_int64 GetInterface();
  tjs_int GetDestWidth() const { return destination_.get_width(); }
  tjs_int GetDestHeight() const { return destination_.get_height(); }
  // A new Array of the layer managers' primary layers in list order (one
  // reference for the caller).
  iTJSDispatch2* GetPrimaryLayers();

  // Window coordinates to the layer image of `manager`, and back. Window
  // coordinates are only scaled: the destination's position takes no part.
  void MapDestToSource(HostLayerManager* manager, tjs_int& x, tjs_int& y) const;
  void MapSourceToDest(HostLayerManager* manager, tjs_int& x, tjs_int& y) const;
  // The destination's corners: top-left, top-right, bottom-left, bottom-right.
  const DoublePoint* corners() const { return corners_; }

  // iTVPDrawDevice (OnLayerImageChanged is the base device's: it asks the
  // window to repaint).
  void TJS_INTF_METHOD AttachLayerManager(HostLayerManager* manager) override;
  void TJS_INTF_METHOD DetachLayerManager(HostLayerManager* manager) override;
  void TJS_INTF_METHOD SetWindow(HWND window, bool isMainWindow) override;
  void TJS_INTF_METHOD SetDestination(const tTVPRect& rect) override;
  void TJS_INTF_METHOD OnLayerResized(HostLayerManager* manager) override;
  void TJS_INTF_METHOD OnMouseButtonDown(tjs_int x, tjs_int y, tTVPMouseButton button,
                                         tTVPShiftState flags) override;
  void TJS_INTF_METHOD OnMouseButtonUp(tjs_int x, tjs_int y, tTVPMouseButton button,
                                       tTVPShiftState flags) override;
  void TJS_INTF_METHOD OnMousePointerMove(tjs_int x, tjs_int y, tTVPShiftState flags) override;
  void TJS_INTF_METHOD OnMouseWheelTurn(tTVPShiftState shift, tjs_int delta, tjs_int x,
                                        tjs_int y) override;
  void TJS_INTF_METHOD GetCursorPoint(HostLayerManager* manager, tjs_int& x, tjs_int& y) override;
  void TJS_INTF_METHOD SetCursorPoint(HostLayerManager* manager, tjs_int x, tjs_int y) override;
  void TJS_INTF_METHOD InvalidateArea(const tTVPRect& rect) override;
  void TJS_INTF_METHOD ShowFrame() override;
  void TJS_INTF_METHOD StartBitmapCompletion(HostLayerManager* manager) override;
  void TJS_INTF_METHOD DeliverBitmap(HostLayerManager* manager, tjs_int x, tjs_int y,
                                     const void* bits, const BITMAPINFO* info,
                                     const tTVPRect& cliprect, tjs_int type,
                                     tjs_int opacity) override;
  void TJS_INTF_METHOD EndBitmapCompletion(HostLayerManager* manager) override;

 private:
  static LayerManagerInfo* InfoOf(HostLayerManager* manager);
  // The primary layer manager, with window coordinates mapped to its layer
  // image; null when there is none.
  HostLayerManager* MapToPrimary(tjs_int& x, tjs_int& y) const;

  DoublePoint corners_[4] = {};
};

}  // namespace lm3
