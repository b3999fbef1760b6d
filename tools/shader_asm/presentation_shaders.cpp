/*
 * Holds the assembly text of one vertex program and six pixel programs as string constants and
 * pairs each with a name and its constant declarations. The pixel programs share a prologue macro
 * that leaves the modulated colour in r0; each then applies its own colour steps, if it has some,
 * and writes oC0. PresentationShaders gathers the seven into one table.
 */
#include "tools/shader_asm/presentation_shaders.h"

namespace lm3::shader_asm {

namespace {

// c0 to c3: world * view * projection, transposed, one column a register.
const char kVsNop[] =
    "vs_2_0\n"
    "dcl_position v0\n"
    "dcl_color v1\n"
    "dcl_texcoord v2\n"
    "dp4 oPos.x, v0, c0\n"
    "dp4 oPos.y, v0, c1\n"
    "dp4 oPos.z, v0, c2\n"
    "dp4 oPos.w, v0, c3\n"
    "mov oD0, v1\n"
    "mov oT0.xy, v2\n";

// Every pixel program starts from r = texture sample * vertex colour.
#define LUMORA_PS_MODULATE \
  "ps_2_0\n"               \
  "dcl t0.xy\n"            \
  "dcl v0\n"               \
  "dcl_2d s0\n"            \
  "def c0, 1, -2, 0, 0\n"  \
  "texld r0, t0, s0\n"     \
  "mul r0, r0, v0\n"

const char kPsNormalNop[] = LUMORA_PS_MODULATE "mov oC0, r0\n";
// The .rgb mask leaves alpha as it was; c0.x is 1, so a red of 0.3 becomes 0.7.
const char kPsNormalInvert[] = LUMORA_PS_MODULATE
    "add r0.rgb, c0.x, -r0\n"
    "mov oC0, r0\n";
const char kPsNormalMultiplyAlpha[] = LUMORA_PS_MODULATE
    "mul r0.rgb, r0, r0.a\n"
    "mov oC0, r0\n";
const char kPs2xNop[] = LUMORA_PS_MODULATE
    "add r0.rgb, r0, r0\n"
    "mov oC0, r0\n";
// 1 - 2r as r * -2 + 1.
const char kPs2xInvert[] = LUMORA_PS_MODULATE
    "mad r0.rgb, r0, c0.y, c0.x\n"
    "mov oC0, r0\n";
// Alpha is applied before the doubling: red 0.8 at alpha 0.5 gives 0.4, then 0.8.
const char kPs2xMultiplyAlpha[] = LUMORA_PS_MODULATE
    "mul r0.rgb, r0, r0.a\n"
    "add r0.rgb, r0, r0\n"
    "mov oC0, r0\n";

#undef LUMORA_PS_MODULATE

const ConstantDeclaration kMatrix{
    "cMat", RegisterSet::Float4, 0, 4, ParameterClass::MatrixColumns, ParameterType::Float, 4, 4};
// Only the sampler is declared, since the pixel programs set c0 with a def in their own text.
const ConstantDeclaration kTexture{
    "cTex", RegisterSet::Sampler, 0, 1, ParameterClass::Object, ParameterType::Sampler2D, 1, 1};

}  // namespace

// Built on the first call; later calls return the same vector.
const std::vector<ShaderSource>& PresentationShaders() {
  static const std::vector<ShaderSource> shaders = {
      {"VS_NOP", kVsNop, {kMatrix}},
      {"PS_NORMAL_MODULATE_NOP_NOP", kPsNormalNop, {kTexture}},
      {"PS_NORMAL_MODULATE_NOP_INVERTCOLOR", kPsNormalInvert, {kTexture}},
      {"PS_NORMAL_MODULATE_NOP_MULTIPLYALPHA", kPsNormalMultiplyAlpha, {kTexture}},
      {"PS_NORMAL_MODULATE2X_NOP_NOP", kPs2xNop, {kTexture}},
      {"PS_NORMAL_MODULATE2X_NOP_INVERTCOLOR", kPs2xInvert, {kTexture}},
      {"PS_NORMAL_MODULATE2X_NOP_MULTIPLYALPHA", kPs2xMultiplyAlpha, {kTexture}},
  };
  return shaders;
}

}  // namespace lm3::shader_asm
