#ifndef LUMORA_RENDER_D3D_PARTICLE_SAMPLERS_H
#define LUMORA_RENDER_D3D_PARTICLE_SAMPLERS_H

// The textures and matrices the MassParticle passes hand to the selected
// GPU-particle program, each through one of its located words. A word that
// the program does not declare binds nothing; so does a word while no
// program is selected.

#include <d3d9.h>

#include <cstdint>

#include "core/matrix.h"
#include "core/render_services.h"
#include "core/shader_programs.h"

namespace lm3 {

// The texture (null unbinds) on the sampler that word names.
void BindSamplerTexture(void* const* deviceHolder, ParticleProgramSet& set,
                        IDirect3DBaseTexture9* texture, std::uint32_t word);
// The set's noise volume on word's sampler, wrapped in U and V, sampled at
// the nearest texel without mip levels.
void BindNoiseSampler(std::uint32_t word, ParticleProgramSet& set, void* const* deviceHolder);
// The particle texture sampler of a draw program: the set's default
// particle texture, or stage texture 0 of the context's constant block.
void BindDefaultParticleTexture(ParticleProgramSet& set, void* const* deviceHolder);
void BindParticleStageTexture(RenderContext& context);

// The texture on word's sampler, clamped in U and V, with `filter` for
// magnification and minification and no mip levels.
void BindParticleTexture(ParticleProgramSet& set, std::uint32_t word,
                         IDirect3DBaseTexture9* texture, void* const* deviceHolder,
                         D3DTEXTUREFILTERTYPE filter);
// The particle texture's addressing (a TextureAddressTypeConst: Clamp,
// Repeat as wrap, Mirror) and filter (a TextureFilterTypeConst: Nearest as
// point, Linear); a value outside either leaves that state as it is.
void SetParticleTextureSampling(ParticleProgramSet& set, void* const* deviceHolder,
                                std::uint32_t addressType, std::uint32_t filterType);

// The matrix, transposed (one column a register), in four registers from
// word's register of the stage the word names.
void SetParticleProgramMatrix(ParticleProgramSet& set, void* const* deviceHolder,
                              const Matrix44& matrix, std::uint32_t word);

}  // namespace lm3

#endif  // LUMORA_RENDER_D3D_PARTICLE_SAMPLERS_H
