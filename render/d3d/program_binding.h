#ifndef LUMORA_RENDER_D3D_PROGRAM_BINDING_H
#define LUMORA_RENDER_D3D_PROGRAM_BINDING_H

// Choosing the program of a draw from the constant block and uploading for
// it (SetModelProgramConstants).

#include "core/render_services.h"
// ApplyTableProgram, which the platform-free draws call.
#include "render/draw_device_steps.h"

namespace lm3 {

// The skinned model program, textured when stage texture 0 is set: its
// declaration and shaders set on the block's device, then the upload with
// kind Model. False when that program could not be created.
bool BindModelProgram(RenderContext& context);

}  // namespace lm3

#endif  // LUMORA_RENDER_D3D_PROGRAM_BINDING_H
