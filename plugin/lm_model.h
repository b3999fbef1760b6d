// One model of the effect manager's cache: the model file read whole from
// host storage, which the model handle uses and extends in place for as long
// as the model lives.
#pragma once

#include <d3d9.h>

#include "plugin/adapters/file_block.h"
#include "plugin/adapters/lm_object.h"
#include "render/d3d/q3dg_model_handle.h"

namespace lm3 {

class LMModel final : public LMObject, public model::Q3dgModelHandle {
 public:
  LMModel() = default;
  // The handle lets go of the file before the file goes.
  ~LMModel() override;

  // `fileName` carries its extension. The result is the model's handle as
  // the registry holds it, also when the file could not be read or is no
  // model file (the model then has no data and draws nothing; a refused
  // file is logged).
  model::HandleBase* Load(const char16_t* fileName, IDirect3DDevice9* device);

  // The meshes' buffers across a device loss; nothing without data.
  void OnDeviceReset(IDirect3DDevice9* device);
  void OnDeviceLost();

 private:
  FileBlock block_;
};

}  // namespace lm3
