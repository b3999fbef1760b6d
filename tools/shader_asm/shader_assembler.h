// Assembles Direct3D 9 shader programs (model 2.0 and 3.0) from their
// assembly text into the token stream that CreateVertexShader and
// CreatePixelShader take, with a constant table that D3DX reads.
//
// The text is the usual assembly: a version line ("vs_2_0", "ps_3_0"), then
// one instruction a line, destination first ("mad r0.rgb, r0, c0.y, c0.x"),
// with dcl_* declarations, def constants, _sat/_pp/_centroid modifiers,
// write masks, swizzles, negated and absolute ("r0_abs") sources and, in
// vertex programs, constants addressed relative to a0 ("c[a0.x + 8]").
// ';' and "//" start comments.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lm3::shader_asm {

// Register sets and type classes of a constant table entry (the D3DX values).
enum class RegisterSet : uint16_t { Bool = 0, Int4 = 1, Float4 = 2, Sampler = 3 };
enum class ParameterClass : uint16_t {
  Scalar = 0,
  Vector = 1,
  MatrixRows = 2,
  MatrixColumns = 3,
  Object = 4
};
enum class ParameterType : uint16_t {
  Bool = 1,
  Int = 2,
  Float = 3,
  Sampler2D = 12,
  Sampler3D = 13,
  SamplerCube = 14
};

// One named constant or sampler the program reads.
struct ConstantDeclaration {
  std::string name;
  RegisterSet registerSet;
  uint16_t registerIndex;
  uint16_t registerCount;
  ParameterClass parameterClass;
  ParameterType type;
  uint16_t rows;
  uint16_t columns;
  uint16_t elements = 1;  // an array such as float4x4 JointMatrices[32] has 32
};

struct AssemblyResult {
  std::vector<uint32_t> tokens;  // empty on error
  std::string error;             // "line N: ..." on error
};

// Assembles `source` with a constant table of `constants` (an empty table
// when there are none, so that every program has one to read).
AssemblyResult Assemble(std::string_view source,
                        const std::vector<ConstantDeclaration>& constants = {});

}  // namespace lm3::shader_asm
