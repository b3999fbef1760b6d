#ifndef LUMORA_RENDER_MODEL_LOOKUP_H
#define LUMORA_RENDER_MODEL_LOOKUP_H

// Models as records name them: a relocated string reference to the model's
// name, looked up in the registry's model map.

#include "core/resource_handles.h"
#include "core/resource_registry.h"

namespace lm3 {

// The registered model, or null for no name or a name not registered.
model::HandleBase* FindModel(const void* modelNameField, const ResourceRegistry& registry);

// The Model draw's choice of program features: when the record's model is
// registered, its UpdateRenderFlags puts its meshes' features into the
// constant block.
void ApplyModelMaterialFlags(const void* modelNameField);

}  // namespace lm3

#endif  // LUMORA_RENDER_MODEL_LOOKUP_H
