/*
 * Creates a windowed Direct3D 9 device, puts it into a fixed drawing state, and carries each frame
 * from clear to window or device context. A frame runs BeginFrame, drawing, then EndFrame, or
 * AbandonFrame if drawing failed. EndFrame turns to CheckDevice when the device is reported lost,
 * and deviceLost_ carries that state from one check to the next. Since a reset wipes device state,
 * creation and recovery both go through RestoreDeviceObjects, while sampler 0's filter is
 * remembered separately and applied again after it.
 */
#include "plugin/d3d/d3d_adaptor.h"

#include <string>

#include "plugin/d3d/error_names.h"
#include "plugin/d3d/host_services.h"
#include "plugin/d3d/power_of_two.h"

namespace lm3 {

namespace {

constexpr UINT kSdkVersion = 32;
// The flags must match GridVertex in order and size: three position floats, a packed colour, then
// one pair of texture coordinates.
constexpr DWORD kFixedVertexFormat = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Clearing the pointer makes a second release harmless and lets cleanup run over objects that were
// never created.
template <typename T>
void ReleaseAndClear(T*& object) {
  if (object) object->Release();
  object = nullptr;
}

// Non-power-of-two textures are fine when the device sets neither bit, or
// both (conditional support, which layer textures stay within).
bool AllowsNonPowerOfTwo(const D3DCAPS9& caps) {
  // Only one of the two bits set means no: POW2 alone demands powers of two, and the conditional
  // bit has meaning only beside it.
  DWORD m = caps.TextureCaps & (D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_NONPOW2CONDITIONAL);
  return m == 0 || m == (D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_NONPOW2CONDITIONAL);
}

}  // namespace

D3DAdaptor::D3DAdaptor(HWND window, int width, int height, int viewOffsetX, int viewOffsetY)
    : width_(width),
      height_(height),
      viewOffsetX_(viewOffsetX),
      viewOffsetY_(viewOffsetY) {
  CreateDevice(window);
}

D3DAdaptor::~D3DAdaptor() { ReleaseAll(); }

// Objects go in reverse order of creation: shaders before the device that made them, and the
// device before the Direct3D object.
void D3DAdaptor::ReleaseAll() {
  for (IDirect3DVertexShader9*& shader : vertexShaders_) ReleaseAndClear(shader);
  for (IDirect3DPixelShader9*& shader : pixelShaders_) ReleaseAndClear(shader);
  ReleaseAndClear(device_);
  ReleaseAndClear(d3d_);
}

// A constructor that throws runs no destructor: release what was made first,
// so a target that retries every frame does not leak.
void D3DAdaptor::FailCreation(const wchar_t* message) {
  ReleaseAll();
  ThrowHostException(message);
}

void D3DAdaptor::CreateDevice(HWND window) {
  d3d_ = Direct3DCreate9(kSdkVersion);
  if (!d3d_) FailCreation(L"Direct3DCreate9() failed.");
  if (FAILED(d3d_->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps_)))
    FailCreation(L"Direct3DCreate9::GetDeviceCaps() failed.");
  // The low word of a shader version holds major and minor, so these tests ask for model 2.0 or
  // later; a 3.0 vertex shader reports 0xFFFE0300 and passes.
  shadersSupported_ =
      caps_.VertexShaderVersion >= 0xFFFE0200u && caps_.PixelShaderVersion >= 0xFFFF0200u;

  presentParameters_ = D3DPRESENT_PARAMETERS{};
  presentParameters_.BackBufferWidth = width_;
  presentParameters_.BackBufferHeight = height_;
  presentParameters_.BackBufferFormat = D3DFMT_UNKNOWN;
  presentParameters_.BackBufferCount = 0;
  presentParameters_.MultiSampleType = D3DMULTISAMPLE_NONE;
  presentParameters_.MultiSampleQuality = 0;
  presentParameters_.SwapEffect = D3DSWAPEFFECT_DISCARD;
  presentParameters_.hDeviceWindow = window;
  presentParameters_.Windowed = TRUE;
  presentParameters_.EnableAutoDepthStencil = TRUE;
  presentParameters_.AutoDepthStencilFormat = D3DFMT_D24S8;
  // A lockable back buffer is allowed only without multisampling, so this flag and MultiSampleType
  // above have to be changed together.
  presentParameters_.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  presentParameters_.FullScreen_RefreshRateInHz = 0;
  presentParameters_.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  // The focus window may be null only because the device is windowed and hDeviceWindow names the
  // window.
  if (FAILED(d3d_->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                &presentParameters_, &device_))) {
    device_ = nullptr;
    FailCreation(L"Direct3DCreate9::CreateDevice() failed.");
  }

  // These sizes must be set before RestoreDeviceObjects, which divides by them for the half-texel
  // constant.
  textureWidth_ = width_;
  textureHeight_ = height_;
  nonPowerOfTwoAllowed_ = AllowsNonPowerOfTwo(caps_);
  if (!nonPowerOfTwoAllowed_) {
    textureWidth_ = static_cast<int>(PreviousPowerOfTwo(static_cast<uint32_t>(width_)));
    textureHeight_ = static_cast<int>(PreviousPowerOfTwo(static_cast<uint32_t>(height_)));
  }
  RestoreDeviceObjects();
}

void D3DAdaptor::RestoreDeviceObjects() {
  // A projection that, with the camera height / 2 in front of the plane
  // z = 0, maps that plane one unit to one pixel.
  D3DXMatrixIdentity(&world_);
  D3DXMatrixIdentity(&projection_);
  // The factor 1.0 forces a floating-point division; 640 / 480 in integers would give 1.
  const float aspect = static_cast<float>(width_ * 1.0 / height_);
  // With _34 = 1 and _44 = 0, w becomes the distance z. For 640 x 480 the plane lies at z = 240,
  // so x = 320 maps to 320 * 0.75 / 240 = 1, the right edge, and y = 240 maps to 240 / 240 = 1.
  projection_._11 = 1 / aspect;
  projection_._34 = 1;
  projection_._41 = 0;
  projection_._42 = 0;
  projection_._44 = 0;
  device_->SetTransform(D3DTS_PROJECTION, &projection_);
  UpdateView();
  device_->SetFVF(kFixedVertexFormat);

  device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device_->SetRenderState(D3DRS_ZENABLE, FALSE);
  device_->SetRenderState(D3DRS_ALPHAREF, 0);
  // Together with the reference of 0 and the GREATER test, this drops fully transparent pixels
  // before blending.
  device_->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
  device_->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
  // Alpha gets its own factors: the result is source + target * (1 - source). A source alpha of
  // 0.5 over the opaque target gives 0.5 + 0.5 = 1, so the target stays opaque, whereas the colour
  // factors would give 0.25 + 0.5 = 0.75.
  device_->SetRenderState(D3DRS_SEPARATEALPHABLENDENABLE, TRUE);
  device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device_->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
  device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  device_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device_->SetRenderState(D3DRS_BLENDOPALPHA, D3DBLENDOP_ADD);
  device_->SetRenderState(D3DRS_SRCBLENDALPHA, D3DBLEND_ONE);
  device_->SetRenderState(D3DRS_DESTBLENDALPHA, D3DBLEND_INVSRCALPHA);

  // Stage 0 takes only the texture's alpha by default; modulating lets the vertex colour's alpha
  // fade a texture as well.
  device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  device_->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  device_->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);

  // Clamping keeps filtering at an edge from pulling in texels of the opposite side. Conditional
  // non-power-of-two support also requires it.
  device_->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
  device_->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
  device_->SetSamplerState(1, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
  device_->SetSamplerState(1, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);

  device_->SetRenderState(D3DRS_WRAP0, 0);
  // The vertex format has no normals, so lighting must be off for the diffuse colours to be used
  // as given.
  device_->SetRenderState(D3DRS_LIGHTING, FALSE);

  if (shadersSupported_) {
    LoadShaderResource(ShaderKind::Vertex, 0);
    LoadShaderResource(ShaderKind::Pixel, PixelShaderSlot(0, kColourOpNone));
    // Half a texel of the layer texture, for the texel-centre offset.
    const float halfTexel[4] = {static_cast<float>(0.5 / textureWidth_ + 0.5),
                                static_cast<float>(0.5 / textureHeight_ + 0.5), 0, 0};
    // A texture width of 640 puts 0.5 / 640 + 0.5 = 0.50078125 in the first component.
    device_->SetVertexShaderConstantF(4, halfTexel, 1);
  }
}

void D3DAdaptor::BeginFrame() {
  // The clear colour's alpha is ignored: the target is cleared opaque.
  device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER,
                 0xFF000000u | (clearColor_ & 0x00FFFFFFu), 1.0f, 0);
  if (FAILED(device_->BeginScene())) ThrowHostException(L"Direct3DDevice::BeginScene() failed.");
  SetBlendMode(blendMode_);
}

// The scene must be closed before the back buffer is presented or read. In the device context path
// a loss goes to CheckDevice, while other failures are logged once until a read-back succeeds
// again.
int D3DAdaptor::EndFrame(HDC dc, const DoubleRect* rect) {
  if (FAILED(device_->EndScene())) ThrowHostException(L"Direct3DDevice::EndScene() failed.");
  if (!dc) {
    // A failed Present leaves the window as it was; only a loss matters.
    if (device_->Present(nullptr, nullptr, nullptr, nullptr) == D3DERR_DEVICELOST)
      return CheckDevice();
    return kDeviceWorking;
  }
  const HRESULT hr = ReadBack(dc, rect);
  if (hr == D3DERR_DEVICELOST) return CheckDevice();
  if (FAILED(hr)) {
    if (!readBackFailureLogged_)
      AddHostLog((std::wstring(L"Direct3D: reading the frame back failed: ") +
                  Direct3DErrorName(hr))
                     .c_str());
    readBackFailureLogged_ = true;
    return kFrameNotReadBack;
  }
  readBackFailureLogged_ = false;
  return kDeviceWorking;
}

// Without this the scene would stay open and the next BeginScene would fail. The result is ignored
// because the frame is given up anyway.
void D3DAdaptor::AbandonFrame() { device_->EndScene(); }

// Copies the back buffer to a system-memory surface and from there to `dc` with GDI. Each step
// runs only if the one before succeeded, so the first failure is what the caller gets.
HRESULT D3DAdaptor::ReadBack(HDC dc, const DoubleRect* rect) {
  IDirect3DSurface9* backBuffer = nullptr;
  IDirect3DSurface9* scaled = nullptr;
  IDirect3DSurface9* copy = nullptr;
  HRESULT hr = device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
  if (SUCCEEDED(hr)) {
    D3DSURFACE_DESC desc{};
    backBuffer->GetDesc(&desc);
    // The casts drop fractions: a left edge of 10.7 becomes 10, and a width of 320.5 becomes 320.
    const int x = rect ? static_cast<int>(rect->left) : 0;
    const int y = rect ? static_cast<int>(rect->top) : 0;
    const int w = rect ? static_cast<int>(rect->width()) : static_cast<int>(desc.Width);
    const int h = rect ? static_cast<int>(rect->height()) : static_cast<int>(desc.Height);
    // GetRenderTargetData neither scales nor resolves samples, so a differing size needs an
    // intermediate render target. A 640 x 480 back buffer and a rect from (10, 20) to (330, 260)
    // go through a 320 x 240 surface that is drawn at (10, 20).
    if (desc.MultiSampleType != D3DMULTISAMPLE_NONE || static_cast<int>(desc.Width) != w ||
        static_cast<int>(desc.Height) != h) {
      hr = device_->CreateRenderTarget(w, h, desc.Format, D3DMULTISAMPLE_NONE, 0, FALSE, &scaled,
                                       nullptr);
      if (SUCCEEDED(hr))
        hr = device_->StretchRect(backBuffer, nullptr, scaled, nullptr, D3DTEXF_NONE);
      if (SUCCEEDED(hr))
        hr = device_->CreateOffscreenPlainSurface(w, h, desc.Format, D3DPOOL_SYSTEMMEM, &copy,
                                                  nullptr);
      if (SUCCEEDED(hr)) hr = device_->GetRenderTargetData(scaled, copy);
    } else {
      hr = device_->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format,
                                                D3DPOOL_SYSTEMMEM, &copy, nullptr);
      if (SUCCEEDED(hr)) hr = device_->GetRenderTargetData(backBuffer, copy);
    }
    HDC surfaceDc = nullptr;
    if (SUCCEEDED(hr)) hr = copy->GetDC(&surfaceDc);
    if (SUCCEEDED(hr)) {
      BitBlt(dc, x, y, w, h, surfaceDc, 0, 0, SRCCOPY);
      copy->ReleaseDC(surfaceDc);
    }
  }
  // Reached on success and failure alike. A back buffer reference left open would make a later
  // Reset fail.
  ReleaseAndClear(copy);
  ReleaseAndClear(scaled);
  ReleaseAndClear(backBuffer);
  return hr;
}

// A typical loss gives kDeviceLost while the device is away, kDeviceWasReset from the check that
// resets it, and kDeviceWorking after that. Holders must release their default-pool objects on the
// first report and make them again on the second.
int D3DAdaptor::CheckDevice() {
  switch (device_->TestCooperativeLevel()) {
    case D3D_OK:
      if (!deviceLost_) return kDeviceWorking;
      // Back without a reset: the holders released their objects and make
      // them again on the reset report.
      deviceLost_ = false;
      RestoreDeviceObjects();
      ApplySampler0Filter();
      return kDeviceWasReset;
    case D3DERR_DEVICELOST:
      deviceLost_ = true;
      return kDeviceLost;
    case D3DERR_DEVICENOTRESET:
      if (!deviceLost_) {
        // Holders still have default-pool objects, with which Reset fails:
        // report the loss first and reset on the next check.
        deviceLost_ = true;
        return kDeviceLost;
      }
      ResetDevice();
      return kDeviceWasReset;
    default:
      ThrowHostException(L"Direct3DDevice::TestCooperativeLevel() failed.");
  }
}

void D3DAdaptor::ResetDevice() {
  // CreateDevice and Reset may write the values they actually used into this structure, so the
  // wanted size and format are filled in again.
  presentParameters_.BackBufferWidth = width_;
  presentParameters_.BackBufferHeight = height_;
  presentParameters_.BackBufferFormat = D3DFMT_UNKNOWN;
  HRESULT hr = device_->Reset(&presentParameters_);
  if (FAILED(hr)) {
    AddHostLog(Direct3DErrorName(hr));
    ThrowHostException(L"Direct3DDevice::Reset() failed.");
  }
  // Cleared only after a successful Reset. If the call came from CheckDevice and failed, the flag
  // is still set, so the next check can try again.
  deviceLost_ = false;
  RestoreDeviceObjects();
  // A reset forgets every sampler state; sampler 0's filters are set once
  // by the target, so they are set again here.
  ApplySampler0Filter();
}

void D3DAdaptor::SetSampler0Filter(D3DTEXTUREFILTERTYPE filter) {
  sampler0Filter_ = filter;
  ApplySampler0Filter();
}

void D3DAdaptor::ApplySampler0Filter() {
  // D3DTEXF_NONE marks a filter nobody has chosen yet, and the device's own default is then left
  // in place.
  if (sampler0Filter_ == D3DTEXF_NONE) return;
  device_->SetSamplerState(0, D3DSAMP_MAGFILTER, sampler0Filter_);
  device_->SetSamplerState(0, D3DSAMP_MINFILTER, sampler0Filter_);
}

// Goes through SetSampler0Filter, so the choice is stored and outlasts a reset. The adaptor must
// not be null.
void SetLinearFiltering(D3DAdaptor* adaptor, bool linear) {
  adaptor->SetSampler0Filter(linear ? D3DTEXF_LINEAR : D3DTEXF_POINT);
}

}  // namespace lm3
