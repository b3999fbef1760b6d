/*
 * Connects the host window's drawing-device calls to the Direct3D layer target. Each attached
 * layer manager carries its LayerManagerInfo in its device data, and the bitmap calls find their
 * way to the info through that pointer. SetWindow and SetDestination together arm the target once
 * both a window and a non-empty size are known; the Direct3D device itself is created by the first
 * Render after that. The continuous hook then updates the children and asks for a repaint when
 * something changed, while ShowFrame does the drawing.
 */
#include "plugin/draw_device_d3d.h"

#include <cstdint>

#include "plugin/layer_manager_info.h"
#include "plugin/script_binding.h"
#include "plugin/tvp_functions.h"

namespace lm3 {
namespace {

// value * numerator / denominator, the product taken before the division
// (in 64 bits, so large coordinates do not overflow), truncated toward zero;
// 0 when the denominator is 0.
tjs_int Scale(tjs_int value, tjs_int numerator, tjs_int denominator) {
  if (denominator == 0) return 0;
  return static_cast<tjs_int>(static_cast<int64_t>(value) * numerator / denominator);
}

}  // namespace

tjs_error DrawDeviceD3D::Create(iTJSDispatch2* owner, tjs_int, tTJSVariant**,
                                DrawDeviceD3D** object) {
  *object = new DrawDeviceD3D(owner);
  return kTjsOk;
}

// This runs before the base destructors, so the infos go while the device they were created with
// is still whole.
DrawDeviceD3D::~DrawDeviceD3D() {
  for (HostLayerManager* manager : managers_) {
    if (LayerManagerInfo* info = InfoOf(manager)) {
      manager->SetDeviceData(nullptr);
      delete info;
    }
  }
}

// Whatever the device data holds is taken for a LayerManagerInfo without a check, so nothing else
// may be stored there.
LayerManagerInfo* DrawDeviceD3D::InfoOf(HostLayerManager* manager) {
  return manager ? static_cast<LayerManagerInfo*>(manager->GetDeviceData()) : nullptr;
}

void DrawDeviceD3D::RequestRedraw() {
  if (hostWindow_) hostWindow_->RequestRepaint();
}

tjs_int64 DrawDeviceD3D::GetInterface() {
  // The cast must come before the conversion to an integer: with two base classes the interface
  // can lie at a different address from the object itself.
  auto* device = static_cast<iTVPDrawDevice*>(this);
  // intptr_t is 32 bits wide here: the widening sign-extends the address.
  return static_cast<tjs_int64>(reinterpret_cast<intptr_t>(device));
}

// Managers without a layer object are skipped, so the array can be shorter than the list and its
// positions need not match.
iTJSDispatch2* DrawDeviceD3D::GetPrimaryLayers() {
  iTJSDispatch2* array = TJSCreateArrayObject();
  for (HostLayerManager* manager : managers_) {
    // The host lends the layer's object; it takes no reference of ours.
    iTJSDispatch2* layer = TVPGetObjectFrom_NI_BaseLayer(manager->GetLayerObject());
    if (layer) AppendToArray(array, layer);
  }
  return array;
}

// A 1280-wide image shown in a 640-wide destination maps x = 100 to 100 * 1280 / 640 = 200. While
// the destination has no size, the result is 0.
void DrawDeviceD3D::MapDestToSource(HostLayerManager* manager, tjs_int& x, tjs_int& y) const {
  tjs_int width = 0;
  tjs_int height = 0;
  manager->GetLayerImageSize(width, height);
  x = Scale(x, width, GetDestWidth());
  y = Scale(y, height, GetDestHeight());
}

// Truncation makes the round trip inexact: with a 640-wide image in a 1280-wide destination, 101
// maps to 50 and comes back as 100.
void DrawDeviceD3D::MapSourceToDest(HostLayerManager* manager, tjs_int& x, tjs_int& y) const {
  tjs_int width = 0;
  tjs_int height = 0;
  manager->GetLayerImageSize(width, height);
  x = Scale(x, GetDestWidth(), width);
  y = Scale(y, GetDestHeight(), height);
}

void TJS_INTF_METHOD DrawDeviceD3D::AttachLayerManager(HostLayerManager* manager) {
  AddLayerManager(manager);
  // A manager attached again keeps the info it has; a second one would overwrite the only pointer
  // to the first.
  if (!InfoOf(manager)) manager->SetDeviceData(new LayerManagerInfo(this, manager));
}

void TJS_INTF_METHOD DrawDeviceD3D::DetachLayerManager(HostLayerManager* manager) {
  if (LayerManagerInfo* info = InfoOf(manager)) {
    // The pointer is cleared before the delete so that InfoOf cannot return a dead info in
    // between.
    manager->SetDeviceData(nullptr);
    delete info;
  }
  RemoveLayerManager(manager);
}

void TJS_INTF_METHOD DrawDeviceD3D::SetWindow(HWND window, bool isMainWindow) {
  // The base keeps the window even while the destination is too small to
  // draw into, so that a later destination can arm the device.
  tTVPDrawDevice::SetWindow(window, isMainWindow);
  RemoveContinuousHook();
  // ReleaseDevice also clears the target window, so SetTarget has to follow it. With a null window
  // or an empty destination the target stays unarmed and unhooked.
  ReleaseDevice();
  if (window && GetDestWidth() >= 1 && GetDestHeight() >= 1) {
    SetTarget(window, GetDestWidth(), GetDestHeight());
    AddContinuousHook();
  }
}

void TJS_INTF_METHOD DrawDeviceD3D::SetDestination(const tTVPRect& rect) {
  tTVPDrawDevice::SetDestination(rect);
  const double left = rect.left;
  const double top = rect.top;
  const double right = rect.right;
  const double bottom = rect.bottom;
  // This is the row-by-row order in which DrawGrid takes the points of a grid with one cell.
  corners_[0] = {left, top};
  corners_[1] = {right, top};
  corners_[2] = {left, bottom};
  corners_[3] = {right, bottom};
  // A new size rebuilds the device; a window given before the destination
  // had a size is armed now.
  HWND window = tTVPDrawDevice::targetWindow_;
  // Two windows are compared here: the base's, which the host gave, and targetWindow(), which is
  // null while the target is unarmed. A destination that only moves keeps the device, as its width
  // and height still match.
  if (window && (!targetWindow() || GetDestWidth() != width() || GetDestHeight() != height()))
    SetWindow(window, isMainWindow_);
}

void TJS_INTF_METHOD DrawDeviceD3D::OnLayerResized(HostLayerManager* manager) {
  NotifyLayerResize(manager);
  if (LayerManagerInfo* info = InfoOf(manager)) info->Reattach(adaptor());
}

// The coordinates are changed in place, and only when there is a primary manager.
HostLayerManager* DrawDeviceD3D::MapToPrimary(tjs_int& x, tjs_int& y) const {
  HostLayerManager* primary = GetPrimaryLayerManager();
  if (primary) MapDestToSource(primary, x, y);
  return primary;
}

// The mapping in the condition has already rewritten x and y, the handler's own copies, when they
// are passed on. Without a primary manager the event is dropped, here and in the other mouse
// handlers.
void TJS_INTF_METHOD DrawDeviceD3D::OnMouseButtonDown(tjs_int x, tjs_int y, tTVPMouseButton button,
                                                      tTVPShiftState flags) {
  if (HostLayerManager* primary = MapToPrimary(x, y)) primary->MouseButtonDown(x, y, button, flags);
}

void TJS_INTF_METHOD DrawDeviceD3D::OnMouseButtonUp(tjs_int x, tjs_int y, tTVPMouseButton button,
                                                    tTVPShiftState flags) {
  if (HostLayerManager* primary = MapToPrimary(x, y)) primary->MouseButtonUp(x, y, button, flags);
}

void TJS_INTF_METHOD DrawDeviceD3D::OnMousePointerMove(tjs_int x, tjs_int y, tTVPShiftState flags) {
  if (HostLayerManager* primary = MapToPrimary(x, y)) primary->MousePointerMove(x, y, flags);
}

void TJS_INTF_METHOD DrawDeviceD3D::OnMouseWheelTurn(tTVPShiftState shift, tjs_int delta, tjs_int x,
                                                     tjs_int y) {
  if (HostLayerManager* primary = MapToPrimary(x, y)) primary->MouseWheelTurn(shift, delta, x, y);
}

// The window's position is read first and then mapped to the layer image. Without a host window,
// the values the caller passed in are mapped instead.
void TJS_INTF_METHOD DrawDeviceD3D::GetCursorPoint(HostLayerManager* manager, tjs_int& x,
                                                   tjs_int& y) {
  if (hostWindow_) hostWindow_->GetCursorPoint(x, y);
  MapDestToSource(manager, x, y);
}

// The reverse order of GetCursorPoint: the position must be in window coordinates before the
// window gets it.
void TJS_INTF_METHOD DrawDeviceD3D::SetCursorPoint(HostLayerManager* manager, tjs_int x,
                                                   tjs_int y) {
  MapSourceToDest(manager, x, y);
  if (hostWindow_) hostWindow_->SetCursorPoint(x, y);
}

void TJS_INTF_METHOD DrawDeviceD3D::InvalidateArea(const tTVPRect& rect) {
  InvalidateChildren(rect);
}

void TJS_INTF_METHOD DrawDeviceD3D::ShowFrame() {
  // Render draws the children in index order, so the infos refresh their indexes before it starts.
  for (HostLayerManager* manager : managers_)
    if (LayerManagerInfo* info = InfoOf(manager)) info->RefreshIndex();
  // The result is ignored: if the device is lost, this frame shows nothing and the next call polls
  // the device again.
  Render(nullptr, nullptr);
}

// Bitmap calls for a manager that has no info are ignored, here and in the two functions below.
void TJS_INTF_METHOD DrawDeviceD3D::StartBitmapCompletion(HostLayerManager* manager) {
  if (LayerManagerInfo* info = InfoOf(manager)) info->StartBitmapCompletion();
}

void TJS_INTF_METHOD DrawDeviceD3D::DeliverBitmap(HostLayerManager* manager, tjs_int x, tjs_int y,
                                                  const void* bits, const BITMAPINFO* info,
                                                  const tTVPRect& cliprect, tjs_int, tjs_int) {
  // The layer's type is read from the layer when it is drawn; the opacity
  // is not used.
  if (LayerManagerInfo* managerInfo = InfoOf(manager))
    managerInfo->DeliverBitmap(x, y, bits, info, cliprect);
}

void TJS_INTF_METHOD DrawDeviceD3D::EndBitmapCompletion(HostLayerManager* manager) {
  if (LayerManagerInfo* info = InfoOf(manager)) info->EndBitmapCompletion();
}

}  // namespace lm3
