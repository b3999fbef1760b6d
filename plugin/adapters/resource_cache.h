#ifndef LUMORA_PLUGIN_ADAPTERS_RESOURCE_CACHE_H
#define LUMORA_PLUGIN_ADAPTERS_RESOURCE_CACHE_H

#include <map>
#include <set>
#include <string>

#include "plugin/adapters/manager_services.h"

namespace lm3 {

class LMBinary;

// The effect files, textures and models one effect manager has loaded, by
// name, each read once and shared by counting its uses: an effect file's
// count is the number of effects loaded from it plus the number of loaded
// files that name it; a texture's or model's count is the number of times the
// loaded files name it. The caches hold no reference of their own. Every
// cached resource is in the current runtime context's registry under its name
// exactly while it is cached (effect files from the first time another file
// names them), so the registry never leads to a freed adapter.
class ResourceCache {
 public:
  explicit ResourceCache(ManagerServices& services) : services_(services) {}
  ResourceCache(const ResourceCache&) = delete;
  ResourceCache& operator=(const ResourceCache&) = delete;

  // One use of the effect file: the cached one, or the file read now with
  // every texture, model and effect file it names. Null when the file cannot
  // be read or is no effect file (nothing is cached then, so the next load
  // reads it again).
  LMBinary* LoadBinary(const std::u16string& fileName);
  // Gives one use of the file back; the last use also gives back what its
  // load acquired and deletes it. A name that is not cached is ignored.
  void ReleaseBinary(const std::u16string& fileName);

  using Resources = std::map<std::u16string, CachedResource>;
  const std::map<std::u16string, LMBinary*>& effectFiles() const { return effectFiles_; }
  const Resources& textures() const { return textures_; }
  const Resources& models() const { return models_; }

 private:
  LMBinary* ReadBinary(const std::u16string& fileName);
  void AcquireReferences(LMBinary& file);
  // One use of the texture or model; a new one is created and registered.
  void AcquireResource(Resources& cache, const char16_t* name,
                       CachedResource (ManagerServices::*create)(const char16_t*),
                       void (*addToRegistry)(const char16_t*, void*));
  void ReleaseResource(Resources& cache, const char16_t* name,
                       void (*removeFromRegistry)(const char16_t*));

  ManagerServices& services_;
  std::map<std::u16string, LMBinary*> effectFiles_;
  Resources textures_;
  Resources models_;
  // The names of the files being loaded: a file that names one of them,
  // itself included, skips that reference instead of loading it again.
  std::set<std::u16string> loading_;
};

}  // namespace lm3

#endif  // LUMORA_PLUGIN_ADAPTERS_RESOURCE_CACHE_H
