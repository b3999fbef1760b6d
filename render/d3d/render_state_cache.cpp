// The render-state cache of the effect renderer: switches, the mode
// selectors with their presets, and the sampler address and filter setters.

#include <d3d9.h>

#include "core/render_services.h"
#include "render/d3d/draw_device.h"
#include "render/render_state_presets.h"

namespace lm3 {

namespace {

// The presets are written as plain numbers on the platform-free side.
static_assert(D3DBLEND_ZERO == 1 && D3DBLEND_ONE == 2 && D3DBLEND_INVSRCCOLOR == 4 &&
                  D3DBLEND_SRCALPHA == 5 && D3DBLEND_INVSRCALPHA == 6 &&
                  D3DBLEND_INVDESTCOLOR == 10,
              "blend factors");
// The result of FindComparisonFunction goes to the device unchanged, so these numbers must agree.
// No comparison function is 0, which leaves 0 free to mean an unknown mode.
static_assert(D3DCMP_NEVER == 1 && D3DCMP_LESS == 2 && D3DCMP_EQUAL == 3 && D3DCMP_LESSEQUAL == 4 &&
                  D3DCMP_GREATER == 5 && D3DCMP_NOTEQUAL == 6 && D3DCMP_GREATEREQUAL == 7 &&
                  D3DCMP_ALWAYS == 8,
              "comparison functions");

// Positions in stateBits_. A set bit means the switch was last turned on through the cache.
constexpr std::uint32_t kCullBit = 1u << 0;
constexpr std::uint32_t kZEnableBit = 1u << 1;
constexpr std::uint32_t kZWriteBit = 1u << 2;
constexpr std::uint32_t kAlphaTestBit = 1u << 3;

// These are selector modes to be looked up, not device values: 1 taken directly as a D3DCMP value
// would be D3DCMP_NEVER.
constexpr std::int32_t kDepthTestLessEqual = 1;
constexpr std::int32_t kBlendNon = 0;
constexpr std::int32_t kAlphaTestLessEqual = 1;

// TextureAddressTypeConst and TextureFilterTypeConst values as cached.
constexpr std::int32_t kAddressClamp = 0;
constexpr std::int32_t kAddressRepeat = 1;
constexpr std::int32_t kAddressMirror = 2;
constexpr std::int32_t kFilterNearest = 0;
constexpr std::int32_t kFilterLinear = 1;

// Sends a switch only when its cached bit differs from the request, or when forced. With bits
// 0b0010, turning kZWriteBit on stores 0b0110 and makes one device call; asking again makes none.
void SetSwitch(const DrawInfo& info, std::uint32_t& bits, std::uint32_t bit,
               D3DRENDERSTATETYPE state, DWORD onValue, DWORD offValue, bool on, bool force) {
  if (!force && ((bits & bit) != 0) == on) return;
  bits = on ? (bits | bit) : (bits & ~bit);
  DeviceOf(info)->SetRenderState(state, on ? onValue : offValue);
}

void ApplyDepthTest(const DrawInfo& info, std::int32_t& cached, std::int32_t mode, bool force) {
  if (!force && cached == mode) return;
  const std::uint32_t function = FindComparisonFunction(mode);
  // An unknown mode returns before the cache is written, even when forced, so the cached mode
  // remains the last one sent.
  if (function == 0) return;
  cached = mode;
  DeviceOf(info)->SetRenderState(D3DRS_ZFUNC, function);
}

void ApplyBlend(const DrawInfo& info, std::int32_t& cached, std::int32_t mode, bool force) {
  if (!force && cached == mode) return;
  const BlendPreset* preset = FindBlendPreset(mode);
  // As with the depth test, an unknown mode must leave both the cache and the device alone.
  if (preset == nullptr) return;
  cached = mode;
  IDirect3DDevice9* device = DeviceOf(info);
  // Blending is enabled for every preset, kBlendNon included, so presets differ only in their two
  // factors.
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_SRCBLEND, preset->SourceBlend);
  device->SetRenderState(D3DRS_DESTBLEND, preset->DestinationBlend);
}

// Mode and reference form one cache key: a change in either sends both states again. The reference
// is compared as the float passed in, before AlphaReferenceOf converts it for the device.
void ApplyAlphaTest(const DrawInfo& info, std::int32_t& cachedMode, float& cachedReference,
                    std::int32_t mode, float reference, bool force) {
  // A NaN reference never equals the cached one.
  if (!force && cachedMode == mode && cachedReference == reference) return;
  const std::uint32_t function = FindComparisonFunction(mode);
  if (function == 0) return;
  cachedMode = mode;
  cachedReference = reference;
  IDirect3DDevice9* device = DeviceOf(info);
  device->SetRenderState(D3DRS_ALPHAFUNC, function);
  device->SetRenderState(D3DRS_ALPHAREF, AlphaReferenceOf(reference));
}

// Two sampler states of one stage, U then V or MAG then MIN.
void ApplySampler(const DrawInfo& info, std::int32_t& cached, std::int32_t value,
                  std::int32_t stage, D3DSAMPLERSTATETYPE first, D3DSAMPLERSTATETYPE second,
                  DWORD deviceValue, bool force) {
  // One cached value covers both states, which holds because they are written together with the
  // same device value. The cache stores the small selector constants, not the device's numbers:
  // clamp is cached as 0 but sent as D3DTADDRESS_CLAMP.
  if (!force && cached == value) return;
  cached = value;
  IDirect3DDevice9* device = DeviceOf(info);
  device->SetSamplerState(static_cast<DWORD>(stage), first, deviceValue);
  device->SetSamplerState(static_cast<DWORD>(stage), second, deviceValue);
}

}  // namespace

// Changes only the cache; the device keeps its states. Afterwards an unforced request for off is
// skipped as already met, while one for on is sent. Use force where the device may not match.
void EffectRenderer::ClearStateBits() { stateBits_ = 0; }

// On culls faces with clockwise vertices, and off draws both sides.
void EffectRenderer::SetCullMode(DrawInfo& info, bool on, bool force) {
  SetSwitch(info, stateBits_, kCullBit, D3DRS_CULLMODE, D3DCULL_CW, D3DCULL_NONE, on, force);
}
void EffectRenderer::SetZEnable(DrawInfo& info, bool on, bool force) {
  SetSwitch(info, stateBits_, kZEnableBit, D3DRS_ZENABLE, TRUE, FALSE, on, force);
}
void EffectRenderer::SetZWriteEnable(DrawInfo& info, bool on, bool force) {
  SetSwitch(info, stateBits_, kZWriteBit, D3DRS_ZWRITEENABLE, TRUE, FALSE, on, force);
}
void EffectRenderer::SetAlphaTestEnable(DrawInfo& info, bool on, bool force) {
  SetSwitch(info, stateBits_, kAlphaTestBit, D3DRS_ALPHATESTENABLE, TRUE, FALSE, on, force);
}

// The Select methods never force, so repeating the current mode costs no device call. States
// changed on the device by other means are not noticed here.
void EffectRenderer::SelectDepthTest(DrawInfo& info, std::int32_t mode) {
  ApplyDepthTest(info, depthTestMode_, mode, false);
}
void EffectRenderer::SelectBlendState(DrawInfo& info, std::int32_t mode) {
  ApplyBlend(info, blendMode_, mode, false);
}
void EffectRenderer::SelectAlphaTest(DrawInfo& info, std::int32_t mode, float reference) {
  ApplyAlphaTest(info, alphaTestMode_, alphaReference_, mode, reference, false);
}
// Force resends the state even when the cache already holds this mode, for when the device may
// have changed behind it.
void EffectRenderer::SetDepthTestLessEqual(DrawInfo& info, bool force) {
  ApplyDepthTest(info, depthTestMode_, kDepthTestLessEqual, force);
}
void EffectRenderer::SetBlendTypeNon(DrawInfo& info, bool force) {
  ApplyBlend(info, blendMode_, kBlendNon, force);
}
void EffectRenderer::SetAlphaTestLessEqual(DrawInfo& info, float reference, bool force) {
  ApplyAlphaTest(info, alphaTestMode_, alphaReference_, kAlphaTestLessEqual, reference, force);
}

// The stage is both the index into the cache array and the device's sampler number, so it must be
// valid for both. Each stage is cached separately.
void EffectRenderer::SetTextureAddressClamp(DrawInfo& info, std::int32_t stage) {
  ApplySampler(info, textureAddress_[stage], kAddressClamp, stage, D3DSAMP_ADDRESSU,
               D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP, false);
}
void EffectRenderer::SetTextureAddressRepeat(DrawInfo& info, std::int32_t stage, bool force) {
  ApplySampler(info, textureAddress_[stage], kAddressRepeat, stage, D3DSAMP_ADDRESSU,
               D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP, force);
}
void EffectRenderer::SetTextureAddressMirror(DrawInfo& info, std::int32_t stage) {
  ApplySampler(info, textureAddress_[stage], kAddressMirror, stage, D3DSAMP_ADDRESSU,
               D3DSAMP_ADDRESSV, D3DTADDRESS_MIRROR, false);
}
// Only magnification and minification are set; the mip filter keeps whatever the device has.
void EffectRenderer::SetTextureFilterNearest(DrawInfo& info, std::int32_t stage) {
  ApplySampler(info, textureFilter_[stage], kFilterNearest, stage, D3DSAMP_MAGFILTER,
               D3DSAMP_MINFILTER, D3DTEXF_POINT, false);
}
void EffectRenderer::SetTextureFilterLinear(DrawInfo& info, std::int32_t stage, bool force) {
  ApplySampler(info, textureFilter_[stage], kFilterLinear, stage, D3DSAMP_MAGFILTER,
               D3DSAMP_MINFILTER, D3DTEXF_LINEAR, force);
}

}  // namespace lm3
