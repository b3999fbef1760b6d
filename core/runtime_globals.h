#ifndef LUMORA_CORE_RUNTIME_GLOBALS_H
#define LUMORA_CORE_RUNTIME_GLOBALS_H

#include <cstdint>

#include "core/runtime_context.h"

namespace lm3 {

// The host side starts the runtime in this order: InitEffectFactory,
// InitRuntimeGlobals (with the factory's Started flag), SetAllocator, the
// renderer's device set-up, the three registry maps, the vertex manager into
// its slot. It stops it by releasing the maps and the vertex buffers,
// finalising the renderer and calling ShutdownRuntimeGlobals.

// Once per start (the flag guards it): empty allocator holder, vertex-manager
// slot and registry, a freshly constructed renderer, zeroed statistics.
void InitRuntimeGlobals(bool& started);
// When started: clears the flag, destroys the renderer, empties the
// vertex-manager slot and detaches the registry maps (their owner deletes
// them). The allocator holder and the statistics keep their contents.
void ShutdownRuntimeGlobals(bool& started);

// Constructs the current context's renderer in its storage (part of
// InitRuntimeGlobals).
void CreateEffectRenderer();

// The globals of the current runtime context.
AllocatorHolder& GetAllocatorHolder();
VertexManagerSlot& GetVertexManagerSlot();
ResourceRegistry& GetResourceRegistry();
EffectRenderer& GetEffectRenderer();
AllocationStatistics& GetRuntimeStatistics();
EffectFactory& GetEffectFactory();

// Forwarders to the vertex manager in the slot. Without one, the indices and
// the count are 0.
std::int32_t GetCurrentVertexBufferIndex();
std::int32_t GetDrawVertexBufferIndex();
std::int32_t GetVertexBufferCount();

}  // namespace lm3

#endif  // LUMORA_CORE_RUNTIME_GLOBALS_H
