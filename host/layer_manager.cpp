/*
 * Stands between a primary layer and the drawing device of its window. Redelivery requests and
 * mouse events are only queued when they arrive; DeliverRequested later turns the queued
 * rectangles into a single bitmap completion. Size and pixels are read from the layer at that
 * moment, so a resize after the request is taken into account.
 */
#include "host/layer_manager.h"

#include <algorithm>

#include "host/layer_class.h"

namespace lm3::host {

tTJSNI_BaseLayer* TJS_INTF_METHOD LayerManager::GetLayerObject() {
  return layer_->native();
}

bool TJS_INTF_METHOD LayerManager::GetLayerImageSize(tjs_int& width, tjs_int& height) {
  width = layer_->width();
  height = layer_->height();
  return true;
}

void TJS_INTF_METHOD LayerManager::RequestRedelivery(const tTVPRect& rect) {
  requests_.push_back(rect);
}

void TJS_INTF_METHOD LayerManager::MouseButtonDown(tjs_int x, tjs_int y, tTVPMouseButton button,
                                                   tTVPShiftState flags) {
  mouseEvents_.push_back({MouseEvent::Kind::Down, x, y, button, flags, 0});
}

void TJS_INTF_METHOD LayerManager::MouseButtonUp(tjs_int x, tjs_int y, tTVPMouseButton button,
                                                 tTVPShiftState flags) {
  mouseEvents_.push_back({MouseEvent::Kind::Up, x, y, button, flags, 0});
}

void TJS_INTF_METHOD LayerManager::MousePointerMove(tjs_int x, tjs_int y, tTVPShiftState flags) {
  mouseEvents_.push_back({MouseEvent::Kind::Move, x, y, 0, flags, 0});
}

void TJS_INTF_METHOD LayerManager::MouseWheelTurn(tTVPShiftState shift, tjs_int delta, tjs_int x,
                                                  tjs_int y) {
  mouseEvents_.push_back({MouseEvent::Kind::Wheel, x, y, 0, shift, delta});
}

void LayerManager::DeliverRequested(iTVPDrawDevice* device) {
  std::vector<tTVPRect> requests;
  // Emptied before anything is delivered, so a request the device makes during delivery waits for
  // the next call and does not disturb the loop. Without a device or an image the requests are
  // dropped.
  requests.swap(requests_);
  if (!device || !layer_->pixels()) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = layer_->width();
  // The image as it lies in memory: bottom row first has a positive height.
  info.bmiHeader.biHeight = layer_->bottomUp() ? layer_->height() : -layer_->height();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  device->StartBitmapCompletion(this);
  // Each rectangle is a copy to clip. In a 100 x 50 image, (-10, 40, 120, 60) becomes (0, 40, 100,
  // 50), while (100, 0, 120, 10) has no width left and is skipped.
  for (tTVPRect rect : requests) {
    rect.left = std::max(rect.left, 0);
    rect.top = std::max(rect.top, 0);
    rect.right = std::min(rect.right, layer_->width());
    rect.bottom = std::min(rect.bottom, layer_->height());
    if (rect.left >= rect.right || rect.top >= rect.bottom) continue;
    // The pixel pointer is the start of the whole buffer, not of the part; rect says which part is
    // meant.
    device->DeliverBitmap(this, rect.left, rect.top, layer_->pixels(), &info, rect, 0, 255);
  }
  device->EndBitmapCompletion(this);
}

}  // namespace lm3::host
