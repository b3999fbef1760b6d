#ifndef LUMORA_RENDER_MODEL_TEXTURES_H
#define LUMORA_RENDER_MODEL_TEXTURES_H

#include <string>

#include "core/resource_handles.h"
#include "core/resource_registry.h"

namespace lm3::model {

// A mesh's texture name is 8-bit text in the model file, while the
// registry's keys are UTF-16: each byte becomes the code unit of the same
// value (ISO 8859-1), so ASCII names, which effect files and model files
// share, find the same texture.
std::u16string WidenModelName(const char* name);

// The registered texture of the name, or null for a null name or one the
// registry does not hold.
texture::HandleBase* FindModelTexture(const char* name, const ResourceRegistry& registry);

// Makes the current registry's texture of the name the texture of stage 0
// for the next upload; a null name or an unknown one binds nothing.
void BindModelTexture(const char* name, DrawInfo& info);

}  // namespace lm3::model

#endif  // LUMORA_RENDER_MODEL_TEXTURES_H
