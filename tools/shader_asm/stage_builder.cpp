/*
 * Turns brace-named instructions into shader model 3 assembly text and collects the constant table
 * that goes with it. Op sends each name through Resolve, which consults the aliases, then the
 * catalogue, and hands out registers at first use, so the order of calls decides the numbering.
 * Literals stay as "@L" placeholders in the stored instructions, because their registers come
 * after the last named constant. Finish knows that end, replaces the placeholders and joins the
 * collected declarations and instructions.
 */
#include "tools/shader_asm/stage_builder.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>

namespace lm3::shader_asm {

namespace {

// Splits "Name+2" into the name and the register offset.
std::pair<std::string, unsigned> NameAndOffset(const std::string& text) {
  size_t plus = text.find('+');
  if (plus == std::string::npos) return {text, 0};
  return {text.substr(0, plus), static_cast<unsigned>(std::stoul(text.substr(plus + 1)))};
}

// The first character alone decides, so a negated register is written with the sign outside the
// braces, as in "-{LightDir}"; inside them it would be taken for a number.
bool IsLiteral(const std::string& text) {
  return !text.empty() &&
         (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '.');
}

const char* SamplerDeclaration(ParameterType type) {
  switch (type) {
    case ParameterType::Sampler3D:
      return "dcl_volume";
    case ParameterType::SamplerCube:
      return "dcl_cube";
    default:
      return "dcl_2d";
  }
}

// Shader model 3 reads at most one constant register and one input register
// in an instruction (either may be read in several operands).
void CheckReadPorts(const std::string& line) {
  // Sets count distinct registers, so "mad r0, v0, c1, c1" passes while "mad r0, v0, c1, c2"
  // throws. The scan starts after the first comma, which leaves out the destination.
  std::set<std::string> constants, inputs;
  size_t comma = line.find(',');
  while (comma != std::string::npos) {
    size_t start = line.find_first_not_of(" -", comma + 1);
    comma = line.find(',', start);
    const std::string operand = line.substr(start, comma - start);
    // A relative constant is named with its offset: "c[a0.x + 12]".
    const size_t end =
        operand.compare(0, 2, "c[") == 0 ? operand.find(']') + 1 : operand.find_first_of("._ ");
    const std::string reg = operand.substr(0, end);
    if (reg.compare(0, 2, "@L") == 0 || reg[0] == 'c')
      constants.insert(reg);
    else if (reg[0] == 'v')
      inputs.insert(reg);
  }
  if (constants.size() > 1 || inputs.size() > 1)
    throw std::invalid_argument("more than one constant or input register read in: " + line);
}

}  // namespace

ConstantShape VectorConstant(const std::string& name) {
  return {name, RegisterSet::Float4, 1, 1, ParameterClass::Vector, ParameterType::Float, 1, 4, 1,
          -1};
}

// With 3 columns and 4 reserved, the table reports 3 registers but the next constant starts 4
// further on. The default of 0 reserves just the columns.
ConstantShape MatrixConstant(const std::string& name, uint16_t columns, uint16_t reserved) {
  return {name,
          RegisterSet::Float4,
          columns,
          std::max(columns, reserved),
          ParameterClass::MatrixColumns,
          ParameterType::Float,
          4,
          columns,
          1,
          -1};
}

// Each element takes four registers, so 32 matrices occupy 128.
ConstantShape MatrixArrayConstant(const std::string& name, uint16_t elements) {
  const uint16_t registers = static_cast<uint16_t>(4 * elements);
  return {name,
          RegisterSet::Float4,
          registers,
          registers,
          ParameterClass::MatrixColumns,
          ParameterType::Float,
          4,
          4,
          elements,
          -1};
}

ConstantShape SamplerConstant(const std::string& name, ParameterType type, int fixedSampler) {
  return {name, RegisterSet::Sampler, 1, 1, ParameterClass::Object, type, 1, 1, 1, fixedSampler};
}

// The catalogue is held by reference and has to outlive the builder.
StageBuilder::StageBuilder(Stage stage, const std::vector<ConstantShape>& catalogue,
                           unsigned firstSampler)
    : stage_(stage), catalogue_(catalogue), nextSampler_(firstSampler) {}

// Registers are numbered by call order: the first input is v0, the next v1.
void StageBuilder::Input(const std::string& alias, const std::string& usage) {
  const std::string reg = "v" + std::to_string(inputs_.size());
  inputs_.push_back("dcl_" + usage + " " + reg);
  Alias(alias, reg);
}

// The mask goes into the declaration only; the alias stands for the bare register, so instructions
// add their own mask.
void StageBuilder::Output(const std::string& alias, const std::string& usage,
                          const std::string& mask) {
  const std::string reg = "o" + std::to_string(outputs_.size());
  outputs_.push_back("dcl_" + usage + " " + reg + mask);
  Alias(alias, reg);
}

// A repeated alias replaces the earlier one for later instructions; those already stored keep the
// register they were given.
void StageBuilder::Alias(const std::string& alias, const std::string& reg) {
  aliases_[alias] = reg;
}

const ConstantShape& StageBuilder::Shape(const std::string& name) const {
  for (const ConstantShape& shape : catalogue_) {
    if (shape.name == name) return shape;
  }
  throw std::invalid_argument("no constant or alias named " + name);
}

bool StageBuilder::Uses(const std::string& name) const {
  for (const ConstantDeclaration& c : constants_) {
    if (c.name == name) return true;
  }
  return false;
}

// Literals are matched by their exact text, so "1" and "1.0" take separate components. For
// example, {0.5}, {2, -2, 0, 1}, {3} in that order give "@L0.x", "@L1" and "@L0.y": the vector
// does not close the register the scalars are filling.
std::string StageBuilder::Literal(const std::string& numbers) {
  auto known = literalNames_.find(numbers);
  if (known != literalNames_.end()) return known->second;
  std::string name;
  if (numbers.find(',') != std::string::npos) {
    std::vector<std::string> components;
    size_t start = 0;
    for (;;) {
      size_t comma = numbers.find(',', start);
      std::string part = numbers.substr(start, comma - start);
      part.erase(0, part.find_first_not_of(' '));
      part.erase(part.find_last_not_of(' ') + 1);
      components.push_back(part);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    if (components.size() != 4) throw std::invalid_argument("a literal vector has four numbers");
    name = "@L" + std::to_string(literalRegisters_.size());
    literalRegisters_.push_back(components);
  } else {
    // Scalars share registers, four to a register, in a register opened for them.
    if (scalarRegister_ < 0 || literalRegisters_[scalarRegister_].size() == 4) {
      scalarRegister_ = static_cast<int>(literalRegisters_.size());
      literalRegisters_.emplace_back();
    }
    std::vector<std::string>& slots = literalRegisters_[scalarRegister_];
    slots.push_back(numbers);
    name = "@L" + std::to_string(scalarRegister_) + "." + "xyzw"[slots.size() - 1];
  }
  literalNames_[numbers] = name;
  return name;
}

std::string StageBuilder::Resolve(const std::string& text) {
  if (IsLiteral(text)) return Literal(text);
  const bool numberOnly = text[0] == '#';
  auto [name, offset] = NameAndOffset(numberOnly ? text.substr(1) : text);
  auto alias = aliases_.find(name);
  // An alias applies only to the plain name; with '#' or a nonzero offset the name is looked up in
  // the catalogue.
  if (alias != aliases_.end() && !numberOnly && offset == 0) return alias->second;

  const ConstantShape& shape = Shape(name);
  const ConstantDeclaration* declared = nullptr;
  for (const ConstantDeclaration& c : constants_) {
    if (c.name == name) declared = &c;
  }
  if (!declared) {
    uint16_t index;
    if (shape.registerSet == RegisterSet::Sampler) {
      // A fixed number leaves nextSampler_ where it is, so the free numbers do not step over fixed
      // ones.
      index = static_cast<uint16_t>(shape.fixedSampler >= 0 ? shape.fixedSampler : nextSampler_++);
      samplers_.push_back(std::string(SamplerDeclaration(shape.type)) + " s" +
                          std::to_string(index));
    } else {
      index = nextRegister_;
      // Advancing by the reserved count keeps later constants and the literals out of registers
      // that are held but not reported.
      nextRegister_ = static_cast<uint16_t>(nextRegister_ + shape.reservedCount);
    }
    constants_.push_back({shape.name, shape.registerSet, index, shape.registerCount,
                          shape.parameterClass, shape.type, shape.rows, shape.columns,
                          shape.elements});
    declared = &constants_.back();
  }
  // The limit is the reported count, not the reserved one: a matrix of 3 registers accepts +2 and
  // rejects +3 even when 4 are reserved.
  if (offset >= declared->registerCount)
    throw std::invalid_argument(text + " lies beyond the registers of " + name);
  const std::string number = std::to_string(declared->registerIndex + offset);
  if (numberOnly) return number;
  return (shape.registerSet == RegisterSet::Sampler ? "s" : "c") + number;
}

void StageBuilder::Op(std::string_view text) {
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') {
      line += text[i];
      continue;
    }
    size_t close = text.find('}', i);
    if (close == std::string_view::npos) throw std::invalid_argument("unclosed brace");
    line += Resolve(std::string(text.substr(i + 1, close - i - 1)));
    i = close;
  }
  // Checked after the names are replaced, since two different names may stand for the same
  // register.
  CheckReadPorts(line);
  instructions_.push_back(line);
}

// The destination must not be the source register, because each dot product writes one component
// before the next one reads the source.
void StageBuilder::Transform(const std::string& dest, const std::string& source,
                             const std::string& matrix, const std::string& mask, const char* dot) {
  for (char component : mask) {
    // 'w' precedes 'x' in the character set, so it needs its own case; x, y and z give columns 0,
    // 1 and 2.
    const int column = component == 'w' ? 3 : component - 'x';
    Op(std::string(dot) + " " + dest + "." + component + ", " + source + ", {" + matrix + "+" +
       std::to_string(column) + "}");
  }
}

StageSource StageBuilder::Finish() const {
  StageSource source;
  std::string& out = source.listing;
  out = stage_ == Stage::Vertex ? "vs_3_0\n" : "ps_3_0\n";
  for (const std::string& line : inputs_) out += line + "\n";
  for (const std::string& line : outputs_) out += line + "\n";
  for (size_t k = 0; k < literalRegisters_.size(); ++k) {
    std::vector<std::string> values = literalRegisters_[k];
    // Unfilled components become zero: a register holding 0.5 and 3 is written as "0.5, 3, 0, 0".
    values.resize(4, "0");
    out += "def c" + std::to_string(nextRegister_ + k);
    for (const std::string& v : values) out += ", " + v;
    out += "\n";
  }
  for (const std::string& line : samplers_) out += line + "\n";
  for (const std::string& line : instructions_) {
    std::string resolved;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line.compare(i, 2, "@L") != 0) {
        resolved += line[i];
        continue;
      }
      size_t end = i + 2;
      while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
      // With 5 registers taken by named constants, "@L1.y" becomes "c6.y"; only the digits are
      // parsed, and the component is copied as it stands.
      resolved += "c" + std::to_string(nextRegister_ + std::stoul(line.substr(i + 2, end - i - 2)));
      i = end - 1;
    }
    out += resolved + "\n";
  }
  // Literals are left out of the table; their values travel in the def lines.
  source.constants = constants_;
  return source;
}

}  // namespace lm3::shader_asm
