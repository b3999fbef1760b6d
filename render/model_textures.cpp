/*
 * Finds a model's texture by widening its 8-bit name to the registry's UTF-16 key, then binds what
 * was found to stage 0.
 */
#include "render/model_textures.h"

#include "core/runtime_globals.h"

namespace lm3::model {

std::u16string WidenModelName(const char* name) {
  std::u16string wide;
  // Without the unsigned cast, a byte such as 0xE9 would be sign-extended to 0xFFE9 where char is
  // signed.
  for (const char* c = name; *c != '\0'; ++c) wide.push_back(static_cast<unsigned char>(*c));
  return wide;
}

texture::HandleBase* FindModelTexture(const char* name, const ResourceRegistry& registry) {
  if (name == nullptr) return nullptr;
  return static_cast<texture::HandleBase*>(
      FindInRegistry(registry, ResourceTypeConst_Texture, WidenModelName(name).c_str(), nullptr));
}

void BindModelTexture(const char* name, DrawInfo& info) {
  if (texture::HandleBase* texture = FindModelTexture(name, GetResourceRegistry()))
    texture->Bind(0, &info);
}

}  // namespace lm3::model
