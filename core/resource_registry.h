#ifndef LUMORA_CORE_RESOURCE_REGISTRY_H
#define LUMORA_CORE_RESOURCE_REGISTRY_H

#include <cstdint>

#include "core/enumerations.h"
#include "core/hash_interface.h"

namespace lm3 {

// The name-to-resource maps of one runtime context, indexed by
// ResourceTypeConst: textures (texture::HandleBase*), models (the renderer's
// model handles), effect files (lmsln::HandleBase*). The
// registry does not own the maps; the host side points the entries at its
// own maps while the runtime is started, and the entries are null otherwise.
struct ResourceRegistry {
  static constexpr std::uint32_t kMapCount = ResourceTypeConst_Undefined;

  HashInterface* Maps[kMapCount] = {};

  // The map of a resource type, or null for a type without one.
  HashInterface* GetMap(ResourceTypeConst type) const { return type < kMapCount ? Maps[type] : nullptr; }

  // Drops every map pointer, so that nothing reaches maps that their owner
  // has deleted.
  void DetachMaps();
};

// The stored value, or defaultValue when the name is absent or the map of
// that type is not attached.
void* FindInRegistry(const ResourceRegistry& registry, ResourceTypeConst type, const char16_t* name,
                     void* defaultValue);

// Forwarders used by the host side while it loads and unloads effect files;
// they act on the current context's registry and do nothing while the map is
// not attached. Add keeps an entry already present under the name.
void AddTextureToRegistry(const char16_t* name, void* texture);
void AddModelToRegistry(const char16_t* name, void* model);
void AddSolutionToRegistry(const char16_t* name, void* solution);
void RemoveTextureFromRegistry(const char16_t* name);
void RemoveModelFromRegistry(const char16_t* name);
void RemoveSolutionFromRegistry(const char16_t* name);

}  // namespace lm3

#endif  // LUMORA_CORE_RESOURCE_REGISTRY_H
