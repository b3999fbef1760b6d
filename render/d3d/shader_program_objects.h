#ifndef LUMORA_RENDER_D3D_SHADER_PROGRAM_OBJECTS_H
#define LUMORA_RENDER_D3D_SHADER_PROGRAM_OBJECTS_H

// What effect programs and GPU-particle programs share in their creation:
// the three device objects of a program, made or released together, and
// the D3DX constant tables of its two shaders.

#include <d3d9.h>
#include <d3dx9.h>

#include <cstdint>

#include "core/log_sink.h"

namespace lm3 {

// A program's three objects, where its record keeps them.
struct ShaderObjects {
  IDirect3DVertexDeclaration9*& declaration;
  IDirect3DVertexShader9*& vertexShader;
  IDirect3DPixelShader9*& pixelShader;
};

// Releases what is there and nulls it.
void ReleaseShaderObjects(const ShaderObjects& objects);

// Replaces the program's shaders with new ones from the code. A refused
// shader is written to log under `what` and leaves all three objects null.
bool CreateShaders(const ShaderObjects& objects, IDirect3DDevice9* device,
                   const DWORD* vertexShaderCode, const DWORD* pixelShaderCode, const LogSink& log,
                   const char* what);
// The declaration, after CreateShaders; a refused one is written to log and
// leaves all three objects null.
bool CreateDeclaration(const ShaderObjects& objects, IDirect3DDevice9* device,
                       const D3DVERTEXELEMENT9* elements, const LogSink& log, const char* what);

// The constant tables of a program's two shaders; a shader without one
// gives null.
struct ConstantTables {
  ID3DXConstantTable* vertex = nullptr;
  ID3DXConstantTable* pixel = nullptr;

  ConstantTables(const DWORD* vertexShaderCode, const DWORD* pixelShaderCode);
  ~ConstantTables() { Release(); }
  ConstantTables(const ConstantTables&) = delete;
  ConstantTables& operator=(const ConstantTables&) = delete;
  void Release();
};

// The first register (or sampler number) of a constant `table` found.
std::uint32_t ConstantRegister(ID3DXConstantTable* table, D3DXHANDLE constant);

}  // namespace lm3

#endif  // LUMORA_RENDER_D3D_SHADER_PROGRAM_OBJECTS_H
