#ifndef LUMORA_RENDER_D3D_SHADER_CONSTANT_UPLOAD_H
#define LUMORA_RENDER_D3D_SHADER_CONSTANT_UPLOAD_H

#include <cstdint>

#include "core/render_services.h"

namespace lm3 {

// The upload before every draw: sets the block's three stage textures on
// samplers 0 to 2, sends each dirty value that the program declares (and
// keeps a value the program lacks dirty for a later program; the matrices
// excepted, which count as sent), then binds the program's declaration and
// shaders unless the feature flags, program group and kind are those bound
// last and no BeginDraw came since. `kind` is a ShaderProgramKind. Uses the
// device of the block, set by RenderContext::BeginDraw.
void SetModelProgramConstants(RenderContext& context, const ShaderProgram& program,
                              std::int32_t kind);

}  // namespace lm3

#endif  // LUMORA_RENDER_D3D_SHADER_CONSTANT_UPLOAD_H
