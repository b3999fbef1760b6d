/*
 * Maps a shader slot to its resource name; a slot out of range or without a program gives null,
 * which LoadShaderResource treats as nothing to load.
 */
#include "plugin/d3d/presentation_shader_names.h"

namespace lm3 {

namespace {

const char* const kVertexShaderNames[kVertexShaderSlots] = {"vs_nop", nullptr};

// The order must follow PixelShaderSlot: the nulls at 3 to 5 keep the doubled-colour names
// starting at slot 6.
const char* const kPixelShaderNames[kPixelShaderSlots] = {
    "ps_normal_modulate_nop_nop",
    "ps_normal_modulate_nop_invertColor",
    "ps_normal_modulate_nop_multiplyAlpha",
    nullptr,
    nullptr,
    nullptr,
    "ps_normal_modulate2x_nop_nop",
    "ps_normal_modulate2x_nop_invertColor",
    "ps_normal_modulate2x_nop_multiplyAlpha",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

}  // namespace

const char* PresentationShaderName(ShaderKind kind, int slot) {
  if (kind == ShaderKind::Vertex) {
    return slot >= 0 && slot < kVertexShaderSlots ? kVertexShaderNames[slot] : nullptr;
  }
  return slot >= 0 && slot < kPixelShaderSlots ? kPixelShaderNames[slot] : nullptr;
}

}  // namespace lm3
