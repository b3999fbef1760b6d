// A window's layer manager: one per primary layer. It tells the window's
// drawing device the layer's image size, delivers the image parts the device
// asks for in bitmap completions, and takes the mouse events the device
// passes on (kept for tests).
#pragma once

#include <vector>

#include "host/api/draw_device.h"

namespace lm3::host {

class LayerObject;

struct MouseEvent {
  enum class Kind { Down, Up, Move, Wheel };
  Kind kind;
  tjs_int x;
  tjs_int y;
  tjs_int button;    // Down and Up
  tjs_uint32 flags;  // the shift state
  tjs_int delta;     // Wheel
};

class LayerManager final : public HostLayerManager {
 public:
  // The window deletes the manager when its layer goes, so `layer` outlives it.
  explicit LayerManager(LayerObject* layer) : layer_(layer) {}
  LayerManager(const LayerManager&) = delete;
  LayerManager& operator=(const LayerManager&) = delete;

  void TJS_INTF_METHOD SetDeviceData(void* data) override { deviceData_ = data; }
  void* TJS_INTF_METHOD GetDeviceData() override { return deviceData_; }
  tTJSNI_BaseLayer* TJS_INTF_METHOD GetLayerObject() override;
  bool TJS_INTF_METHOD GetLayerImageSize(tjs_int& width, tjs_int& height) override;
  void TJS_INTF_METHOD RequestRedelivery(const tTVPRect& rect) override;
  void TJS_INTF_METHOD MouseButtonDown(tjs_int x, tjs_int y, tTVPMouseButton button,
                                       tTVPShiftState flags) override;
  void TJS_INTF_METHOD MouseButtonUp(tjs_int x, tjs_int y, tTVPMouseButton button,
                                     tTVPShiftState flags) override;
  void TJS_INTF_METHOD MousePointerMove(tjs_int x, tjs_int y, tTVPShiftState flags) override;
  void TJS_INTF_METHOD MouseWheelTurn(tTVPShiftState shift, tjs_int delta, tjs_int x,
                                      tjs_int y) override;

  LayerObject* layer() const { return layer_; }

  // Every rectangle asked for since the last delivery, in order.
  const std::vector<tTVPRect>& redeliveryRequests() const { return requests_; }
  // Delivers the asked-for parts of the image (clipped to it) to `device` in
  // one bitmap completion and forgets the requests.
  void DeliverRequested(iTVPDrawDevice* device);

  const std::vector<MouseEvent>& mouseEvents() const { return mouseEvents_; }

 private:
  LayerObject* const layer_;
  void* deviceData_ = nullptr;
  std::vector<tTVPRect> requests_;
  std::vector<MouseEvent> mouseEvents_;
};

}  // namespace lm3::host
