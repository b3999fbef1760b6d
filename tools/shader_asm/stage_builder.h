#ifndef LUMORA_SHADER_ASM_STAGE_BUILDER_H
#define LUMORA_SHADER_ASM_STAGE_BUILDER_H

// Writes the assembly text of one shader stage together with the constant
// table that names its registers. Programs are described instruction by
// instruction; a name in braces stands for a register:
//   {clip}        an alias given by Input, Output or Alias ("v2", "o1", "r3");
//   {LightDir}    a named constant of the catalogue, given its registers at
//                 first use; {WorldViewProjMatrix+2} is its third register,
//                 {#JointMatrices} its register number alone (for c[a0.x + n]);
//   {BaseTexture} a sampler of the catalogue, declared at first use;
//   {0.5}         a literal scalar, as a replicated component of a def;
//   {2, -2, 0, 1} a literal vector, a def register of its own.
// The text comes out in the order the D3DX assembler writes a program
// (inputs, outputs, definitions, samplers, instructions), so both assemblers
// give the same tokens for it.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/shader_asm/shader_assembler.h"

namespace lm3::shader_asm {

enum class Stage { Vertex, Pixel };

// A named constant or sampler a stage may read, with the layout D3DX reports.
struct ConstantShape {
  std::string name;
  RegisterSet registerSet;
  uint16_t registerCount;  // float4 registers, or 1 for a sampler
  // Registers kept for it, which no other constant may take: one more than
  // its registers for a matrix the renderer uploads with four registers.
  uint16_t reservedCount;
  ParameterClass parameterClass;
  ParameterType type;
  uint16_t rows;
  uint16_t columns;
  uint16_t elements;
  int fixedSampler;  // a sampler's number, or -1 for the next free one
};

ConstantShape VectorConstant(const std::string& name);
// A float4xN matrix uploaded one column a register: `columns` registers,
// `reserved` of them kept (at least `columns`).
ConstantShape MatrixConstant(const std::string& name, uint16_t columns, uint16_t reserved = 0);
ConstantShape MatrixArrayConstant(const std::string& name, uint16_t elements);
ConstantShape SamplerConstant(const std::string& name, ParameterType type, int fixedSampler = -1);

// A stage's assembly text and the constants it declares.
struct StageSource {
  std::string listing;
  std::vector<ConstantDeclaration> constants;
};

// A vertex and a pixel stage that draw together.
struct ProgramSource {
  StageSource vertex;
  StageSource pixel;
};

class StageBuilder {
 public:
  // `catalogue`: the named constants the stage may read; `firstSampler`: the
  // number the first sampler without a fixed number gets.
  StageBuilder(Stage stage, const std::vector<ConstantShape>& catalogue, unsigned firstSampler = 0);

  // An input register with its usage ("normal", "texcoord2") under `alias`.
  void Input(const std::string& alias, const std::string& usage);
  // An output register of the vertex stage, with its usage and write mask
  // ("psize", ".x"), under `alias`.
  void Output(const std::string& alias, const std::string& usage, const std::string& mask = "");
  void Alias(const std::string& alias, const std::string& reg);

  // One instruction, with the names in braces above.
  void Op(std::string_view text);
  // dest.{x,y,z,w} = source x the matrix `matrix` (one dp4, or dp3 with
  // `dot` "dp3", per column), for the columns named by `mask`.
  void Transform(const std::string& dest, const std::string& source, const std::string& matrix,
                 const std::string& mask = "xyzw", const char* dot = "dp4");

  // Whether a named constant or sampler has been used.
  bool Uses(const std::string& name) const;

  StageSource Finish() const;

 private:
  std::string Resolve(const std::string& name);
  std::string Literal(const std::string& numbers);
  const ConstantShape& Shape(const std::string& name) const;

  Stage stage_;
  const std::vector<ConstantShape>& catalogue_;
  unsigned nextSampler_;
  uint16_t nextRegister_ = 0;
  std::map<std::string, std::string> aliases_;
  std::vector<ConstantDeclaration> constants_;  // in the order of first use
  std::vector<std::string> inputs_, outputs_, samplers_, instructions_;
  // Literals: each scalar takes one component of a packed register; each
  // vector a register of its own. Instructions name them "@L<k>" until Finish
  // knows where the named constants end.
  std::vector<std::vector<std::string>> literalRegisters_;
  std::map<std::string, std::string> literalNames_;
  int scalarRegister_ = -1;  // the literal register scalars are filling
};

}  // namespace lm3::shader_asm

#endif  // LUMORA_SHADER_ASM_STAGE_BUILDER_H
