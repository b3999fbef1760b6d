#include "core/runtime_globals.h"

// Kept apart from the getters: starting and stopping constructs and destroys
// the renderer, so only code that starts the runtime links the rendering
// code.

namespace lm3 {

void CreateEffectRenderer() { new (GetCurrentRuntimeContext().RendererStorage()) EffectRenderer(); }

void InitRuntimeGlobals(bool& started) {
  if (started) {
    return;
  }
  started = true;
  RuntimeContext& context = GetCurrentRuntimeContext();
  context.Allocator = AllocatorHolder{};
  context.VertexManager = VertexManagerSlot{};
  context.Registry = ResourceRegistry{};
  CreateEffectRenderer();
  context.Statistics = AllocationStatistics{};
}

void ShutdownRuntimeGlobals(bool& started) {
  if (!started) {
    return;
  }
  started = false;
  RuntimeContext& context = GetCurrentRuntimeContext();
  // Destroying the renderer runs its render context's destructor, which
  // releases the shader programs.
  context.Renderer().~EffectRenderer();
  context.VertexManager.Manager = nullptr;
  context.Registry.DetachMaps();
}

}  // namespace lm3
