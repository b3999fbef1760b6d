#ifndef LUMORA_RENDER_D3D_SHADER_PROGRAM_TABLE_H
#define LUMORA_RENDER_D3D_SHADER_PROGRAM_TABLE_H

// The effect programs on the device: creation, the location of their named
// constants, the slot lookup and the release.

#include <d3d9.h>
#include <d3dx9.h>

#include <cstdint>

#include "core/log_sink.h"
#include "core/shader_programs.h"

namespace lm3 {

// The names of the effect programs' constants, in the order of their
// location words (ShaderConstantName).
extern const char* const kShaderConstantNames[kShaderConstantCount];

// Where `name` lives: the vertex shader's register with bit 30 (both bits
// when the pixel shader declares it too), else the pixel shader's with bit
// 31, else kAbsentShaderConstant. A null table declares nothing.
ShaderConstantLocation LocateShaderConstant(ID3DXConstantTable* vertexTable,
                                            ID3DXConstantTable* pixelTable, const char* name);

// Creates one effect program: both shaders, the location of every named
// constant and the vertex declaration. When the device refuses a shader or
// the declaration, the failure is written to log under `what`, nothing of the
// program is kept (its three objects stay null) and the result is false.
bool CreateShaderProgram(ShaderProgram& program, IDirect3DDevice9* device,
                         const DWORD* vertexShaderCode, const DWORD* pixelShaderCode,
                         const D3DVERTEXELEMENT9* declarationElements, const LogSink& log,
                         const char* what);

// Releases the programs from the last down to the first, nulling their
// objects, and empties every slot.
void ReleaseShaderProgramTable(ShaderProgramTable& table);

// The program of slot group x 128 + features; null when no program serves
// the pair, when group is no texture drawing type (above 5) or when features
// has bits above the seven feature bits. The draw then draws nothing.
ShaderProgram* FindSlotProgram(ShaderProgramTable& table, std::uint32_t group,
                               std::uint32_t features);

}  // namespace lm3

#endif  // LUMORA_RENDER_D3D_SHADER_PROGRAM_TABLE_H
