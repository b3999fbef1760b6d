#ifndef LUMORA_SHADER_ASM_EFFECT_PROGRAMS_H
#define LUMORA_SHADER_ASM_EFFECT_PROGRAMS_H

// The effect renderer's 249 programs, described once: each ShaderFeature bit
// adds its piece to the vertex and the pixel stage, and the texture drawing
// group chooses how the second texture layer is combined.

#include <cstdint>
#include <vector>

#include "render/shaders/program_code.h"
#include "tools/shader_asm/stage_builder.h"

namespace lm3::shader_asm {

struct EffectProgramSource {
  uint8_t group;  // TextureDrawTypeConst; 0 for programs 246 to 248
  uint8_t features;
  shaders::VertexLayout layout;
  ProgramSource program;
};

// The 249 programs in the renderer's creation order: 246 slot programs, the
// SimpleParticle point-sprite program, the skinned model programs without
// and with a base texture.
std::vector<EffectProgramSource> EffectProgramSources();

}  // namespace lm3::shader_asm

#endif  // LUMORA_SHADER_ASM_EFFECT_PROGRAMS_H
