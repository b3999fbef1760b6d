/*
 * Runs the effect runtime inside one private context and pairs each loaded effect with one use of
 * its file in the cache. Each operation first calls Enter, because the factory, the allocator
 * holder and the registry are reached through global getters that depend on the current context.
 */
#include "plugin/adapters/effect_library.h"

#include "core/runtime_globals.h"
#include "plugin/adapters/lm_binary.h"
#include "plugin/adapters/lm_effect.h"
#include "plugin/adapters/load_report.h"
#include "plugin/adapters/manager_services.h"

namespace lm3 {

EffectLibrary::EffectLibrary(ManagerServices& services)
    : services_(services), registries_(new StandardHash[ResourceRegistry::kMapCount]), cache_(services) {
  auto scope = Enter();
  InitEffectFactory(GetEffectFactory());
  // The lambda captures nothing; the services pointer travels beside it as a void pointer.
  GetEffectFactory().Log = {[](const char* line, void* services) {
                              static_cast<ManagerServices*>(services)->WriteLog(line);
                            },
                            &services_};
  InitRuntimeGlobals(GetEffectFactory().Started);
  SetAllocator(GetAllocatorHolder(), &allocator_);
  for (std::uint32_t i = 0; i < ResourceRegistry::kMapCount; ++i)
    GetResourceRegistry().Maps[i] = &registries_[i];
}

EffectLibrary::~EffectLibrary() {
  // The destructor body runs before the members go, so the maps and the allocator still exist
  // during shutdown.
  auto scope = Enter();
  ShutdownRuntimeGlobals(GetEffectFactory().Started);
}

LMEffect* EffectLibrary::LoadEffectFile(const std::u16string& fileName) {
  auto scope = Enter();
  LMBinary* file = cache_.LoadBinary(fileName);
  if (file == nullptr) return nullptr;
  WriteTotalLifetime(file->Data(), services_);
  WriteUserData(file->Data(), services_);
  auto* effect = new LMEffect();
  if (!effect->Init(*file, fileName)) {
    // The effect goes before its file use, since its runtime instance reads the file's bytes in
    // place.
    effect->Release();
    cache_.ReleaseBinary(fileName);
    return nullptr;
  }
  return effect;
}

void EffectLibrary::ReleaseEffect(LMEffect* effect) {
  auto scope = Enter();
  // Copied first, because Release may destroy the effect that holds the name.
  const std::u16string name = effect->GetName();
  effect->Release();
  cache_.ReleaseBinary(name);
}

}  // namespace lm3
