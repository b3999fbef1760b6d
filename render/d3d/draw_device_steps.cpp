// The device steps of the emitter draws besides the table program's
// binding (program_binding.cpp): the point-sprite program, the vertex
// declarations the draw hooks see, and the point-sprite switch.

#include "render/draw_device_steps.h"

#include <d3d9.h>

#include "render/d3d/draw_device.h"
#include "render/d3d/shader_constant_upload.h"
#include "render/d3d/shader_program_table.h"

namespace lm3 {

namespace {

// Copies the vertex declaration of a program into elements and returns how many it has, or 0 when
// there is no program, no declaration, too many elements or a failed query. The count includes the
// closing D3DDECL_END entry.
std::uint32_t GetProgramElements(const ShaderProgram* program,
                                 VertexElement (&elements)[kMaxNodeVertexElements]) {
  if (program == nullptr || program->Declaration == nullptr) {
    return 0;
  }
  UINT count = 0;
  // Called with a null array, GetDeclaration reports just the count. It has to be checked before
  // the second call, which writes that many entries into the fixed array.
  if (FAILED(program->Declaration->GetDeclaration(nullptr, &count)) ||
      count > kMaxNodeVertexElements) {
    return 0;
  }
  // The cast below also relies on both structs having the same field order, which this size check
  // cannot prove.
  static_assert(sizeof(VertexElement) == sizeof(D3DVERTEXELEMENT9), "vertex element layout");
  if (FAILED(program->Declaration->GetDeclaration(
          reinterpret_cast<D3DVERTEXELEMENT9*>(elements), &count))) {
    return 0;
  }
  return count;
}

const ShaderProgram& PointSpriteProgram(RenderContext& context) {
  return context.GetProgramTable().Programs[kPointSpriteProgram];
}

}  // namespace

bool ApplyPointSpriteProgram(RenderContext& context) {
  const ShaderProgram& program = PointSpriteProgram(context);
  // Tested before any constant is set, so a false return leaves the device as it was.
  if (program.Declaration == nullptr || program.VertexShader == nullptr ||
      program.PixelShader == nullptr) {
    return false;
  }
  SetModelProgramConstants(context, program, ShaderProgramKind_PointSprite);
  return true;
}

std::uint32_t GetTableProgramElements(RenderContext& context, std::uint32_t group,
                                      std::uint32_t features,
                                      VertexElement (&elements)[kMaxNodeVertexElements]) {
  // An empty slot may yield a null program here, which GetProgramElements turns into 0 elements.
  return GetProgramElements(FindSlotProgram(context.GetProgramTable(), group, features), elements);
}

std::uint32_t GetPointSpriteProgramElements(RenderContext& context,
                                            VertexElement (&elements)[kMaxNodeVertexElements]) {
  return GetProgramElements(&PointSpriteProgram(context), elements);
}

void SetPointSpriteEnable(DrawInfo& info, bool on) {
  DeviceOf(info)->SetRenderState(D3DRS_POINTSPRITEENABLE, on ? TRUE : FALSE);
}

}  // namespace lm3
