// The texture that holds one host layer's bitmap, and how much of it the
// bitmap covers.
#pragma once

#include <d3d9.h>

#include "plugin/d3d/double_geometry.h"

namespace lm3 {

class LayerTexture {
 public:
  // Takes over the reference to `texture`.
  LayerTexture(IDirect3DTexture9* texture, const DoublePoint& uvExtent)
      : texture_(texture), uvExtent_(uvExtent) {}
  ~LayerTexture();
  LayerTexture(const LayerTexture&) = delete;
  LayerTexture& operator=(const LayerTexture&) = delete;

  // The texels of level 0 and their pitch, or null when they cannot be locked.
  void* Lock(int* pitch);
  void Unlock();

  IDirect3DTexture9* texture() const { return texture_; }
  // The fraction of the texture's width and height that the bitmap covers.
  const DoublePoint& uvExtent() const { return uvExtent_; }

 private:
  IDirect3DTexture9* texture_;
  DoublePoint uvExtent_;
};

}  // namespace lm3
