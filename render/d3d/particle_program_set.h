#ifndef LUMORA_RENDER_D3D_PARTICLE_PROGRAM_SET_H
#define LUMORA_RENDER_D3D_PARTICLE_PROGRAM_SET_H

// The GPU-particle programs on the device: creation with the location of
// their $u_ constants and samplers, selection, and the setters that send a
// value or a sampler state through a located word of the selected program.

#include <d3d9.h>

#include <cstdint>

#include "core/log_sink.h"
#include "core/render_services.h"
#include "core/shader_programs.h"

namespace lm3 {

// The programs' categories.
enum ParticleProgramCategory : std::uint32_t {
  ParticleProgramCategory_InitialState = 0,
  ParticleProgramCategory_Step = 1,
  ParticleProgramCategory_Draw = 2,
};

// The location words of each category, by the name and stage they locate.
enum InitialStateWord : std::uint32_t {
  InitialStateWord_Time = 0,             // pixel
  InitialStateWord_NoiseUVOffset = 1,    // pixel
  InitialStateWord_WParam = 2,           // pixel
  InitialStateWord_InitialValue = 3,     // pixel
  InitialStateWord_VarianceScalar = 4,   // pixel
  InitialStateWord_NoiseScalar = 5,      // pixel
  InitialStateWord_NoiseOffset = 6,      // pixel
  InitialStateWord_NoiseTexture = 7,     // pixel sampler
  InitialStateWord_ShapeTexture = 8,     // pixel sampler
  InitialStateWord_Time2 = 9,            // pixel, located again
  InitialStateWord_NoiseUVOffset2 = 10,  // pixel, located again
  InitialStateWord_NoiseTexture2 = 11,   // pixel sampler, located again
  InitialStateWord_Radius = 12,          // pixel
  InitialStateWord_Angle = 13,           // pixel
  InitialStateWord_ModelParam = 14,      // pixel
  // Samplers located like constants: the register is the sampler number.
  InitialStateWord_IndexTexture = 15,
  InitialStateWord_MeasureTexture = 16,  // declared by no program
  InitialStateWord_PositionTexture = 17,
  InitialStateWord_NormalTexture = 18,
};
enum StepWord : std::uint32_t {
  StepWord_ElapsedTime = 0,       // pixel
  StepWord_TexCenterOffset = 1,   // pixel, declared by no program
  StepWord_Deceleration = 2,      // pixel
  StepWord_NoiseParam = 3,        // pixel
  StepWord_PositionMap = 4,       // pixel sampler
  StepWord_VelocityMap = 5,       // pixel sampler
  StepWord_NoiseTexture = 6,      // pixel sampler
  StepWord_Gravity = 7,           // pixel
  StepWord_WMatrix = 8,           // pixel, three columns read, four registers sent
  StepWord_OrigPositionMap = 9,   // pixel sampler
  StepWord_OrigVelocityMap = 10,  // pixel sampler
};
enum DrawWord : std::uint32_t {
  DrawWord_WVPMatrix = 0,         // vertex
  DrawWord_TexCenterOffset = 1,   // vertex, declared by no program
  DrawWord_PositionMap = 2,       // vertex sampler
  DrawWord_VelocityMap = 3,       // vertex sampler
  DrawWord_ColorSizeMap = 4,      // vertex sampler
  DrawWord_VertexAlphaMap = 5,    // vertex sampler (programs 0 and 2)
  DrawWord_PixelAlphaMap = 6,     // pixel sampler (the goal programs 1 and 3)
  DrawWord_SizeParam = 7,         // vertex
  DrawWord_ColorScale = 8,        // vertex
  DrawWord_OffsetPosition = 9,    // vertex
  DrawWord_ParticleTexture = 10,  // pixel sampler
  DrawWord_PatternTexture = 11,   // pixel sampler
  DrawWord_GoalMap = 12,          // vertex sampler
  DrawWord_GoalParam = 13,        // vertex
  DrawWord_GoalPosition = 14,     // vertex
};

// Creates the program that the set's current pointers designate (see
// SelectShaderProgram) from the code: both shaders, every location word of
// the category and the ParticleIndexVertex declaration. A refused shader or
// declaration is written to log under `what` and leaves the program's
// objects null; the result is then false.
bool CreateParticleShaderProgram(ParticleProgramSet& set, IDirect3DDevice9* device,
                                 const DWORD* vertexShaderCode, const DWORD* pixelShaderCode,
                                 std::uint32_t category, const LogSink& log, const char* what);

// Points the current program at program `index` of `category` and the
// current location array at its words; a category or index outside the set
// changes nothing.
void SelectShaderProgram(ParticleProgramSet& set, std::uint32_t index, std::uint32_t category);

// Selects (as SelectShaderProgram) and sets the current program's
// declaration, vertex shader and pixel shader on the device of the render
// context's constant block, and records ShaderProgramKind_Particle as the
// kind bound last, so that the next effect-program upload binds its own
// program again. Nothing is set while no program is selected.
void BindShaderProgram(RenderContext& context, std::uint32_t index, std::uint32_t category);

// Word `word` of the current program; false when no program is selected or
// the word lies beyond its category.
bool GetCurrentParticleWord(ParticleProgramSet& set, std::uint32_t word,
                            ShaderConstantLocation& location);

// Through word `word` of the current program (nothing when no program is
// selected, the word lies beyond its category or the program lacks it):
// one float4 to the located register of the stage the word names;
void SetParticleProgramVector(ParticleProgramSet& set, void* const* deviceHolder,
                              const float* value, std::uint32_t word);
// U and V addressing of the located sampler;
void SetParticleSamplerAddress(ParticleProgramSet& set, void* const* deviceHolder,
                               std::uint32_t word, D3DTEXTUREADDRESS addressMode);
// magnification and minification filter of the located sampler, no mip filter.
void SetParticleSamplerFilter(ParticleProgramSet& set, void* const* deviceHolder,
                              std::uint32_t word, D3DTEXTUREFILTERTYPE filter);

// Releases the noise volume and the default particle texture, then the
// programs of categories 2, 1 and 0, nulling every object.
void ReleaseParticleProgramSet(ParticleProgramSet& set);

}  // namespace lm3

#endif  // LUMORA_RENDER_D3D_PARTICLE_PROGRAM_SET_H
