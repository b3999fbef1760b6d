#ifndef LUMORA_RENDER_D3D_DRAW_DEVICE_H
#define LUMORA_RENDER_D3D_DRAW_DEVICE_H

#include <d3d9.h>

#include "core/draw_info.h"

namespace lm3 {

// The device a DrawInfo carries, which the runtime holds as an opaque pointer.
inline IDirect3DDevice9* DeviceOf(const DrawInfo& info) {
  return static_cast<IDirect3DDevice9*>(info.Device);
}

}  // namespace lm3

#endif  // LUMORA_RENDER_D3D_DRAW_DEVICE_H
