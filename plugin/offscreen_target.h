// The script class D3D: a drawing target nobody sees, with its own hidden
// window, that draws its children into a host Layer when a script asks.
#pragma once

#include <windows.h>

#include "plugin/layer_base.h"

namespace lm3 {

class D3D final : public LayerBase {
 public:
  // The class's factory: fewer than 2 arguments is kTjsTooFewArguments;
  // otherwise a target of the first two arguments' size.
  static tjs_error Create(iTJSDispatch2* owner, tjs_int numparams, tTJSVariant** param,
                          D3D** object);

  D3D(iTJSDispatch2* owner, tjs_int width, tjs_int height);
  ~D3D() override;

  // Nobody sees this target: a redraw happens only in UpdateToLayer.
  void RequestRedraw() override {}

  // Advances and draws the children into `layer`; false when nothing was
  // drawn.
  bool UpdateToLayer(iTJSDispatch2* layer);

  tjs_int width() const { return width_; }
  tjs_int height() const { return height_; }
  HWND window() const { return window_; }

 private:
  HWND window_;
  tjs_int width_;
  tjs_int height_;
};

}  // namespace lm3
