/*
 * Builds the renderer's device objects: the effect programs, the noise volume, the default
 * particle texture and the particle programs, after releasing those of an earlier call. A step
 * that fails is logged and the next one still runs, so a device that refuses one object can still
 * get the others. The two texture fillers lock level 0, hand the mapped memory to a texel writer
 * and unlock it again. EffectRenderer::Initialize starts all this for the renderer's own context.
 */
#include "render/d3d/device_resources.h"

#include <cstdio>
#include <string>

#include "render/d3d/particle_program_set.h"
#include "render/d3d/shader_program_table.h"
#include "render/d3d/vertex_declarations.h"
#include "render/lookup_textures.h"
#include "render/shaders/program_code.h"

namespace lm3 {

namespace {

const DWORD* Words(const shaders::ShaderCode& code) {
  return reinterpret_cast<const DWORD*>(code.tokens);
}

void LogRefusedTexture(const LogSink& log, const char* what, HRESULT hr) {
  // snprintf cuts a longer line off at 127 characters and still terminates it.
  char line[128];
  std::snprintf(line, sizeof line, "%s: creation failed (0x%08lX)", what,
                static_cast<unsigned long>(hr));
  log(line);
}

void CreateEffectPrograms(ShaderProgramTable& table, IDirect3DDevice9* device, const LogSink& log) {
  for (std::uint32_t i = 0; i < kShaderProgramCount; ++i) {
    const shaders::EffectProgramCode& code = shaders::kEffectProgramCode[i];
    const std::string what = "effect program " + std::to_string(i);
    const bool created =
        CreateShaderProgram(table.Programs[i], device, Words(code.vertex), Words(code.pixel),
                            VertexDeclarationElements(code.layout), log, what.c_str());
    // Programs from kPointSpriteProgram on are reached by their index and get no slot. The others
    // are found by group and features: group 2 with features 3 lands in slot 2 *
    // kShaderFeatureCombinations + 3. The slot points into table.Programs, so the table must stay
    // where it is.
    if (created && i < kPointSpriteProgram)
      table.Slots[code.group * kShaderFeatureCombinations + code.features] = &table.Programs[i];
  }
}

void CreateNoiseVolume(ParticleProgramSet& set, IDirect3DDevice9* device, const LogSink& log,
                       const std::uint32_t* noiseSeed) {
  // One mip level is asked for, so filling level 0 completes the volume. The managed pool lets it
  // be locked without a dynamic usage and keeps its contents across a device reset.
  HRESULT hr =
      device->CreateVolumeTexture(kNoiseVolumeSide, kNoiseVolumeSide, kNoiseVolumeSide, 1, 0,
                                  D3DFMT_L8, D3DPOOL_MANAGED, &set.NoiseVolume, nullptr);
  if (FAILED(hr)) {
    set.NoiseVolume = nullptr;
    LogRefusedTexture(log, "noise volume", hr);
    return;
  }
  // Without a given seed the noise differs with wherever the volume happens to be allocated; pass
  // a seed to get the same noise again. On a 64-bit build the cast keeps the low 32 bits of the
  // address.
  const std::uint32_t seed =
      noiseSeed ? *noiseSeed
                : static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(set.NoiseVolume));
  FillNoiseVolumeTexture(set.NoiseVolume, seed);
}

void CreateParticlePrograms(ParticleProgramSet& set, IDirect3DDevice9* device, const LogSink& log) {
  for (const shaders::ParticleProgramCode& code : shaders::kParticleProgramCode) {
    // The creation call below is told the category but not the index, so the program to fill has
    // to be selected in the set beforehand.
    SelectShaderProgram(set, code.index, code.category);
    const std::string what =
        "particle program " + std::to_string(code.category) + "/" + std::to_string(code.index);
    CreateParticleShaderProgram(set, device, Words(code.vertex), Words(code.pixel), code.category,
                                log, what.c_str());
  }
}

}  // namespace

void CreateDeviceResources(RenderContext& context, void* const* deviceHolder, const LogSink& log,
                           const std::uint32_t* noiseSeed) {
  // The holder is read once, here, so it must already contain the device when this is called.
  CreateDeviceResources(context.GetProgramTable(), context.GetParticleProgramSet(),
                        static_cast<IDirect3DDevice9*>(*deviceHolder), log, noiseSeed);
}

void CreateDeviceResources(ShaderProgramTable& table, ParticleProgramSet& set,
                           IDirect3DDevice9* device, const LogSink& log,
                           const std::uint32_t* noiseSeed) {
  // Released first because the steps below overwrite the stored pointers, and the references they
  // held would be lost.
  ReleaseShaderProgramTable(table);
  ReleaseParticleProgramSet(set);
  CreateEffectPrograms(table, device, log);
  CreateNoiseVolume(set, device, log, noiseSeed);
  if (!CreateDefaultParticleTexture(device, set)) log("default particle texture: creation failed");
  CreateParticlePrograms(set, device, log);
}

bool FillNoiseVolumeTexture(IDirect3DVolumeTexture9* volume, std::uint32_t seed) {
  D3DLOCKED_BOX box{};
  if (FAILED(volume->LockBox(0, &box, nullptr, 0))) return false;
  // Both pitches come from the lock, since the driver may pad rows and slices beyond the 32 bytes
  // a row of L8 texels takes.
  WriteNoiseTexels(static_cast<std::uint8_t*>(box.pBits), static_cast<std::uint32_t>(box.RowPitch),
                   static_cast<std::uint32_t>(box.SlicePitch), seed);
  volume->UnlockBox(0);
  return true;
}

bool CreateDefaultParticleTexture(IDirect3DDevice9* device, ParticleProgramSet& set) {
  HRESULT hr =
      device->CreateTexture(kDefaultParticleTextureSide, kDefaultParticleTextureSide, 1, 0,
                            D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &set.DefaultParticleTexture, nullptr);
  if (FAILED(hr)) {
    set.DefaultParticleTexture = nullptr;
    return false;
  }
  // With radii 8 and 16, a texel at distance 12 is halfway through the blend, (12 - 8) / (16 - 8)
  // = 0.5, and gets 0.5 in all four channels.
  return FillRadialGradientTexture(set.DefaultParticleTexture, 8.0f, 16.0f,
                                   Vector4(1.0f, 1.0f, 1.0f, 1.0f),
                                   Vector4(0.0f, 0.0f, 0.0f, 0.0f));
}

bool FillRadialGradientTexture(IDirect3DTexture9* texture, float innerRadius, float outerRadius,
                               const Vector4& inner, const Vector4& outer) {
  D3DLOCKED_RECT rect{};
  if (FAILED(texture->LockRect(0, &rect, nullptr, 0))) return false;
  WriteRadialGradientTexels(static_cast<std::uint8_t*>(rect.pBits),
                            static_cast<std::uint32_t>(rect.Pitch), innerRadius, outerRadius, inner,
                            outer);
  texture->UnlockRect(0);
  return true;
}

void EffectRenderer::Initialize(void* const* deviceHolder, const LogSink& log) {
  // No noise seed is passed, so the noise volume is seeded from its own address.
  CreateDeviceResources(GetRenderContext(), deviceHolder, log);
}

// The device objects stay until the render context is destroyed.
void EffectRenderer::Finalize() {}

}  // namespace lm3
