// The effect players' shared service on one target: the target's effect
// manager, made when the first player is prepared and kept through device
// losses until the target releases its device.
#pragma once

#include "host/api/tjs_base.h"
#include "plugin/layer_module.h"

namespace lm3 {

class LMManager;

class LumoraModule final : public LayerModule {
 public:
  LumoraModule() = default;
  ~LumoraModule() override { ReleaseDevice(); }

  // The class ID the target keeps the module under.
  static tjs_int32 ClassId();

  // Makes the manager on the adaptor's device unless there is one.
  void PrepareDevice(D3DAdaptor* adaptor) override;
  // Drops the module's reference on the manager.
  void ReleaseDevice() override;
  // The manager keeps itself through a loss: only its device objects go
  // and come back.
  void OnDeviceReset(D3DAdaptor* adaptor) override;
  void OnDeviceLost() override;

  LMManager* manager() const { return manager_; }

 private:
  LMManager* manager_ = nullptr;
};

}  // namespace lm3
