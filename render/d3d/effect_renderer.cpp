// The effect renderer's bracket of device render states around each effect
// instance's draw.

#include <d3d9.h>

#include "core/draw_info.h"
#include "core/render_services.h"
#include "render/d3d/draw_device.h"

namespace lm3 {

namespace {

// The states the instance's draw may change, in the order they are saved
// and restored.
constexpr D3DRENDERSTATETYPE kSavedRenderStates[EffectRenderer::kSavedRenderStateCount] = {
    D3DRS_ZFUNC,   D3DRS_ALPHABLENDENABLE, D3DRS_SRCBLEND,        D3DRS_DESTBLEND, D3DRS_CULLMODE,
    D3DRS_ZENABLE, D3DRS_ZWRITEENABLE,     D3DRS_ALPHATESTENABLE, D3DRS_ALPHAFUNC, D3DRS_ALPHAREF,
};

// The code with which the listener hears that the states were saved.
constexpr int kRenderStatesSavedEvent = 2;

}  // namespace

void EffectRenderer::SaveRenderStates(DrawInfo& info) {
  IDirect3DDevice9* device = DeviceOf(info);
  for (int i = 0; i < kSavedRenderStateCount; ++i) {
    DWORD value = 0;
    device->GetRenderState(kSavedRenderStates[i], &value);
    savedRenderStates_[i] = value;
  }
  if (info.Listener != nullptr) info.Listener->OnRenderEvent(kRenderStatesSavedEvent, &info);
}

void EffectRenderer::RestoreRenderStates(DrawInfo& info) {
  IDirect3DDevice9* device = DeviceOf(info);
  for (int i = 0; i < kSavedRenderStateCount; ++i) {
    device->SetRenderState(kSavedRenderStates[i], savedRenderStates_[i]);
  }
}

}  // namespace lm3
