// One texture of the effect manager's cache: read from host storage and made
// by D3DX in the managed pool, so it survives a device reset.
#pragma once

#include <d3d9.h>

#include "core/resource_handles.h"
#include "plugin/adapters/lm_object.h"

namespace lm3 {

class LMTexture final : public LMObject, public texture::HandleBase {
 public:
  LMTexture() = default;
  ~LMTexture() override;

  // `fileName` carries its extension. A file that cannot be read, or that
  // D3DX cannot make a texture of, leaves the texture empty (bound as none).
  void Load(const char16_t* fileName, IDirect3DDevice9* device);

  // Makes the texture the effect renderer's texture of the stage.
  void Bind(std::uint32_t stage, DrawInfo* info) override;
  // The effect renderer's texture of the stage becomes `texture` (null
  // allowed): stages 0 and 1 have their own, any later stage shares the third.
  static void Bind(IDirect3DTexture9* texture, std::uint32_t stage);

  IDirect3DTexture9* texture() const { return texture_; }

 private:
  IDirect3DTexture9* texture_ = nullptr;
};

}  // namespace lm3
