#ifndef LUMORA_CORE_RUNTIME_CONTEXT_H
#define LUMORA_CORE_RUNTIME_CONTEXT_H

#include <new>

#include "core/effect_factory.h"
#include "core/memory_allocator.h"
#include "core/render_services.h"
#include "core/resource_registry.h"
#include "core/runtime_statistics.h"
#include "core/vertex_manager.h"

namespace lm3 {

// Every runtime global in one object. The runtime reaches them through the
// getters of runtime_globals.h, which read the current context; a host with
// several targets gives each of its effect managers its own context and
// makes it current on each of that manager's entry points, so one manager's
// start and stop never re-point or tear down another's allocator, registry,
// vertex manager or renderer. Until a context is made current, a
// process-wide default one serves.
class RuntimeContext {
 public:
  RuntimeContext() = default;
  RuntimeContext(const RuntimeContext&) = delete;
  RuntimeContext& operator=(const RuntimeContext&) = delete;

  AllocatorHolder Allocator;
  VertexManagerSlot VertexManager;
  ResourceRegistry Registry;
  AllocationStatistics Statistics;
  EffectFactory Factory;

  // Constructed in place by InitRuntimeGlobals and destroyed by
  // ShutdownRuntimeGlobals; zero-filled storage until then, so members that
  // no constructor sets start at zero.
  EffectRenderer& Renderer() { return *std::launder(reinterpret_cast<EffectRenderer*>(rendererStorage_)); }
  void* RendererStorage() { return rendererStorage_; }

 private:
  alignas(EffectRenderer) unsigned char rendererStorage_[sizeof(EffectRenderer)] = {};
};

RuntimeContext& GetCurrentRuntimeContext();
// Makes context current (null: the default context) and returns the context
// that was current before.
RuntimeContext* SetCurrentRuntimeContext(RuntimeContext* context);

// Makes a context current for one entry point and restores the previous one
// on the way out, however the entry point is left.
class ScopedRuntimeContext {
 public:
  explicit ScopedRuntimeContext(RuntimeContext& context) : previous_(SetCurrentRuntimeContext(&context)) {}
  ~ScopedRuntimeContext() { SetCurrentRuntimeContext(previous_); }
  ScopedRuntimeContext(const ScopedRuntimeContext&) = delete;
  ScopedRuntimeContext& operator=(const ScopedRuntimeContext&) = delete;

 private:
  RuntimeContext* previous_;
};

}  // namespace lm3

#endif  // LUMORA_CORE_RUNTIME_CONTEXT_H
