/*
 * Routes names to the maps of a resource registry. The adders and removers differ only in the
 * resource type they pass to two private helpers, which fetch the current context's registry anew
 * on each call. Lookup instead takes its registry from the caller, so its result does not depend
 * on which context is current.
 */
#include "core/resource_registry.h"

#include "core/runtime_globals.h"

namespace lm3 {

namespace {

void AddToRegistry(ResourceTypeConst type, const char16_t* name, void* value) {
  if (HashInterface* map = GetResourceRegistry().GetMap(type)) {
    map->Add(name, value);
  }
}

void RemoveFromRegistry(ResourceTypeConst type, const char16_t* name) {
  if (HashInterface* map = GetResourceRegistry().GetMap(type)) {
    map->Remove(name);
  }
}

}  // namespace

// The loop variable is a reference to the pointer; a plain copy would be nulled while Maps stayed
// attached.
void ResourceRegistry::DetachMaps() {
  for (HashInterface*& map : Maps) {
    map = nullptr;
  }
}

void* FindInRegistry(const ResourceRegistry& registry, ResourceTypeConst type, const char16_t* name,
                     void* defaultValue) {
  // GetMap also gives null for a type at or past kMapCount, so such a type ends in defaultValue.
  const HashInterface* map = registry.GetMap(type);
  return map != nullptr ? map->Find(name, defaultValue) : defaultValue;
}

void AddTextureToRegistry(const char16_t* name, void* texture) {
  AddToRegistry(ResourceTypeConst_Texture, name, texture);
}
void AddModelToRegistry(const char16_t* name, void* model) {
  AddToRegistry(ResourceTypeConst_Model, name, model);
}
void AddSolutionToRegistry(const char16_t* name, void* solution) {
  AddToRegistry(ResourceTypeConst_Lmsln, name, solution);
}
void RemoveTextureFromRegistry(const char16_t* name) { RemoveFromRegistry(ResourceTypeConst_Texture, name); }
void RemoveModelFromRegistry(const char16_t* name) { RemoveFromRegistry(ResourceTypeConst_Model, name); }
void RemoveSolutionFromRegistry(const char16_t* name) { RemoveFromRegistry(ResourceTypeConst_Lmsln, name); }

}  // namespace lm3
