// A service that all children of one target share (the effect player's
// module, for one), kept by the target under its class ID. Like a child it
// holds device objects and takes part in device loss and reset.
#pragma once

namespace lm3 {

class D3DAdaptor;

class LayerModule {
 public:
  LayerModule() = default;
  virtual ~LayerModule() = default;
  LayerModule(const LayerModule&) = delete;
  LayerModule& operator=(const LayerModule&) = delete;

  virtual void PrepareDevice(D3DAdaptor* adaptor) = 0;
  virtual void ReleaseDevice() {}
  virtual void OnDeviceReset(D3DAdaptor* adaptor) { PrepareDevice(adaptor); }
  virtual void OnDeviceLost() { ReleaseDevice(); }
};

}  // namespace lm3
