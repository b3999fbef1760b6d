/*
 * Holds one counted reference to an effect manager, creating it on demand and passing device loss
 * and reset on to it while it exists.
 */
#include "plugin/lumora_module.h"

#include "plugin/d3d/d3d_adaptor.h"
#include "plugin/lm_manager.h"
#include "plugin/tvp_functions.h"

namespace lm3 {

tjs_int32 LumoraModule::ClassId() {
  static const tjs_int32 id = TJSRegisterNativeClass(L"D3DLumoraModuleNativeInstance");
  return id;
}

void LumoraModule::PrepareDevice(D3DAdaptor* adaptor) {
  if (!manager_ && adaptor) manager_ = new LMManager(adaptor->GetDevice(), kVertexPoolBytes);
}

void LumoraModule::ReleaseDevice() {
  if (!manager_) return;
  // Players hold references of their own, so the manager can outlive this one.
  manager_->Release();
  manager_ = nullptr;
}

void LumoraModule::OnDeviceReset(D3DAdaptor* adaptor) {
  if (manager_) manager_->OnDeviceReset(adaptor->GetDevice(), kVertexPoolBytes);
}

void LumoraModule::OnDeviceLost() {
  if (manager_) manager_->OnDeviceLost();
}

}  // namespace lm3
