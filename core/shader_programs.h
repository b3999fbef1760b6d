#ifndef LUMORA_CORE_SHADER_PROGRAMS_H
#define LUMORA_CORE_SHADER_PROGRAMS_H

// The renderer's compiled programs as its render context holds them: the
// effect program table and the GPU-particle program set. The Direct3D half
// of the renderer creates, selects and releases them; their layout is here
// because the render context, and with it the one renderer of a runtime
// context, embeds them.

#include <cstdint>

#include "core/d3d_types.h"

namespace lm3 {

// The word by which a located constant or sampler is addressed: bit 31 the
// pixel shader, bit 30 the vertex shader, bits 0 to 29 the register (a
// vertex texture sampler as the device numbers it, 257 + index).
using ShaderConstantLocation = std::uint32_t;
constexpr ShaderConstantLocation kShaderLocationPixel = 0x80000000u;
constexpr ShaderConstantLocation kShaderLocationVertex = 0x40000000u;
constexpr ShaderConstantLocation kShaderLocationRegisterMask = 0x3FFFFFFFu;
// A constant the program does not declare (its register part, whatever the
// stage bits say).
constexpr ShaderConstantLocation kAbsentShaderConstant = 0x3FFFFFFFu;
// A GPU-particle sampler that neither stage declares.
constexpr ShaderConstantLocation kAbsentParticleSampler = 0xFFFFFFFFu;
constexpr std::uint32_t kVertexTextureSampler0 = 257;

// The named constants of the effect programs, in the order of their
// location words.
enum ShaderConstantName : std::uint32_t {
  ShaderConstant_WorldViewProjMatrix,
  ShaderConstant_WorldViewMatrix,
  ShaderConstant_WorldViewProjTexMatrix,
  ShaderConstant_InverseProjMatrix,
  ShaderConstant_BindShapeMatrix,
  ShaderConstant_JointMatrices,
  ShaderConstant_ModelMatrix,
  ShaderConstant_WorldMatrix,
  ShaderConstant_ProjMatrix,
  ShaderConstant_ViewMatrix,
  ShaderConstant_DiffuseColor,
  ShaderConstant_SpecularColorAndPow,
  ShaderConstant_ColorScale,
  ShaderConstant_OffsetPosition,
  ShaderConstant_AmbientLightColor,
  ShaderConstant_LightColor,
  ShaderConstant_LightDir,
  ShaderConstant_EmissionColor,
  ShaderConstant_Texture0Scroll,
  ShaderConstant_Texture1Scroll,
  ShaderConstant_CameraDir,
  ShaderConstant_SoftThreshold,
  ShaderConstant_ModelVertexCount,
  ShaderConstant_PointSpriteScale,
  ShaderConstant_FogColor,
  ShaderConstant_FogArea,
  kShaderConstantCount
};

// One effect program: its vertex declaration, both shaders and where each
// named constant lives. Entries start with null interfaces; only creation
// writes the location words.
struct ShaderProgram {
  IDirect3DVertexDeclaration9* Declaration = nullptr;
  IDirect3DVertexShader9* VertexShader = nullptr;
  IDirect3DPixelShader9* PixelShader = nullptr;
  ShaderConstantLocation Locations[kShaderConstantCount] = {};
};

static_assert(sizeof(ShaderProgram) == 4 * (3 + kShaderConstantCount), "shader program layout");

// The feature bits of an effect program's key.
enum ShaderFeature : std::uint32_t {
  ShaderFeature_VertexColor = 1,
  ShaderFeature_Specular = 2,
  ShaderFeature_Lighting = 4,
  ShaderFeature_DepthFade = 8,
  ShaderFeature_Texture = 16,
  ShaderFeature_LinearDepthFade = 32,
  ShaderFeature_Fog = 64,
};

constexpr std::uint32_t kShaderFeatureCombinations = 128;
constexpr std::uint32_t kShaderProgramGroups = 6;
constexpr std::uint32_t kShaderProgramSlots = kShaderProgramGroups * kShaderFeatureCombinations;
constexpr std::uint32_t kShaderProgramCount = 249;
// Programs used by index rather than through a slot.
constexpr std::uint32_t kPointSpriteProgram = 246;
constexpr std::uint32_t kSkinnedModelProgram = 247;
constexpr std::uint32_t kTexturedSkinnedModelProgram = 248;

// The effect programs and the slots that find one by texture group and
// feature word (slot = group x 128 + features; null where no program fits).
struct ShaderProgramTable {
  ShaderProgram* Slots[kShaderProgramSlots] = {};
  ShaderProgram Programs[kShaderProgramCount];
};

// One GPU-particle program.
struct ParticleProgram {
  IDirect3DVertexDeclaration9* Declaration = nullptr;
  IDirect3DVertexShader9* VertexShader = nullptr;
  IDirect3DPixelShader9* PixelShader = nullptr;
};

// The GPU-particle programs by category (initial state, simulation step,
// drawing) with the location words of each program, and the two lookup
// textures they sample.
constexpr std::uint32_t kInitialStateProgramCount = 13;
constexpr std::uint32_t kStepProgramCount = 4;
constexpr std::uint32_t kParticleDrawProgramCount = 4;
constexpr std::uint32_t kInitialStateLocationCount = 19;
constexpr std::uint32_t kStepLocationCount = 11;
constexpr std::uint32_t kParticleDrawLocationCount = 15;

struct ParticleProgramSet {
  ParticleProgram InitialStatePrograms[kInitialStateProgramCount];
  ParticleProgram StepPrograms[kStepProgramCount];
  ParticleProgram DrawPrograms[kParticleDrawProgramCount];
  ShaderConstantLocation InitialStateLocations[kInitialStateProgramCount]
                                              [kInitialStateLocationCount] = {};
  ShaderConstantLocation StepLocations[kStepProgramCount][kStepLocationCount] = {};
  ShaderConstantLocation DrawLocations[kParticleDrawProgramCount][kParticleDrawLocationCount] = {};
  // The selected program and its location words.
  ParticleProgram* CurrentProgram = nullptr;
  ShaderConstantLocation* CurrentLocations = nullptr;
  IDirect3DVolumeTexture9* NoiseVolume = nullptr;
  IDirect3DTexture9* DefaultParticleTexture = nullptr;
};

static_assert(sizeof(ParticleProgramSet) ==
                  4 * (3 * 21 + 13 * 19 + 4 * 11 + 4 * 15 + 4),
              "particle program set layout");

}  // namespace lm3

#endif  // LUMORA_CORE_SHADER_PROGRAMS_H
