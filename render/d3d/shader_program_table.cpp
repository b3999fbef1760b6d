/*
 * Builds effect programs on the device, records where each named constant lives, and finds a
 * program by group and features. CreateShaderProgram makes the shaders, reads their constant
 * tables to fill Locations, then makes the vertex declaration. The uploader later reads a location
 * word to choose the shader stage and register. Slots hold plain pointers to programs, so
 * releasing the table empties them too.
 */
#include "render/d3d/shader_program_table.h"

#include "render/d3d/shader_program_objects.h"

namespace lm3 {

// Indexed by ShaderConstantName: entry i is the name whose location is stored in Locations[i].
// Moving an entry without the enum would send values to the wrong constant.
const char* const kShaderConstantNames[kShaderConstantCount] = {"WorldViewProjMatrix",
                                                                "WorldViewMatrix",
                                                                "WorldViewProjTexMatrix",
                                                                "InverseProjMatrix",
                                                                "BindShapeMatrix",
                                                                "JointMatrices",
                                                                "ModelMatrix",
                                                                "WorldMatrix",
                                                                "ProjMatrix",
                                                                "ViewMatrix",
                                                                "DiffuseColor",
                                                                "SpecularColorAndPow",
                                                                "ColorScale",
                                                                "OffsetPosition",
                                                                "AmbientLightColor",
                                                                "LightColor",
                                                                "LightDir",
                                                                "EmissionColor",
                                                                "Texture0Scroll",
                                                                "Texture1Scroll",
                                                                "CameraDir",
                                                                "SoftThreshold",
                                                                "ModelVertexCount",
                                                                "PointSpriteScale",
                                                                "FogColor",
                                                                "FogArea"};

// Packs the register into the low bits and the stages into the top two. Register 8 found only in
// the vertex shader gives 0x40000008; register 3 found only in the pixel shader gives 0x80000003.
ShaderConstantLocation LocateShaderConstant(ID3DXConstantTable* vertexTable,
                                            ID3DXConstantTable* pixelTable, const char* name) {
  D3DXHANDLE vertex = vertexTable ? vertexTable->GetConstantByName(nullptr, name) : nullptr;
  D3DXHANDLE pixel = pixelTable ? pixelTable->GetConstantByName(nullptr, name) : nullptr;
  if (vertex) {
    const ShaderConstantLocation stages =
        pixel ? kShaderLocationVertex | kShaderLocationPixel : kShaderLocationVertex;
    return ConstantRegister(vertexTable, vertex) | stages;
  }
  if (pixel) return ConstantRegister(pixelTable, pixel) | kShaderLocationPixel;
  return kAbsentShaderConstant;
}

bool CreateShaderProgram(ShaderProgram& program, IDirect3DDevice9* device,
                         const DWORD* vertexShaderCode, const DWORD* pixelShaderCode,
                         const D3DVERTEXELEMENT9* declarationElements, const LogSink& log,
                         const char* what) {
  ShaderObjects objects{program.Declaration, program.VertexShader, program.PixelShader};
  // A refusal here returns before Locations is touched.
  if (!CreateShaders(objects, device, vertexShaderCode, pixelShaderCode, log, what)) return false;
  ConstantTables tables(vertexShaderCode, pixelShaderCode);
  for (std::uint32_t name = 0; name < kShaderConstantCount; ++name)
    program.Locations[name] =
        LocateShaderConstant(tables.vertex, tables.pixel, kShaderConstantNames[name]);
  // The tables are needed only for the lookup. The destructor releases again, which is harmless
  // because the pointers are null by then.
  tables.Release();
  return CreateDeclaration(objects, device, declarationElements, log, what);
}

void ReleaseShaderProgramTable(ShaderProgramTable& table) {
  // The test reads i before the decrement, so the body sees the last index down to 0 and the
  // unsigned counter is never used after it wraps.
  for (std::uint32_t i = kShaderProgramCount; i-- > 0;) {
    ShaderProgram& program = table.Programs[i];
    ReleaseShaderObjects({program.Declaration, program.VertexShader, program.PixelShader});
  }
  // After this FindSlotProgram returns null for every pair, not a program whose objects are gone.
  for (ShaderProgram*& slot : table.Slots) slot = nullptr;
}

ShaderProgram* FindSlotProgram(ShaderProgramTable& table, std::uint32_t group,
                               std::uint32_t features) {
  // Both bounds matter: group 0 with features 128 would otherwise land on the slot of group 1 with
  // features 0.
  if (group >= kShaderProgramGroups || features >= kShaderFeatureCombinations) return nullptr;
  // Each group owns a run of 128 slots, so group 2 with features 5 is slot 261.
  return table.Slots[group * kShaderFeatureCombinations + features];
}

}  // namespace lm3
