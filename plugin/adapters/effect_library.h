#ifndef LUMORA_PLUGIN_ADAPTERS_EFFECT_LIBRARY_H
#define LUMORA_PLUGIN_ADAPTERS_EFFECT_LIBRARY_H

#include <memory>
#include <string>

#include "core/runtime_context.h"
#include "core/standard_hash.h"
#include "plugin/adapters/lm_allocator.h"
#include "plugin/adapters/resource_cache.h"

namespace lm3 {

class LMEffect;
class ManagerServices;

// The effect manager's runtime, without the device: its own runtime context
// (so that two targets' managers never re-point or stop each other's
// globals), started with its allocator and its three registry maps, and the
// cache of what it loaded. Each operation makes the context current while it
// runs.
class EffectLibrary {
 public:
  // Starts the runtime in the context: the factory (logging to the host),
  // the globals, the allocator, the registry maps (textures, models, effect
  // files).
  explicit EffectLibrary(ManagerServices& services);
  // Stops the runtime; the registry lets go of the maps before they go.
  ~EffectLibrary();
  EffectLibrary(const EffectLibrary&) = delete;
  EffectLibrary& operator=(const EffectLibrary&) = delete;

  // Makes the context current until the result goes.
  ScopedRuntimeContext Enter() { return ScopedRuntimeContext(context_); }

  // A new effect (one reference for the caller) loaded from the file, with
  // the load's report on the debugger output; null when the file cannot be
  // loaded or the runtime cannot build the effect (the load's uses are given
  // back then). The runtime writes why it did not build an effect, or that
  // it cut a pre-roll short, to the host log.
  LMEffect* LoadEffectFile(const std::u16string& fileName);
  // Gives an effect and its use of its file back.
  void ReleaseEffect(LMEffect* effect);

  const ResourceCache& cache() const { return cache_; }
  RuntimeContext& context() { return context_; }

 private:
  ManagerServices& services_;
  RuntimeContext context_;
  LMAllocator allocator_;
  std::unique_ptr<StandardHash[]> registries_;
  ResourceCache cache_;
};

}  // namespace lm3

#endif  // LUMORA_PLUGIN_ADAPTERS_EFFECT_LIBRARY_H
