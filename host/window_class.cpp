/*
 * Keeps a hidden window, its layer managers and a borrowed drawing device in step. Scripts reach
 * it through the properties of the class object at the end, whose setters call SetDrawDevice and
 * SetInnerSize. Whatever changes the managers or the client size is passed on to the current
 * device at once, and a device set later is given the whole state. Managers are owned here and
 * lent to the device as raw pointers, so they must be detached before they are destroyed.
 */
#include "host/window_class.h"

#include <algorithm>

#include "host/layer_class.h"

namespace lm3::host {
namespace {

constexpr wchar_t kWindowClassName[] = L"LumoraHostWindow";

void RegisterHostWindowClass() {
  // A function-local static runs its initializer once, so later windows reuse the registered
  // class.
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kWindowClassName;
    return RegisterClassExW(&windowClass) != 0;
  }();
  (void)registered;
}

tTVPRect ClientRect(tjs_int width, tjs_int height) {
  tTVPRect rect;
  rect.right = width;
  rect.bottom = height;
  return rect;
}

}  // namespace

WindowObject::WindowObject(ScriptObject* windowClass) : ScriptObject(windowClass) {
  RegisterHostWindowClass();
  // Created without WS_VISIBLE and with zero size; SetInnerSize gives it its real extent.
  window_ = CreateWindowExW(0, kWindowClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, nullptr,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
}

WindowObject::~WindowObject() {
  if (window_) DestroyWindow(window_);
}

void WindowObject::OnInvalidate() {
  // Must come first: it hands each manager to the old device for detaching, so the managers have
  // to be alive still.
  SetDrawDevice(nullptr);
  for (auto& manager : managers_) manager->layer()->ForgetWindow();
  managers_.clear();
}

void WindowObject::SetDrawDevice(iTVPDrawDevice* device) {
  // Setting the current device again does nothing, which avoids a needless detach and attach.
  if (device == device_) return;
  if (iTVPDrawDevice* old = device_) {
    for (auto& manager : managers_) old->DetachLayerManager(manager.get());
    old->SetWindow(nullptr, false);
    old->SetWindowInterface(nullptr);
  }
  device_ = device;
  if (device_) {
    // The interface goes first, so the device can already call back into this window while the
    // managers and the handle arrive. Taking a device away runs the opposite way: managers,
    // handle, interface.
    device_->SetWindowInterface(this);
    for (auto& manager : managers_) device_->AttachLayerManager(manager.get());
    device_->SetWindow(window_, true);
    device_->SetDestination(ClientRect(innerWidth_, innerHeight_));
  }
}

void WindowObject::SetInnerSize(tjs_int width, tjs_int height) {
  // A negative size becomes 0, so the device never gets a destination with negative extent.
  innerWidth_ = std::max(width, 0);
  innerHeight_ = std::max(height, 0);
  // The call grows the client rectangle outward to the whole window, making left and top negative.
  // With borders of 8 and a top of 31, 640 x 480 becomes (-8, -31, 648, 488), so the differences
  // give 656 x 519.
  RECT frame{0, 0, innerWidth_, innerHeight_};
  AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
  if (window_)
    SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (device_) device_->SetDestination(ClientRect(innerWidth_, innerHeight_));
}

void WindowObject::AddPrimaryLayer(LayerObject* layer) {
  // Each manager has its own allocation, so the address given to the device stays valid when the
  // vector grows.
  managers_.push_back(std::make_unique<LayerManager>(layer));
  if (device_) device_->AttachLayerManager(managers_.back().get());
}

void WindowObject::RemovePrimaryLayer(LayerObject* layer) {
  auto found = std::find_if(managers_.begin(), managers_.end(),
                            [layer](const auto& manager) { return manager->layer() == layer; });
  // A layer that has no manager here is ignored.
  if (found == managers_.end()) return;
  // Detach before the erase, which destroys the manager the device still points to.
  if (device_) device_->DetachLayerManager(found->get());
  managers_.erase(found);
}

void WindowObject::PrimaryLayerResized(LayerObject* layer) {
  LayerManager* manager = ManagerOf(layer);
  // Without a device nothing is kept for later.
  if (manager && device_) device_->OnLayerResized(manager);
}

std::vector<LayerManager*> WindowObject::layerManagers() const {
  // The pointers are borrowed: each is good until its layer is removed or the window is
  // invalidated.
  std::vector<LayerManager*> managers;
  for (const auto& manager : managers_) managers.push_back(manager.get());
  return managers;
}

LayerManager* WindowObject::ManagerOf(LayerObject* layer) const {
  for (const auto& manager : managers_)
    if (manager->layer() == layer) return manager.get();
  return nullptr;
}

void WindowObject::Repaint() {
  if (!device_) return;
  // Every manager delivers before the frame is shown, so the frame can include the new image
  // parts.
  for (auto& manager : managers_) manager->DeliverRequested(device_);
  device_->ShowFrame();
}

void TJS_INTF_METHOD WindowObject::GetCursorPoint(tjs_int& x, tjs_int& y) {
  x = cursorX_;
  y = cursorY_;
}

void TJS_INTF_METHOD WindowObject::SetCursorPoint(tjs_int x, tjs_int y) {
  cursorX_ = x;
  cursorY_ = y;
}

void TJS_INTF_METHOD WindowObject::DrawDeviceDestroyed(iTVPDrawDevice* device) {
  // Only the current device is forgotten, without calling back into it; the managers stay for the
  // next one.
  if (device == device_) device_ = nullptr;
}

namespace {

class WindowClass final : public ClassObject {
 public:
  WindowClass() : ClassObject(L"Window") {
    AddProperty(L"drawDevice", IntegerGetter<WindowObject>([](WindowObject& window) -> tjs_int64 {
                  // In a 32-bit process intptr_t sign-extends: address 0x80001000 reads as
                  // 0xFFFFFFFF80001000, and writing that value back yields the same pointer.
                  return static_cast<tjs_int64>(reinterpret_cast<intptr_t>(window.drawDevice()));
                }),
                IntegerSetter<WindowObject>([](WindowObject& window, tjs_int64 value) {
                  // The address arrives sign-extended to 64 bits; its low 32 bits are the pointer.
                  auto address = static_cast<uintptr_t>(value);
                  window.SetDrawDevice(reinterpret_cast<iTVPDrawDevice*>(address));
                }));
    AddProperty(L"innerWidth", IntegerGetter<WindowObject>([](WindowObject& w) -> tjs_int64 {
                  return w.innerWidth();
                }),
                IntegerSetter<WindowObject>([](WindowObject& w, tjs_int64 value) {
                  // The other dimension is passed unchanged, so width and height can be written in
                  // either order.
                  w.SetInnerSize(static_cast<tjs_int>(value), w.innerHeight());
                }));
    AddProperty(L"innerHeight", IntegerGetter<WindowObject>([](WindowObject& w) -> tjs_int64 {
                  return w.innerHeight();
                }),
                IntegerSetter<WindowObject>([](WindowObject& w, tjs_int64 value) {
                  w.SetInnerSize(w.innerWidth(), static_cast<tjs_int>(value));
                }));
  }

 protected:
  tjs_error ConstructSelf(iTJSDispatch2** result, tjs_int, tTJSVariant**) override {
    // Refused before anything is created, as the new window's single reference would have no
    // holder.
    if (!result) return kTjsInvalidParameter;
    *result = new WindowObject(this);
    return kTjsOk;
  }
};

}  // namespace

ClassObject* CreateWindowClass() { return new WindowClass(); }

}  // namespace lm3::host
