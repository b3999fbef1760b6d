// The script class D3D: a drawing target nobody sees, with its own hidden
// window, that draws its children into a host Layer when a script asks.
#pragma once

#include <windows.h>

#include "plugin/layer_base.h"

namespace lm3 {

class D3D final : public LayerBase {
 public:
  // The class's factory: fewer than 2 arguments is kTjsTooFewArguments, a
  // width or height below 1 kTjsInvalidParameter; otherwise a target of the
  // first two arguments' size.
  static tjs_error Create(iTJSDispatch2* owner, tjs_int numparams, tTJSVariant** param,
                          D3D** object);

  D3D(iTJSDispatch2* owner, tjs_int width, tjs_int height);
  ~D3D() override;

  // Nobody sees this target: a redraw happens only in UpdateToLayer.
  void RequestRedraw() override {}

  // Advances the children once, draws them and copies the picture into the
  // pixel buffer of `layer` (a host Layer); false when nothing was copied.
  bool UpdateToLayer(iTJSDispatch2* layer);

  HWND window() const { return window_; }

 private:
  // Makes the DIB section the frames are read back into, unless it already
  // has this size. A size whose DIB failed is tried again only after the
  // size changes.
  void SetDIBSize(tjs_int width, tjs_int height);
  void FreeDIB();

  HWND window_;
  tjs_int dibWidth_ = -1;
  tjs_int dibHeight_ = -1;
  HBITMAP dib_ = nullptr;
  HGDIOBJ previousBitmap_ = nullptr;
  HDC memoryDc_ = nullptr;
  const uint8_t* bits_ = nullptr;
};

}  // namespace lm3
