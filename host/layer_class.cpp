/*
 * Implements an image that scripts resize through properties and plug-ins write through a raw
 * address and a pitch. FirstRow and Pitch belong together: both follow the bottom-up flag, so
 * stepping by the pitch from the first row goes down the picture in either storage order. A layer
 * built on a window registers there, reports its resizes and deregisters when it is invalidated.
 */
#include "host/layer_class.h"

#include <algorithm>

#include "host/window_class.h"

namespace lm3::host {

LayerObject::LayerObject(ScriptObject* layerClass, int width, int height)
    : ScriptObject(layerClass) {
  // window_ is still null here, so this first Resize notifies nobody.
  Resize(width, height);
}

LayerObject::LayerObject(ScriptObject* layerClass, WindowObject* window)
    : ScriptObject(layerClass), window_(window) {
  window_->AddPrimaryLayer(this);
}

void LayerObject::OnInvalidate() {
  // The window is told before the link is cleared; after that, resizes no longer reach it.
  if (window_) window_->RemovePrimaryLayer(this);
  window_ = nullptr;
}

void LayerObject::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // This may move the buffer, so FirstRow and Pitch must be read again after a resize.
  pixels_.assign(static_cast<size_t>(width_) * height_, 0);
  if (window_) window_->PrimaryLayerResized(this);
}

uint8_t* LayerObject::FirstRow() {
  if (pixels_.empty()) return nullptr;
  auto* base = reinterpret_cast<uint8_t*>(pixels_.data());
  // In a bottom-up image of 4 x 3 pixels the top row starts at byte 2 * 4 * 4 = 32 and the pitch
  // is -16, so the third row starts at byte 0.
  return bottomUp_ ? base + static_cast<size_t>(height_ - 1) * width_ * 4 : base;
}

int32_t LayerObject::Pitch() const { return (bottomUp_ ? -4 : 4) * width_; }

// The caller must keep x and y inside the image, which must not be empty.
uint32_t LayerObject::Pixel(int x, int y) {
  const uint8_t* row = FirstRow() + static_cast<ptrdiff_t>(y) * Pitch();
  return reinterpret_cast<const uint32_t*>(row)[x];
}

namespace {

class LayerClass final : public ClassObject {
 public:
  LayerClass() : ClassObject(L"Layer") {
    AddProperty(L"imageWidth",
                IntegerGetter<LayerObject>([](LayerObject& l) -> tjs_int64 { return l.width(); }),
                IntegerSetter<LayerObject>([](LayerObject& l, tjs_int64 value) {
                  l.Resize(static_cast<int>(value), l.height());
                }));
    AddProperty(L"imageHeight",
                IntegerGetter<LayerObject>([](LayerObject& l) -> tjs_int64 { return l.height(); }),
                IntegerSetter<LayerObject>([](LayerObject& l, tjs_int64 value) {
                  l.Resize(l.width(), static_cast<int>(value));
                }));
    AddProperty(L"mainImageBufferPitch",
                IntegerGetter<LayerObject>([](LayerObject& l) -> tjs_int64 { return l.Pitch(); }),
                nullptr);
    AddProperty(L"mainImageBufferForWrite",
                IntegerGetter<LayerObject>([](LayerObject& l) -> tjs_int64 {
                  // The address travels as an integer; an empty image gives 0.
                  return static_cast<tjs_int64>(reinterpret_cast<uintptr_t>(l.FirstRow()));
                }),
                nullptr);
    AddMethod(L"update",
              NativeMember<LayerObject>([](LayerObject& l, tTJSVariant*, tjs_int, tTJSVariant**) {
                l.CountUpdate();
                return kTjsOk;
              }));
  }

 protected:
  tjs_error ConstructSelf(iTJSDispatch2** result, tjs_int numparams, tTJSVariant** param) override {
    if (!result) return kTjsInvalidParameter;
    if (numparams >= 1) {
      // A window as first argument decides the kind of layer, and further arguments are then
      // ignored.
      if (auto* window = dynamic_cast<WindowObject*>(param[0]->AsObjectNoAddRef())) {
        *result = new LayerObject(this, window);
        return kTjsOk;
      }
    }
    int width = numparams >= 1 ? static_cast<int>(param[0]->AsInteger()) : 0;
    int height = numparams >= 2 ? static_cast<int>(param[1]->AsInteger()) : 0;
    *result = new LayerObject(this, width, height);
    return kTjsOk;
  }
};

}  // namespace

ClassObject* CreateLayerClass() { return new LayerClass(); }

}  // namespace lm3::host
