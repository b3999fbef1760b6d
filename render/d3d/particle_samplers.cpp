/*
 * Turns a word into a register of the current particle program and sets a texture, sampler states
 * or a matrix there on the device. Textures go through SamplerOf, while the matrix upload does the
 * same lookup itself because it also needs the stage flags in the location. Each path ends quietly
 * when the lookup fails, so callers need not know which words a program declares.
 */
#include "render/d3d/particle_samplers.h"

#include "core/enumerations.h"
#include "render/d3d/particle_program_set.h"

namespace lm3 {

namespace {

// The holder is the address of a void* slot, read again on each call. The cast is valid only while
// that slot holds an IDirect3DDevice9 pointer.
IDirect3DDevice9* Device(void* const* deviceHolder) {
  return static_cast<IDirect3DDevice9*>(*deviceHolder);
}

// The sampler number of word, or false when the program has none there. The
// model-surface samplers are located like constants, so an absent one reads
// as the absent-constant register.
bool SamplerOf(ParticleProgramSet& set, std::uint32_t word, DWORD& sampler) {
  ShaderConstantLocation location;
  if (!GetCurrentParticleWord(set, word, location) || location == kAbsentParticleSampler)
    return false;
  // The location also carries stage flags, so the register must be masked out before it can be
  // compared or used. Callers may read sampler only after a true result, since the earlier return
  // leaves it unset.
  sampler = location & kShaderLocationRegisterMask;
  return sampler != kAbsentShaderConstant;
}

// The texture on word's sampler with its addressing and filter; nothing
// when the program has no sampler there.
void BindSampled(ParticleProgramSet& set, std::uint32_t word, IDirect3DBaseTexture9* texture,
                 void* const* deviceHolder, D3DTEXTUREADDRESS address,
                 D3DTEXTUREFILTERTYPE filter) {
  DWORD sampler;
  if (!SamplerOf(set, word, sampler)) return;
  Device(deviceHolder)->SetTexture(sampler, texture);
  SetParticleSamplerAddress(set, deviceHolder, word, address);
  SetParticleSamplerFilter(set, deviceHolder, word, filter);
}

}  // namespace

void BindSamplerTexture(void* const* deviceHolder, ParticleProgramSet& set,
                        IDirect3DBaseTexture9* texture, std::uint32_t word) {
  DWORD sampler;
  if (SamplerOf(set, word, sampler)) Device(deviceHolder)->SetTexture(sampler, texture);
}

void BindNoiseSampler(std::uint32_t word, ParticleProgramSet& set, void* const* deviceHolder) {
  BindSampled(set, word, set.NoiseVolume, deviceHolder, D3DTADDRESS_WRAP, D3DTEXF_POINT);
}

void BindDefaultParticleTexture(ParticleProgramSet& set, void* const* deviceHolder) {
  BindSamplerTexture(deviceHolder, set, set.DefaultParticleTexture, DrawWord_ParticleTexture);
}

void BindParticleStageTexture(RenderContext& context) {
  ShaderConstantBlock& block = context.GetConstantBlock();
  // The address of a typed device pointer does not convert to void* const*, so a local void* copy
  // serves as the slot. It only has to live through this call.
  void* holder = block.Device;
  BindSamplerTexture(&holder, context.GetParticleProgramSet(), block.StageTextures[0],
                     DrawWord_ParticleTexture);
}

void BindParticleTexture(ParticleProgramSet& set, std::uint32_t word,
                         IDirect3DBaseTexture9* texture, void* const* deviceHolder,
                         D3DTEXTUREFILTERTYPE filter) {
  BindSampled(set, word, texture, deviceHolder, D3DTADDRESS_CLAMP, filter);
}

void SetParticleTextureSampling(ParticleProgramSet& set, void* const* deviceHolder,
                                std::uint32_t addressType, std::uint32_t filterType) {
  switch (addressType) {
    case TextureAddressTypeConst_Clamp:
      SetParticleSamplerAddress(set, deviceHolder, DrawWord_ParticleTexture, D3DTADDRESS_CLAMP);
      break;
    case TextureAddressTypeConst_Repeat:
      SetParticleSamplerAddress(set, deviceHolder, DrawWord_ParticleTexture, D3DTADDRESS_WRAP);
      break;
    case TextureAddressTypeConst_Mirror:
      SetParticleSamplerAddress(set, deviceHolder, DrawWord_ParticleTexture, D3DTADDRESS_MIRROR);
      break;
    default:
      break;
  }
  switch (filterType) {
    case TextureFilterTypeConst_Nearest:
      SetParticleSamplerFilter(set, deviceHolder, DrawWord_ParticleTexture, D3DTEXF_POINT);
      break;
    case TextureFilterTypeConst_Linear:
      SetParticleSamplerFilter(set, deviceHolder, DrawWord_ParticleTexture, D3DTEXF_LINEAR);
      break;
    default:
      break;
  }
}

void SetParticleProgramMatrix(ParticleProgramSet& set, void* const* deviceHolder,
                              const Matrix44& matrix, std::uint32_t word) {
  ShaderConstantLocation location;
  if (!GetCurrentParticleWord(set, word, location)) return;
  const UINT reg = location & kShaderLocationRegisterMask;
  if (reg == kAbsentShaderConstant) return;
  // The transpose works in place and the parameter is const, so a copy is changed.
  Matrix44 columns = matrix;
  TransposeMatrix44(columns);
  // The pixel flag is tested first, so a location with both flags uploads to the pixel stage only,
  // and one with neither uploads nothing. Four registers take the sixteen floats: with reg 10,
  // registers 10 to 13 hold columns 0 to 3.
  if (location & kShaderLocationPixel)
    Device(deviceHolder)->SetPixelShaderConstantF(reg, columns.m, 4);
  else if (location & kShaderLocationVertex)
    Device(deviceHolder)->SetVertexShaderConstantF(reg, columns.m, 4);
}

}  // namespace lm3
