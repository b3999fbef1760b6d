// The render context's life and the bracket of one effect instance's draws.

#include <d3d9.h>

#include "core/draw_info.h"
#include "core/render_services.h"
#include "render/d3d/draw_device.h"
#include "render/d3d/particle_program_set.h"
#include "render/d3d/shader_program_table.h"

namespace lm3 {

// Every member starts at the initial value its declaration gives.
RenderContext::RenderContext() = default;

RenderContext::~RenderContext() {
  ReleaseParticleProgramSet(particles_);
  ReleaseShaderProgramTable(programs_);
}

void RenderContext::BeginDraw(DrawInfo& info) {
  ShaderConstantBlock& constants = constants_;
  SetIdentityMatrix44(constants.World);
  constants.DirtyBits = kShaderConstantDirtyAll;
  constants.Device = DeviceOf(info);
  constants.BeginFlag = 1;
  // Twice the viewport height: the point-sprite program's size scale.
  D3DVIEWPORT9 viewport{};
  constants.Device->GetViewport(&viewport);
  constants.PointSpriteScale = 2.0f * static_cast<float>(viewport.Height);
}

void RenderContext::EndDraw() {
  // A vertex buffer bound to the device stays alive there after its owner
  // releases it, and a lost device cannot be reset while a default-pool
  // buffer lives: the instance's draws leave none bound.
  if (constants_.Device != nullptr) constants_.Device->SetStreamSource(0, nullptr, 0, 0);
  constants_.Device = nullptr;
}

}  // namespace lm3
