/*
 * Turns Direct3D shader assembly text for models 2.0 and 3.0 into shader tokens. Run feeds one
 * stripped line at a time to Line, which requires the version first and then passes each line to
 * Declaration, Definition or Instruction. These build parameter tokens through Destination and
 * Source, and Emit appends them behind an instruction token. The version line also settles whether
 * the program is a pixel or a vertex one, which register parsing depends on, and places the
 * constant table. The first failure is kept in error_, ends the loop and makes the result carry a
 * message in place of tokens.
 */
#include "tools/shader_asm/shader_assembler.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "tools/shader_asm/constant_table.h"

namespace lm3::shader_asm {

namespace {

// Register types of a parameter token.
enum RegisterType : uint32_t {
  kTemp = 0,
  kInput = 1,
  kConst = 2,
  // One type number with two meanings: a# in vertex programs and t# in pixel programs, so
  // ParseRegister needs pixel_ to tell which name is allowed.
  kAddressOrTexture = 3,
  // oPos, oFog and oPts share this type and differ only by register number, 0 to 2.
  kRasterOut = 4,
  kAttributeOut = 5,
  kOutput = 6,  // texture-coordinate outputs before model 3.0
  kConstInt = 7,
  kColorOut = 8,
  kDepthOut = 9,
  kSampler = 10,
  kConstBool = 14,
  kLoop = 15,
  kMisc = 17,
  kPredicate = 19,
};

// Set in register and declaration tokens; the four raw floats of a def go out without it.
constexpr uint32_t kParameterBit = 0x80000000u;
constexpr uint32_t kEndToken = 0x0000FFFFu;
// Two bits per component with x lowest: 0xE4 is 11 10 01 00, so w, z, y, x read from the top.
constexpr uint32_t kIdentitySwizzle = 0xE4;  // x y z w
// dcl and def are kept out of kOpcodes because their operands do not follow the
// destination-then-sources layout.
constexpr uint32_t kOpDcl = 31;
constexpr uint32_t kOpDef = 81;

struct Opcode {
  const char* name;
  uint32_t code;
};

// Arithmetic and texture instructions; the first operand is the destination
// and the rest are sources, so their token layout needs no per-op table.
const Opcode kOpcodes[] = {
    {"nop", 0},     {"mov", 1},     {"add", 2},      {"sub", 3},    {"mad", 4},     {"mul", 5},
    {"rcp", 6},     {"rsq", 7},     {"dp3", 8},      {"dp4", 9},    {"min", 10},    {"max", 11},
    {"slt", 12},    {"sge", 13},    {"exp", 14},     {"log", 15},   {"lit", 16},    {"dst", 17},
    {"lrp", 18},    {"frc", 19},    {"m4x4", 20},    {"m4x3", 21},  {"m3x4", 22},   {"m3x3", 23},
    {"m3x2", 24},   {"pow", 32},    {"crs", 33},     {"sgn", 34},   {"abs", 35},    {"nrm", 36},
    {"sincos", 37}, {"mova", 46},   {"texkill", 65}, {"texld", 66}, {"expp", 78},   {"logp", 79},
    {"cmp", 88},    {"dp2add", 90}, {"dsx", 91},     {"dsy", 92},   {"texldd", 93}, {"texldl", 95},
};

struct Usage {
  const char* name;
  uint32_t code;
};
const Usage kUsages[] = {
    {"position", 0}, {"blendweight", 1}, {"blendindices", 2}, {"normal", 3},     {"psize", 4},
    {"texcoord", 5}, {"tangent", 6},     {"binormal", 7},     {"tessfactor", 8}, {"positiont", 9},
    {"color", 10},   {"fog", 11},        {"depth", 12},       {"sample", 13},
};

struct SamplerKind {
  const char* name;
  uint32_t code;
};
// The code lands at bit 27 of the declaration token, while a usage code sits in its lowest bits.
const SamplerKind kSamplerKinds[] = {{"2d", 2}, {"cube", 3}, {"volume", 4}};

struct Register {
  uint32_t type;
  uint32_t number;
};

// The five-bit type is split: its low three bits go to bits 28-30 and its high two to bits 11-12,
// around the register number. For s0, type 10 gives 2 << 28 and 8 << 8, so the result is
// 0x20000800.
uint32_t RegisterBits(const Register& r) {
  return ((r.type & 7u) << 28) | ((r.type & 0x18u) << 8) | (r.number & 0x7FFu);
}

// The cast to unsigned char matters: std::tolower is undefined for negative char values other than
// EOF.
std::string Lower(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

// Narrows the view without copying, so the result lives only as long as the source text. It also
// drops the carriage return of a CRLF line ending.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

// Accepts one to four decimal digits and nothing else, so the value is at most 9999 and the sum
// cannot overflow. No sign or space is allowed; callers trim first where spaces may occur.
std::optional<uint32_t> ParseNumber(std::string_view digits) {
  if (digits.empty() || digits.size() > 4) return std::nullopt;
  uint32_t value = 0;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  return value;
}

// Knows lower case only, so callers lower the text first. Both letter sets map to the same
// indices, and -1 marks a character that is no component.
int ComponentIndex(char c) {
  switch (c) {
    case 'x':
    case 'r':
      return 0;
    case 'y':
    case 'g':
      return 1;
    case 'z':
    case 'b':
      return 2;
    case 'w':
    case 'a':
      return 3;
    default:
      return -1;
  }
}

// Holds the state of one assembly run. Run moves the tokens out and leaves the version flag set,
// so an instance serves a single source.
class Assembler {
 public:
  explicit Assembler(const std::vector<ConstantDeclaration>& constants) : constants_(constants) {}

  AssemblyResult Run(std::string_view source) {
    size_t lineNumber = 0;
    while (!source.empty() && error_.empty()) {
      size_t end = source.find('\n');
      std::string_view line = source.substr(0, end);
      // A last line without a newline gives npos; the whole remainder is then removed, which ends
      // the loop.
      source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
      ++lineNumber;
      line_ = lineNumber;
      Line(StripComment(line));
    }
    // Reached with no error when the source is empty or holds only blank lines and comments.
    if (error_.empty() && !versionSeen_) Fail("no version line");
    AssemblyResult result;
    if (!error_.empty()) {
      result.error = error_;
      return result;
    }
    tokens_.push_back(kEndToken);
    result.tokens = std::move(tokens_);
    return result;
  }

 private:
  static std::string_view StripComment(std::string_view line) {
    // A marker that is not found gives npos, the largest size_t, so min picks the earlier marker,
    // or the whole line if there is none.
    size_t cut = std::min(line.find(';'), line.find("//"));
    return Trim(line.substr(0, cut));
  }

  // Keeps the first message only, so a caller can carry on after a failed step without hiding the
  // real cause.
  void Fail(const std::string& message) {
    if (error_.empty()) error_ = "line " + std::to_string(line_) + ": " + message;
  }

  void Line(std::string_view line) {
    if (line.empty()) return;
    size_t space = line.find_first_of(" \t");
    std::string mnemonic = Lower(line.substr(0, space));
    std::string_view rest =
        space == std::string_view::npos ? std::string_view() : Trim(line.substr(space));
    if (!versionSeen_) {
      Version(mnemonic);
      if (!rest.empty()) Fail("unexpected text after the version");
      return;
    }
    std::vector<std::string_view> operands = SplitOperands(rest);
    // Tested as a prefix because the usage or sampler kind is part of the mnemonic, as in
    // dcl_texcoord1 or dcl_2d.
    if (mnemonic.rfind("dcl", 0) == 0) {
      Declaration(mnemonic, operands);
    } else if (mnemonic == "def") {
      Definition(operands);
    } else {
      Instruction(mnemonic, operands);
    }
  }

  // Empty text gives no operands, as nop needs, but a stray or trailing comma gives an empty one,
  // which the handlers reject.
  static std::vector<std::string_view> SplitOperands(std::string_view text) {
    std::vector<std::string_view> operands;
    if (text.empty()) return operands;
    for (;;) {
      size_t comma = text.find(',');
      operands.push_back(Trim(text.substr(0, comma)));
      if (comma == std::string_view::npos) return operands;
      text.remove_prefix(comma + 1);
    }
  }

  void Version(const std::string& text) {
    // vs_M_N or ps_M_N, model 2.0 or 3.0.
    if (text.size() != 6 || text[2] != '_' || text[4] != '_' ||
        (text.compare(0, 2, "vs") != 0 && text.compare(0, 2, "ps") != 0)) {
      Fail("expected a version line such as vs_2_0, not \"" + text + "\"");
      return;
    }
    pixel_ = text[0] == 'p';
    // A character that is not a digit turns into some other number here and is refused by the
    // model check below.
    uint32_t major = static_cast<uint32_t>(text[3] - '0');
    uint32_t minor = static_cast<uint32_t>(text[5] - '0');
    if ((major != 2 && major != 3) || minor != 0) {
      Fail("only shader models 2.0 and 3.0 are supported");
      return;
    }
    versionSeen_ = true;
    // The high half names the program kind and the low half the model: ps_2_0 gives 0xFFFF0200 and
    // vs_3_0 gives 0xFFFE0300.
    const uint32_t version = (pixel_ ? 0xFFFF0000u : 0xFFFE0000u) | (major << 8) | minor;
    tokens_.push_back(version);
    // The table has to be added here so that it follows the version token directly, ahead of the
    // first instruction.
    std::vector<uint32_t> table = ConstantTableComment(version, constants_);
    tokens_.insert(tokens_.end(), table.begin(), table.end());
  }

  std::optional<Register> ParseRegister(std::string_view text) {
    struct Named {
      const char* prefix;
      uint32_t type;
      bool numbered;
      uint32_t fixedNumber;
    };
    // Longest prefixes first, so "oPos" is not read as "o" + "Pos".
    static const Named kNamed[] = {
        {"opos", kRasterOut, false, 0},
        {"ofog", kRasterOut, false, 1},
        {"opts", kRasterOut, false, 2},
        {"odepth", kDepthOut, false, 0},
        {"vpos", kMisc, false, 0},
        {"vface", kMisc, false, 1},
        {"al", kLoop, false, 0},
        {"od", kAttributeOut, true, 0},
        {"ot", kOutput, true, 0},
        {"oc", kColorOut, true, 0},
        {"o", kOutput, true, 0},
        {"r", kTemp, true, 0},
        {"v", kInput, true, 0},
        {"c", kConst, true, 0},
        {"a", kAddressOrTexture, true, 0},
        {"t", kAddressOrTexture, true, 0},
        {"s", kSampler, true, 0},
        {"i", kConstInt, true, 0},
        {"b", kConstBool, true, 0},
        {"p", kPredicate, true, 0},
    };
    std::string lower = Lower(text);
    for (const Named& named : kNamed) {
      size_t length = std::strlen(named.prefix);
      if (lower.compare(0, length, named.prefix) != 0) continue;
      std::string_view digits = std::string_view(lower).substr(length);
      if (!named.numbered) {
        if (!digits.empty()) continue;
        return Register{named.type, named.fixedNumber};
      }
      // A prefix whose remainder is not a number is passed over rather than refused, so a shorter
      // prefix can still match.
      std::optional<uint32_t> number = ParseNumber(digits);
      if (!number) continue;
      // Skips a# in pixel programs and t# in vertex programs, which then end as unknown registers.
      if (named.type == kAddressOrTexture && (named.prefix[0] == 'a') == pixel_) continue;
      return Register{named.type, *number};
    }
    Fail("unknown register \"" + std::string(text) + "\"");
    return std::nullopt;
  }

  // "r0.xyz" -> register and the mask bits 16-19.
  std::optional<uint32_t> Destination(std::string_view text, uint32_t modifiers) {
    size_t dot = text.find('.');
    std::optional<Register> r = ParseRegister(text.substr(0, dot));
    if (!r) return std::nullopt;
    uint32_t mask = 0xF;
    if (dot != std::string_view::npos) {
      mask = 0;
      int last = -1;
      for (char c : Lower(text.substr(dot + 1))) {
        int index = ComponentIndex(c);
        // Components must come in x, y, z, w order without repeats. Since last starts at -1, the
        // same test also refuses characters that are no component. For r0.xyz the mask grows 1, 3,
        // 7.
        if (index <= last) {
          Fail("bad write mask in \"" + std::string(text) + "\"");
          return std::nullopt;
        }
        mask |= 1u << index;
        last = index;
      }
    }
    return kParameterBit | RegisterBits(*r) | (mask << 16) | (modifiers << 20);
  }

  // "yxzw" (the text after the dot) -> swizzle bits 16-23; a short swizzle
  // repeats its last component.
  std::optional<uint32_t> Swizzle(std::string_view components, std::string_view operand) {
    std::string lower = Lower(components);
    uint32_t swizzle = 0;
    for (size_t i = 0; i < 4; ++i) {
      // Clamping i to the last letter repeats it: "xy" is read as x, y, y, y and gives 0x54, and
      // "a" gives 0xFF.
      int index = lower.empty() || lower.size() > 4
                      ? -1
                      : ComponentIndex(lower[std::min(i, lower.size() - 1)]);
      if (index < 0) {
        Fail("bad swizzle in \"" + std::string(operand) + "\"");
        return std::nullopt;
      }
      swizzle |= static_cast<uint32_t>(index) << (2 * i);
    }
    return swizzle;
  }

  // "c[a0.x + 12]" or "c[a0.x]": constant 12 (or 0) offset by a component of
  // the address register. The register gets the relative-addressing bit and
  // the address register follows it as a token of its own.
  std::optional<Register> RelativeConstant(std::string_view text, std::string_view operand,
                                           uint32_t* addressToken) {
    std::string lower = Lower(text);
    size_t close = lower.find(']');
    // Relative addressing is accepted in vertex programs only, and the bracket must close the
    // text, as a swizzle has already been cut off by Source.
    if (pixel_ || lower.compare(0, 2, "c[") != 0 || close != lower.size() - 1) {
      Fail("bad relative address in \"" + std::string(operand) + "\"");
      return std::nullopt;
    }
    std::string_view inside = std::string_view(lower).substr(2, close - 2);
    size_t plus = inside.find('+');
    std::string_view address = Trim(inside.substr(0, plus));
    // Starts at 0 for the form without a plus; a plus followed by a bad number empties it, which
    // the next check catches.
    std::optional<uint32_t> offset = 0;
    if (plus != std::string_view::npos) offset = ParseNumber(Trim(inside.substr(plus + 1)));
    if (address.size() != 4 || address.compare(0, 3, "a0.") != 0 || !offset ||
        ComponentIndex(address[3]) < 0) {
      Fail("bad relative address in \"" + std::string(operand) + "\"");
      return std::nullopt;
    }
    const uint32_t component = static_cast<uint32_t>(ComponentIndex(address[3]));
    *addressToken =
        kParameterBit | RegisterBits({kAddressOrTexture, 0}) | (component * 0x55u << 16);
    return Register{kConst, *offset};
  }

  // "-r0_abs.yxzw" or "c[a0.x + 4].xy" -> the source token (register, swizzle
  // bits 16-23, modifier bits 24-27) and, for a relative constant, the
  // address-register token that follows it.
  bool Source(std::string_view text, std::vector<uint32_t>* parameters) {
    const std::string_view operand = text;
    bool negate = false;
    if (!text.empty() && text.front() == '-') {
      negate = true;
      text = Trim(text.substr(1));
    }
    size_t bracket = text.find(']');
    // The search starts at the closing bracket, so the dot in a0.x is not taken for the start of a
    // swizzle.
    size_t dot = text.find('.', bracket == std::string_view::npos ? 0 : bracket);
    std::string_view name = text.substr(0, dot);
    bool absolute = false;
    if (name.size() > 4 && Lower(name.substr(name.size() - 4)) == "_abs") {
      absolute = true;
      name.remove_suffix(4);
    }
    // Zero can stand for "no address register" because a real address token has bit 31 set.
    uint32_t addressToken = 0;
    std::optional<Register> r = name.find('[') == std::string_view::npos
                                    ? ParseRegister(name)
                                    : RelativeConstant(name, operand, &addressToken);
    if (!r) return false;
    std::optional<uint32_t> swizzle = kIdentitySwizzle;
    if (dot != std::string_view::npos) swizzle = Swizzle(text.substr(dot + 1), operand);
    if (!swizzle) return false;
    // Source modifiers: 1 negate, 11 absolute value, 12 negated absolute value.
    const uint32_t modifier = absolute ? (negate ? 12 : 11) : (negate ? 1 : 0);
    const uint32_t relative = addressToken ? 1u << 13 : 0;
    parameters->push_back(kParameterBit | RegisterBits(*r) | relative | (*swizzle << 16) |
                          (modifier << 24));
    if (addressToken) parameters->push_back(addressToken);
    return true;
  }

  // Splits "mov_sat_pp" into "mov" and the result-modifier bits.
  static uint32_t Modifiers(std::string& mnemonic) {
    uint32_t modifiers = 0;
    for (;;) {
      size_t underscore = mnemonic.rfind('_');
      if (underscore == std::string::npos) break;
      std::string suffix = mnemonic.substr(underscore + 1);
      if (suffix == "sat")
        modifiers |= 1;
      else if (suffix == "pp")
        modifiers |= 2;
      else if (suffix == "centroid")
        modifiers |= 4;
      else
        break;
      mnemonic.resize(underscore);
    }
    return modifiers;
  }

  // The count of parameter tokens goes into the instruction token from bit 24, so it includes the
  // extra token of a relative constant. A mad with four plain operands starts with 0x04000004.
  void Emit(uint32_t opcode, const std::vector<uint32_t>& parameters) {
    tokens_.push_back(opcode | (static_cast<uint32_t>(parameters.size()) << 24));
    tokens_.insert(tokens_.end(), parameters.begin(), parameters.end());
  }

  // Builds two parameters: a token saying what is declared, then the register. For dcl_2d the
  // first is 0x90000000, for dcl_texcoord1 it is 0x80010005, and a plain dcl leaves just bit 31.
  void Declaration(std::string mnemonic, const std::vector<std::string_view>& operands) {
    uint32_t modifiers = Modifiers(mnemonic);
    if (operands.size() != 1) {
      Fail("a declaration takes one register");
      return;
    }
    std::string what = mnemonic.size() > 3 && mnemonic[3] == '_' ? mnemonic.substr(4) : "";
    if (mnemonic.size() > 3 && mnemonic[3] != '_') {
      Fail("unknown declaration \"" + mnemonic + "\"");
      return;
    }
    uint32_t special = kParameterBit;
    bool found = what.empty();
    // Sampler kinds are tried before usages because "2d" starts with a digit and would be refused
    // below as a bad usage index.
    for (const SamplerKind& kind : kSamplerKinds) {
      if (what == kind.name) {
        special |= kind.code << 27;
        found = true;
      }
    }
    if (!found) {
      // A usage with an optional index: "texcoord1".
      size_t digits = what.find_first_of("0123456789");
      std::string usage = what.substr(0, digits);
      uint32_t index = 0;
      if (digits != std::string::npos) {
        std::optional<uint32_t> n = ParseNumber(std::string_view(what).substr(digits));
        // The index has four bits, 16 to 19, in the token.
        if (!n || *n > 15) {
          Fail("bad usage index in \"" + mnemonic + "\"");
          return;
        }
        index = *n;
      }
      for (const Usage& u : kUsages) {
        if (usage == u.name) {
          special |= u.code | (index << 16);
          found = true;
        }
      }
    }
    if (!found) {
      Fail("unknown declaration \"" + mnemonic + "\"");
      return;
    }
    std::optional<uint32_t> destination = Destination(operands[0], modifiers);
    if (destination) Emit(kOpDcl, {special, *destination});
  }

  void Definition(const std::vector<std::string_view>& operands) {
    if (operands.size() != 5) {
      Fail("def takes a register and four numbers");
      return;
    }
    std::optional<uint32_t> destination = Destination(operands[0], 0);
    if (!destination) return;
    std::vector<uint32_t> parameters{*destination};
    for (size_t i = 1; i < 5; ++i) {
      // strtof needs a terminated string, which a string_view into the source line does not
      // provide.
      std::string text(operands[i]);
      char* end = nullptr;
      float value = std::strtof(text.c_str(), &end);
      // Empty text needs its own test, since strtof then stops at the terminator just as it does
      // after a good number.
      if (text.empty() || *end != '\0') {
        Fail("bad number \"" + text + "\"");
        return;
      }
      uint32_t bits;
      // Copies the bit pattern instead of converting the value: 1 is stored as 0x3F800000 and -2
      // as 0xC0000000.
      std::memcpy(&bits, &value, 4);
      parameters.push_back(bits);
    }
    Emit(kOpDef, parameters);
  }

  // Tokens are collected first and emitted only once every operand has parsed, because Emit needs
  // their final count.
  void Instruction(std::string mnemonic, const std::vector<std::string_view>& operands) {
    uint32_t modifiers = Modifiers(mnemonic);
    const Opcode* opcode = nullptr;
    for (const Opcode& op : kOpcodes) {
      if (mnemonic == op.name) opcode = &op;
    }
    if (!opcode) {
      Fail("unknown instruction \"" + mnemonic + "\"");
      return;
    }
    std::vector<uint32_t> parameters;
    for (size_t i = 0; i < operands.size(); ++i) {
      if (operands[i].empty()) {
        Fail("empty operand");
        return;
      }
      // Result modifiers such as _sat go into the destination token alone; source modifiers come
      // from each operand's own text.
      if (i > 0) {
        if (!Source(operands[i], &parameters)) return;
        continue;
      }
      std::optional<uint32_t> destination = Destination(operands[i], modifiers);
      if (!destination) return;
      parameters.push_back(*destination);
    }
    Emit(opcode->code, parameters);
  }

  // A reference, so the caller's vector must outlive the assembler.
  const std::vector<ConstantDeclaration>& constants_;
  std::vector<uint32_t> tokens_;
  std::string error_;
  size_t line_ = 0;
  bool versionSeen_ = false;
  bool pixel_ = false;
};

}  // namespace

// Makes a new Assembler per call, so no state passes from one source to the next. On success the
// error is left empty; on failure the tokens are.
AssemblyResult Assemble(std::string_view source,
                        const std::vector<ConstantDeclaration>& constants) {
  return Assembler(constants).Run(source);
}

}  // namespace lm3::shader_asm
