/*
 * Opens a texture's texels to the CPU and releases the texture at the end; a successful Lock must
 * be paired with Unlock before drawing.
 */
#include "plugin/d3d/layer_texture.h"

namespace lm3 {

LayerTexture::~LayerTexture() {
  if (texture_) texture_->Release();
}

void* LayerTexture::Lock(int* pitch) {
  if (!texture_) return nullptr;
  D3DLOCKED_RECT locked{};
  if (FAILED(texture_->LockRect(0, &locked, nullptr, 0))) return nullptr;
  *pitch = locked.Pitch;
  return locked.pBits;
}

void LayerTexture::Unlock() {
  if (texture_) texture_->UnlockRect(0);
}

}  // namespace lm3
