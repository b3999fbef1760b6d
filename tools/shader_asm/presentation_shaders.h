// The presentation programs with which a target draws layer bitmaps under
// each blend mode: their assembly text and constants, by resource name.
#pragma once

#include <string>
#include <vector>

#include "tools/shader_asm/shader_assembler.h"

namespace lm3::shader_asm {

struct ShaderSource {
  const char* name;  // the resource name, as the adaptor looks it up
  const char* assembly;
  std::vector<ConstantDeclaration> constants;
};

// "vs_nop" and the six ps_2_0 blend programs.
const std::vector<ShaderSource>& PresentationShaders();

}  // namespace lm3::shader_asm
