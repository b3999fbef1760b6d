#include "plugin/offscreen_target.h"

#include "plugin/d3d_window_class.h"

namespace lm3 {

tjs_error D3D::Create(iTJSDispatch2* owner, tjs_int numparams, tTJSVariant** param,
                      D3D** object) {
  if (numparams < 2) return kTjsTooFewArguments;
  *object = new D3D(owner, static_cast<tjs_int>(param[0]->AsInteger()),
                    static_cast<tjs_int>(param[1]->AsInteger()));
  return kTjsOk;
}

D3D::D3D(iTJSDispatch2* owner, tjs_int width, tjs_int height)
    : LayerBase(owner),
      window_(CreateWindowExW(0, kD3DWindowClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, width,
                              height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr)),
      width_(width),
      height_(height) {}

D3D::~D3D() {
  if (window_) DestroyWindow(window_);
}

bool D3D::UpdateToLayer(iTJSDispatch2*) {
  if (!window_) return false;
  // The picture comes from the device adaptor, which this target makes at its
  // first frame; without one there is nothing to draw.
  return false;
}

}  // namespace lm3
