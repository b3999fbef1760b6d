// The script class DrawDeviceD3D: a drawing device for a host Window, which
// takes the object's `interface` address as its drawing device.
#pragma once

#include "host/api/draw_device.h"
#include "plugin/layer_base.h"

namespace lm3 {

class DrawDeviceD3D final : public LayerBase, public tTVPDrawDevice {
 public:
  // The class's factory; arguments are ignored.
  static tjs_error Create(iTJSDispatch2* owner, tjs_int numparams, tTJSVariant** param,
                          DrawDeviceD3D** object);

  explicit DrawDeviceD3D(iTJSDispatch2* owner) : LayerBase(owner) {}

  void RequestRedraw() override;

  // The address of the drawing-device interface, sign-extended to 64 bits.
  tjs_int64 GetInterface();
  tjs_int GetDestWidth() const { return destWidth_; }
  tjs_int GetDestHeight() const { return destHeight_; }
  // A new Array of the layer managers' primary layers in list order (one
  // reference for the caller).
  iTJSDispatch2* GetPrimaryLayers();

 private:
  tjs_int destWidth_ = 0;
  tjs_int destHeight_ = 0;
};

}  // namespace lm3
