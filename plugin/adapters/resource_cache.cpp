/*
 * Loads effect files together with the textures, models and further effect files they name, and
 * undoes exactly that when the last use ends. LoadBinary reads and acquires depth first, calling
 * itself for named effect files, and ReleaseBinary recurses the same way. What a load took is
 * recorded in the file's acquired() lists, which are the only guide for giving it back. Cache
 * maps, registry entries and reference counts must therefore change together.
 */
#include "plugin/adapters/resource_cache.h"

#include "core/effect_file.h"
#include "core/resource_registry.h"
#include "plugin/adapters/file_block.h"
#include "plugin/adapters/lm_binary.h"

namespace lm3 {
namespace {

// The entries of one of the file's name tables, in table order.
std::vector<const char16_t*> NamesOf(const void* file, std::uint32_t (*count)(const void*),
                                     const char16_t* (*name)(const void*, std::uint32_t)) {
  std::vector<const char16_t*> names;
  for (std::uint32_t i = 0; i < count(file); ++i) names.push_back(name(file, i));
  return names;
}

}  // namespace

// A hit adds a reference for the caller. A newly read file needs no AddRef, because the count of 1
// it is created with is the caller's use.
LMBinary* ResourceCache::LoadBinary(const std::u16string& fileName) {
  auto cached = effectFiles_.find(fileName);
  if (cached != effectFiles_.end()) {
    cached->second->AddRef();
    return cached->second;
  }
  // A file enters the cache only once its references are loaded, so a cycle
  // of names would load without end: the reference that closes it is skipped.
  if (!loading_.insert(fileName).second) return nullptr;
  // If A names B and B names A, loading A reads B, whose reference to A finds A neither cached nor
  // insertable into loading_ and gets null. B is then cached without A, and A is cached holding
  // one use of B.
  LMBinary* file = ReadBinary(fileName);
  if (file != nullptr) {
    AcquireReferences(*file);
    effectFiles_[fileName] = file;
  }
  loading_.erase(fileName);
  return file;
}

LMBinary* ResourceCache::ReadBinary(const std::u16string& fileName) {
  FileBlock block;
  if (!services_.ReadFile(fileName.c_str(), block)) return nullptr;
  auto* file = new LMBinary();
  const res::EffectFileFault fault = file->Load(std::move(block));
  if (fault != res::EffectFileFault::None) {
    services_.ReportBadEffectFile(fileName.c_str(), fault);
    delete file;
    return nullptr;
  }
  return file;
}

void ResourceCache::AcquireReferences(LMBinary& file) {
  const void* data = file.Data();
  LMBinary::Acquired& acquired = file.acquired();
  acquired.textures = NamesOf(data, res::GetTextureNameCount, res::GetTextureName);
  const std::vector<const char16_t*> textures2 =
      NamesOf(data, res::GetTextureName2Count, res::GetTextureName2);
  acquired.textures.insert(acquired.textures.end(), textures2.begin(), textures2.end());
  // Duplicates are kept on purpose: a name listed in both texture tables is acquired twice, giving
  // a count of 2, and is released twice later.
  for (const char16_t* name : acquired.textures)
    AcquireResource(textures_, name, &ManagerServices::CreateTexture, AddTextureToRegistry);
  acquired.models = NamesOf(data, res::GetModelNameCount, res::GetModelName);
  for (const char16_t* name : acquired.models)
    AcquireResource(models_, name, &ManagerServices::CreateModel, AddModelToRegistry);
  for (const char16_t* name : NamesOf(data, res::GetSolutionNameCount, res::GetSolutionName)) {
    LMBinary* other = LoadBinary(name);
    // A file that did not load is left out of acquired.effectFiles, so ReleaseBinary gives back
    // only uses that were really taken.
    if (other == nullptr) continue;
    AddSolutionToRegistry(name, static_cast<lmsln::HandleBase*>(other));
    acquired.effectFiles.push_back(name);
  }
}

void ResourceCache::AcquireResource(Resources& cache, const char16_t* name,
                                    CachedResource (ManagerServices::*create)(const char16_t*),
                                    void (*addToRegistry)(const char16_t*, void*)) {
  auto cached = cache.find(name);
  if (cached != cache.end()) {
    cached->second.object->AddRef();
    return;
  }
  const CachedResource resource = (services_.*create)(name);
  // The creator's reference in the new object counts as this first use. The entry is registered
  // once, here; later uses only raise the count.
  cache[name] = resource;
  addToRegistry(name, resource.handle);
}

void ResourceCache::ReleaseBinary(const std::u16string& fileName) {
  auto cached = effectFiles_.find(fileName);
  if (cached == effectFiles_.end()) return;
  LMBinary* file = cached->second;
  if (file->GetRefCount() > 1) {
    file->Release();
    return;
  }
  // The last use: nothing may reach the file through the registry once it
  // is gone, however it came to be registered.
  effectFiles_.erase(cached);
  RemoveSolutionFromRegistry(fileName.c_str());
  const LMBinary::Acquired& acquired = file->acquired();
  for (const char16_t* name : acquired.textures)
    ReleaseResource(textures_, name, RemoveTextureFromRegistry);
  for (const char16_t* name : acquired.models) ReleaseResource(models_, name, RemoveModelFromRegistry);
  for (const char16_t* name : acquired.effectFiles) ReleaseBinary(name);
  // This comes last because acquired refers into the file itself, so the loops above need it
  // alive.
  file->Release();
}

void ResourceCache::ReleaseResource(Resources& cache, const char16_t* name,
                                    void (*removeFromRegistry)(const char16_t*)) {
  // The name has to be cached. That holds for names from an acquired list, since each entry there
  // stands for one use still held.
  auto cached = cache.find(name);
  LMObject* object = cached->second.object;
  // The count is tested before Release, while the object still exists. At 1 this is the last use,
  // so the registry and cache entries go before the object deletes itself.
  if (object->GetRefCount() == 1) {
    removeFromRegistry(name);
    cache.erase(cached);
  }
  object->Release();
}

}  // namespace lm3
