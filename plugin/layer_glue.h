// The native instance that leads from a script object to its target or
// child. It holds a back pointer only: the class's own native object owns the
// target or child, which clears the pointer when it goes. That clearing
// writes to the glue, which is safe because the host invalidates every
// native instance of a script object (the class's instance deletes the
// target or child then) before it destroys any (the layer framework's tests
// hold this order).
#pragma once

#include "host/api/tjs_value.h"

namespace lm3 {

template <typename Native>
class LayerGlue final : public tTJSNativeInstance {
 public:
  explicit LayerGlue(Native* native) : native_(native) {}

  tjs_error TJS_INTF_METHOD Construct(tjs_int, tTJSVariant**, iTJSDispatch2*) override {
    return kTjsOk;
  }
  void TJS_INTF_METHOD Invalidate() override {}
  void TJS_INTF_METHOD Destruct() override { delete this; }

  Native* native() const { return native_; }
  void Forget() { native_ = nullptr; }

  // Registers a new glue on `owner` under `classId`; null when that fails.
  static LayerGlue* Attach(iTJSDispatch2* owner, tjs_int32 classId, Native* native) {
    tTJSNativeInstance* glue = new LayerGlue(native);
    if (TjsFailed(owner->NativeInstanceSupport(kTjsNisRegister, classId, &glue))) {
      delete static_cast<LayerGlue*>(glue);
      return nullptr;
    }
    return static_cast<LayerGlue*>(glue);
  }

  static Native* Find(iTJSDispatch2* object, tjs_int32 classId) {
    if (!object) return nullptr;
    tTJSNativeInstance* glue = nullptr;
    if (TjsFailed(object->NativeInstanceSupport(kTjsNisGetInstance, classId, &glue)) || !glue)
      return nullptr;
    return static_cast<LayerGlue*>(glue)->native();
  }

 private:
  Native* native_;
};

}  // namespace lm3
