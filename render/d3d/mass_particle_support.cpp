/*
 * Answers whether a device can run the particle simulation and whether its programs and shared
 * textures exist. The capability verdict is kept in the render context beside the device it
 * belongs to, while readiness is tested afresh at each call.
 */
#include "render/d3d/mass_particle_support.h"

#include <string>

namespace lm3 {

namespace {

// The largest point sprite the particle draw asks for.
constexpr float kLargestParticlePoint = 100.0f;

// Support depends on the adapter's display format as well as the texture's, so both are looked up;
// a failed query counts as no support. GetDirect3D adds a reference, which is released before
// returning.
bool HasTextureFormat(IDirect3DDevice9* device, DWORD usage, D3DFORMAT format) {
  IDirect3D9* d3d = nullptr;
  if (FAILED(device->GetDirect3D(&d3d)) || d3d == nullptr) return false;
  D3DDEVICE_CREATION_PARAMETERS creation{};
  D3DDISPLAYMODE mode{};
  const bool known = SUCCEEDED(device->GetCreationParameters(&creation)) &&
                     SUCCEEDED(device->GetDisplayMode(0, &mode));
  const bool supported =
      known && SUCCEEDED(d3d->CheckDeviceFormat(creation.AdapterOrdinal, creation.DeviceType,
                                                mode.Format, usage, D3DRTYPE_TEXTURE, format));
  d3d->Release();
  return supported;
}

// The count is deduced from the array, so a table that grows is still checked whole.
template <typename Program, std::size_t Count>
bool AllMade(const Program (&programs)[Count]) {
  for (const Program& program : programs) {
    if (program.Declaration == nullptr || program.VertexShader == nullptr ||
        program.PixelShader == nullptr)
      return false;
  }
  return true;
}

}  // namespace

// Returns the first lack found, worded to end the log sentence of CanSimulateMassParticles, or
// null when nothing is missing.
const char* FindMissingMassParticleCapability(IDirect3DDevice9* device) {
  D3DCAPS9 caps{};
  if (FAILED(device->GetDeviceCaps(&caps))) return "readable capabilities";
  if (caps.VertexShaderVersion < D3DVS_VERSION(3, 0) ||
      caps.PixelShaderVersion < D3DPS_VERSION(3, 0))
    return "shader model 3.0";
  if (caps.NumSimultaneousRTs < 2) return "two simultaneous render targets";
  if (!HasTextureFormat(device, D3DUSAGE_RENDERTARGET, D3DFMT_A16B16G16R16F))
    return "A16B16G16R16F render targets";
  if (!HasTextureFormat(device, D3DUSAGE_QUERY_VERTEXTEXTURE, D3DFMT_A16B16G16R16F))
    return "vertex texture fetch of A16B16G16R16F";
  if (!HasTextureFormat(device, D3DUSAGE_QUERY_VERTEXTEXTURE, D3DFMT_A8))
    return "vertex texture fetch of A8";
  // The negated comparison also rejects a NaN.
  if (!(caps.MaxPointSize >= kLargestParticlePoint)) return "point sprites of size 100";
  return nullptr;
}

bool CanSimulateMassParticles(RenderContext& context, IDirect3DDevice9* device,
                              const LogSink& log) {
  RenderContext::MassParticleSupport& support = context.GetMassParticleSupport();
  // One verdict is remembered. The same device pointer gets it back without a probe or a log line;
  // a different one is probed and replaces it.
  if (support.Device == device) return support.Supported;
  const char* missing = FindMissingMassParticleCapability(device);
  support.Device = device;
  support.Supported = missing == nullptr;
  if (missing != nullptr) {
    log(("MassParticle emitters are not drawn: the device lacks " + std::string(missing)).c_str());
  }
  return support.Supported;
}

// One absent shader or declaration in the three tables is enough to hold back the simulation, even
// if this emitter would not use that program.
bool AreParticleProgramsReady(const ParticleProgramSet& set) {
  return AllMade(set.InitialStatePrograms) && AllMade(set.StepPrograms) &&
         AllMade(set.DrawPrograms) && set.NoiseVolume != nullptr &&
         set.DefaultParticleTexture != nullptr;
}

}  // namespace lm3
