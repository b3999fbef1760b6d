// The "CTAB" comment block of a compiled shader: the names, registers and
// types of its constants, as D3DXGetShaderConstantTable reads them.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/shader_asm/shader_assembler.h"

namespace lm3::shader_asm {

// The whole comment: its comment token, "CTAB", then the table, padded to
// whole tokens. `versionToken` is the program's first token.
std::vector<uint32_t> ConstantTableComment(uint32_t versionToken,
                                           const std::vector<ConstantDeclaration>& constants);

}  // namespace lm3::shader_asm
