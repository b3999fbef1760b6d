#include "plugin/draw_device_d3d.h"

#include <cstdint>

#include "plugin/tvp_functions.h"

namespace lm3 {

tjs_error DrawDeviceD3D::Create(iTJSDispatch2* owner, tjs_int, tTJSVariant**,
                                DrawDeviceD3D** object) {
  *object = new DrawDeviceD3D(owner);
  return kTjsOk;
}

void DrawDeviceD3D::RequestRedraw() {
  if (hostWindow_) hostWindow_->RequestRepaint();
}

tjs_int64 DrawDeviceD3D::GetInterface() {
  auto* device = static_cast<iTVPDrawDevice*>(this);
  // intptr_t is 32 bits wide here: the widening sign-extends the address.
  return static_cast<tjs_int64>(reinterpret_cast<intptr_t>(device));
}

iTJSDispatch2* DrawDeviceD3D::GetPrimaryLayers() {
  iTJSDispatch2* array = TJSCreateArrayObject();
  for (HostLayerManager* manager : managers_) {
    // The host lends the layer's object; it takes no reference of ours.
    iTJSDispatch2* layer = TVPGetObjectFrom_NI_BaseLayer(manager->GetLayerObject());
    if (!layer) continue;
    tTJSVariant value(layer);
    tTJSVariant* arguments[] = {&value};
    array->FuncCall(0, L"add", nullptr, 1, arguments, array);
  }
  return array;
}

}  // namespace lm3
