#ifndef LUMORA_SHADERS_PROGRAM_CODE_H
#define LUMORA_SHADERS_PROGRAM_CODE_H

// The effect renderer's compiled shader programs (vs_3_0 / ps_3_0 tokens with
// their constant tables), written at build time by tools/shader_asm's
// write_effect_shaders into the build's render/shaders/program_code.cpp.

#include <cstdint>

#include "core/shader_programs.h"

namespace lm3::shaders {

// The vertex layouts the programs read, one vertex declaration each.
enum class VertexLayout : uint8_t {
  PosColorVertex,
  PosUvVertex,
  PosColorUvVertex,
  PosNormalVertex,
  PosNormalColorVertex,
  PosNormalUvVertex,
  PosNormalColorUvVertex,
  PosUvUvVertex,
  PosNormalUvUvVertex,
  PosNormalColorUvUvVertex,
  PosColorUvUvVertex,
  TangentFrameVertex,
  PointSpriteVertex,
  SkinnedVertex,
  ParticleIndexVertex,
};
constexpr std::uint32_t kVertexLayoutCount = 15;

struct ShaderCode {
  const std::uint32_t* tokens;
  std::uint32_t tokenCount;
};

// Programs 0 to 245 serve the slot table at group x 128 + features; 246 draws
// SimpleParticle point sprites; 247 and 248 draw skinned models without and
// with a base texture (group and features 0 for those three).
struct EffectProgramCode {
  std::uint8_t group;
  std::uint8_t features;
  VertexLayout layout;
  ShaderCode vertex;
  ShaderCode pixel;
};

// The GPU-particle programs: category 0 initial state (13), 1 simulation step
// (4), 2 drawing (4); all read ParticleIndexVertex.
struct ParticleProgramCode {
  std::uint8_t category;
  std::uint8_t index;
  ShaderCode vertex;
  ShaderCode pixel;
};
constexpr std::uint32_t kParticleProgramCount =
    kInitialStateProgramCount + kStepProgramCount + kParticleDrawProgramCount;

extern const EffectProgramCode kEffectProgramCode[kShaderProgramCount];
extern const ParticleProgramCode kParticleProgramCode[kParticleProgramCount];

}  // namespace lm3::shaders

#endif  // LUMORA_SHADERS_PROGRAM_CODE_H
