#include "render/d3d/program_binding.h"

#include <d3d9.h>

#include "render/d3d/shader_constant_upload.h"
#include "render/d3d/shader_program_table.h"

namespace lm3 {

bool ApplyTableProgram(RenderContext& context) {
  const ShaderConstantBlock& block = context.GetConstantBlock();
  const ShaderProgram* program =
      FindSlotProgram(context.GetProgramTable(), block.ProgramGroup, block.FeatureFlags);
  if (program == nullptr) return false;
  SetModelProgramConstants(context, *program, ShaderProgramKind_Table);
  return true;
}

bool BindModelProgram(RenderContext& context) {
  ShaderConstantBlock& block = context.GetConstantBlock();
  const ShaderProgram& program =
      context.GetProgramTable()
          .Programs[block.StageTextures[0] != nullptr ? kTexturedSkinnedModelProgram
                                                      : kSkinnedModelProgram];
  if (program.VertexShader == nullptr || program.PixelShader == nullptr) return false;
  // Set here as well: the two model programs share one bind key, so the
  // upload alone would keep the one bound before.
  block.Device->SetVertexDeclaration(program.Declaration);
  block.Device->SetVertexShader(program.VertexShader);
  block.Device->SetPixelShader(program.PixelShader);
  SetModelProgramConstants(context, program, ShaderProgramKind_Model);
  return true;
}

}  // namespace lm3
