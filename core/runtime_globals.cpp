/*
 * Resolves each global through the context that is current at the moment of the call, so a
 * reference kept across a context switch still names the earlier context's object. The
 * vertex-buffer queries read the slot anew each time and so follow a manager that is swapped or
 * removed.
 */
#include "core/runtime_globals.h"

namespace lm3 {

AllocatorHolder& GetAllocatorHolder() { return GetCurrentRuntimeContext().Allocator; }
VertexManagerSlot& GetVertexManagerSlot() { return GetCurrentRuntimeContext().VertexManager; }
ResourceRegistry& GetResourceRegistry() { return GetCurrentRuntimeContext().Registry; }
// Needs a started runtime: before InitRuntimeGlobals and after ShutdownRuntimeGlobals the storage
// holds no live renderer.
EffectRenderer& GetEffectRenderer() { return GetCurrentRuntimeContext().Renderer(); }
AllocationStatistics& GetRuntimeStatistics() { return GetCurrentRuntimeContext().Statistics; }
EffectFactory& GetEffectFactory() { return GetCurrentRuntimeContext().Factory; }

std::int32_t GetCurrentVertexBufferIndex() {
  VertexManagerInterface* manager = GetVertexManagerSlot().Manager;
  return manager != nullptr ? manager->GetCurrentBufferIndex() : 0;
}

std::int32_t GetDrawVertexBufferIndex() {
  VertexManagerInterface* manager = GetVertexManagerSlot().Manager;
  return manager != nullptr ? manager->GetDrawBufferIndex() : 0;
}

std::int32_t GetVertexBufferCount() {
  VertexManagerInterface* manager = GetVertexManagerSlot().Manager;
  return manager != nullptr ? manager->GetBufferCount() : 0;
}

}  // namespace lm3
