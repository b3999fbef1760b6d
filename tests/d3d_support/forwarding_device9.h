// Forwards every IDirect3DDevice9 method to a wrapped object and reports each call,
// so a test wrapper overrides only the few methods it changes.
#pragma once

#include <windows.h>
#include <d3d9.h>

namespace lm3::test {

// One value per method forwarded below, in the interface's own order, from 0 without gaps, so a
// value serves directly as an array index: TestCooperativeLevel is 0 and CreateQuery is 115. The
// three IUnknown methods have no value because ForwardingDevice9 does not forward them. A new
// value goes before kCount and needs its string at the same place in Device9CallName.
enum class Device9Call {
  TestCooperativeLevel,
  GetAvailableTextureMem,
  EvictManagedResources,
  GetDirect3D,
  GetDeviceCaps,
  GetDisplayMode,
  GetCreationParameters,
  SetCursorProperties,
  SetCursorPosition,
  ShowCursor,
  CreateAdditionalSwapChain,
  GetSwapChain,
  GetNumberOfSwapChains,
  Reset,
  Present,
  GetBackBuffer,
  GetRasterStatus,
  SetDialogBoxMode,
  SetGammaRamp,
  GetGammaRamp,
  CreateTexture,
  CreateVolumeTexture,
  CreateCubeTexture,
  CreateVertexBuffer,
  CreateIndexBuffer,
  CreateRenderTarget,
  CreateDepthStencilSurface,
  UpdateSurface,
  UpdateTexture,
  GetRenderTargetData,
  GetFrontBufferData,
  StretchRect,
  ColorFill,
  CreateOffscreenPlainSurface,
  SetRenderTarget,
  GetRenderTarget,
  SetDepthStencilSurface,
  GetDepthStencilSurface,
  BeginScene,
  EndScene,
  Clear,
  SetTransform,
  GetTransform,
  MultiplyTransform,
  SetViewport,
  GetViewport,
  SetMaterial,
  GetMaterial,
  SetLight,
  GetLight,
  LightEnable,
  GetLightEnable,
  SetClipPlane,
  GetClipPlane,
  SetRenderState,
  GetRenderState,
  CreateStateBlock,
  BeginStateBlock,
  EndStateBlock,
  SetClipStatus,
  GetClipStatus,
  GetTexture,
  SetTexture,
  GetTextureStageState,
  SetTextureStageState,
  GetSamplerState,
  SetSamplerState,
  ValidateDevice,
  SetPaletteEntries,
  GetPaletteEntries,
  SetCurrentTexturePalette,
  GetCurrentTexturePalette,
  SetScissorRect,
  GetScissorRect,
  SetSoftwareVertexProcessing,
  GetSoftwareVertexProcessing,
  SetNPatchMode,
  GetNPatchMode,
  DrawPrimitive,
  DrawIndexedPrimitive,
  DrawPrimitiveUP,
  DrawIndexedPrimitiveUP,
  ProcessVertices,
  CreateVertexDeclaration,
  SetVertexDeclaration,
  GetVertexDeclaration,
  SetFVF,
  GetFVF,
  CreateVertexShader,
  SetVertexShader,
  GetVertexShader,
  SetVertexShaderConstantF,
  GetVertexShaderConstantF,
  SetVertexShaderConstantI,
  GetVertexShaderConstantI,
  SetVertexShaderConstantB,
  GetVertexShaderConstantB,
  SetStreamSource,
  GetStreamSource,
  SetStreamSourceFreq,
  GetStreamSourceFreq,
  SetIndices,
  GetIndices,
  CreatePixelShader,
  SetPixelShader,
  GetPixelShader,
  SetPixelShaderConstantF,
  GetPixelShaderConstantF,
  SetPixelShaderConstantI,
  GetPixelShaderConstantI,
  SetPixelShaderConstantB,
  GetPixelShaderConstantB,
  DrawRectPatch,
  DrawTriPatch,
  DeletePatch,
  CreateQuery,
  // Stands for no call. Being last, it equals the number of calls, 116, and gives arrays indexed
  // by Device9Call their length, as in D3D9SeamState::deviceCalls.
  kCount
};

// Finds the name by position, so the table has to list its strings in exactly the enum's order.
// Nothing ties the two together at compile time, and a string inserted or left out shifts the
// names after it. CreateTexture, for example, has the value 20 and its name is the 21st string.
// The result is a string literal, which the caller must not free.
inline const char* Device9CallName(Device9Call call) {
  // The length comes from the initialisers: 116 strings, one for each value below kCount.
  static const char* const names[] = {
      "TestCooperativeLevel",
      "GetAvailableTextureMem",
      "EvictManagedResources",
      "GetDirect3D",
      "GetDeviceCaps",
      "GetDisplayMode",
      "GetCreationParameters",
      "SetCursorProperties",
      "SetCursorPosition",
      "ShowCursor",
      "CreateAdditionalSwapChain",
      "GetSwapChain",
      "GetNumberOfSwapChains",
      "Reset",
      "Present",
      "GetBackBuffer",
      "GetRasterStatus",
      "SetDialogBoxMode",
      "SetGammaRamp",
      "GetGammaRamp",
      "CreateTexture",
      "CreateVolumeTexture",
      "CreateCubeTexture",
      "CreateVertexBuffer",
      "CreateIndexBuffer",
      "CreateRenderTarget",
      "CreateDepthStencilSurface",
      "UpdateSurface",
      "UpdateTexture",
      "GetRenderTargetData",
      "GetFrontBufferData",
      "StretchRect",
      "ColorFill",
      "CreateOffscreenPlainSurface",
      "SetRenderTarget",
      "GetRenderTarget",
      "SetDepthStencilSurface",
      "GetDepthStencilSurface",
      "BeginScene",
      "EndScene",
      "Clear",
      "SetTransform",
      "GetTransform",
      "MultiplyTransform",
      "SetViewport",
      "GetViewport",
      "SetMaterial",
      "GetMaterial",
      "SetLight",
      "GetLight",
      "LightEnable",
      "GetLightEnable",
      "SetClipPlane",
      "GetClipPlane",
      "SetRenderState",
      "GetRenderState",
      "CreateStateBlock",
      "BeginStateBlock",
      "EndStateBlock",
      "SetClipStatus",
      "GetClipStatus",
      "GetTexture",
      "SetTexture",
      "GetTextureStageState",
      "SetTextureStageState",
      "GetSamplerState",
      "SetSamplerState",
      "ValidateDevice",
      "SetPaletteEntries",
      "GetPaletteEntries",
      "SetCurrentTexturePalette",
      "GetCurrentTexturePalette",
      "SetScissorRect",
      "GetScissorRect",
      "SetSoftwareVertexProcessing",
      "GetSoftwareVertexProcessing",
      "SetNPatchMode",
      "GetNPatchMode",
      "DrawPrimitive",
      "DrawIndexedPrimitive",
      "DrawPrimitiveUP",
      "DrawIndexedPrimitiveUP",
      "ProcessVertices",
      "CreateVertexDeclaration",
      "SetVertexDeclaration",
      "GetVertexDeclaration",
      "SetFVF",
      "GetFVF",
      "CreateVertexShader",
      "SetVertexShader",
      "GetVertexShader",
      "SetVertexShaderConstantF",
      "GetVertexShaderConstantF",
      "SetVertexShaderConstantI",
      "GetVertexShaderConstantI",
      "SetVertexShaderConstantB",
      "GetVertexShaderConstantB",
      "SetStreamSource",
      "GetStreamSource",
      "SetStreamSourceFreq",
      "GetStreamSourceFreq",
      "SetIndices",
      "GetIndices",
      "CreatePixelShader",
      "SetPixelShader",
      "GetPixelShader",
      "SetPixelShaderConstantF",
      "GetPixelShaderConstantF",
      "SetPixelShaderConstantI",
      "GetPixelShaderConstantI",
      "SetPixelShaderConstantB",
      "GetPixelShaderConstantB",
      "DrawRectPatch",
      "DrawTriPatch",
      "DeletePatch",
      "CreateQuery",
  };
  // There is no range check. `call` must be below kCount, as kCount itself would index one past
  // the last string.
  return names[static_cast<int>(call)];
}

// A device that answers each interface method below by calling OnCall and then the same method of
// the real device, returning its result untouched. It stays abstract: a derived class supplies
// OnCall, QueryInterface, AddRef and Release, and with them the wrapper's lifetime. An override
// that wants the call reported and forwarded can call the version here; one that answers without
// it has to call OnCall itself. Objects the real device hands out are passed on unwrapped, so
// calls made on them do not come through here.
class ForwardingDevice9 : public IDirect3DDevice9 {
 public:
  // Takes the pointer without AddRef, and nothing in this class releases it, so the derived class
  // settles who owns the reference. It must not be null, because the forwarders use it unchecked.
  explicit ForwardingDevice9(IDirect3DDevice9* real) : real_(real) {}
  // The COM interface declares no virtual destructor, so this one is what lets `delete` through a
  // ForwardingDevice9 pointer run the derived destructor. Deleting through an IDirect3DDevice9
  // pointer would not reach it.
  virtual ~ForwardingDevice9() = default;

  // The pattern of all the forwarders is to report first and forward second. Reports therefore
  // come in the order the calls were made, and a call that the real device refuses is still
  // reported. `override` makes the compiler reject a signature that drifts from the interface, and
  // STDMETHODCALLTYPE keeps the calling convention COM callers expect.
  HRESULT STDMETHODCALLTYPE TestCooperativeLevel() override {
    OnCall(Device9Call::TestCooperativeLevel);
    // The real device has its own vtable, so methods it calls on itself while serving this call
    // are not reported. Only calls made through the wrapper are.
    return real_->TestCooperativeLevel();
  }
  UINT STDMETHODCALLTYPE GetAvailableTextureMem() override {
    OnCall(Device9Call::GetAvailableTextureMem);
    return real_->GetAvailableTextureMem();
  }
  HRESULT STDMETHODCALLTYPE EvictManagedResources() override {
    OnCall(Device9Call::EvictManagedResources);
    return real_->EvictManagedResources();
  }
  // Hands out the IDirect3D9 that the real device reports, with a reference the caller has to
  // release. Code that was given a wrapped IDirect3D9 gets past that wrapper here unless a derived
  // class overrides this method.
  HRESULT STDMETHODCALLTYPE GetDirect3D(IDirect3D9** ppD3D9) override {
    OnCall(Device9Call::GetDirect3D);
    return real_->GetDirect3D(ppD3D9);
  }
  // Fills in the real device's capabilities. Presenting a weaker device, as
  // D3D9SeamState::noShaderModel3 asks for, takes an override that edits *pCaps after this call;
  // edits made before it would be overwritten.
  HRESULT STDMETHODCALLTYPE GetDeviceCaps(D3DCAPS9* pCaps) override {
    OnCall(Device9Call::GetDeviceCaps);
    return real_->GetDeviceCaps(pCaps);
  }
  HRESULT STDMETHODCALLTYPE GetDisplayMode(UINT iSwapChain, D3DDISPLAYMODE* pMode) override {
    OnCall(Device9Call::GetDisplayMode);
    return real_->GetDisplayMode(iSwapChain, pMode);
  }
  HRESULT STDMETHODCALLTYPE GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS *pParameters) override {
    OnCall(Device9Call::GetCreationParameters);
    return real_->GetCreationParameters(pParameters);
  }
  HRESULT STDMETHODCALLTYPE SetCursorProperties(UINT XHotSpot, UINT YHotSpot, IDirect3DSurface9* pCursorBitmap) override {
    OnCall(Device9Call::SetCursorProperties);
    return real_->SetCursorProperties(XHotSpot, YHotSpot, pCursorBitmap);
  }
  // The interface declares this method void. Returning a void expression is valid C++ and lets the
  // method keep the shape of the other forwarders.
  void STDMETHODCALLTYPE SetCursorPosition(int X, int Y, DWORD Flags) override {
    OnCall(Device9Call::SetCursorPosition);
    return real_->SetCursorPosition(X, Y, Flags);
  }
  // The result is whether the cursor was visible before, not a success code, so FALSE does not
  // mean failure. WINBOOL is the name the MinGW and Wine headers use for BOOL.
  WINBOOL STDMETHODCALLTYPE ShowCursor(WINBOOL bShow) override {
    OnCall(Device9Call::ShowCursor);
    return real_->ShowCursor(bShow);
  }
  // The new swap chain is the real object. Its Present belongs to IDirect3DSwapChain9, so frames
  // shown through it are not reported as Device9Call::Present.
  HRESULT STDMETHODCALLTYPE CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* pPresentationParameters, IDirect3DSwapChain9** pSwapChain) override {
    OnCall(Device9Call::CreateAdditionalSwapChain);
    return real_->CreateAdditionalSwapChain(pPresentationParameters, pSwapChain);
  }
  // This also gives access to the device's implicit swap chain, index 0. Code that presents
  // through that object bypasses Present below, and a count of presented frames misses it.
  HRESULT STDMETHODCALLTYPE GetSwapChain(UINT iSwapChain, IDirect3DSwapChain9** pSwapChain) override {
    OnCall(Device9Call::GetSwapChain);
    return real_->GetSwapChain(iSwapChain, pSwapChain);
  }
  UINT STDMETHODCALLTYPE GetNumberOfSwapChains() override {
    OnCall(Device9Call::GetNumberOfSwapChains);
    return real_->GetNumberOfSwapChains();
  }
  // The parameters go through by pointer because the real device may write into them, for example
  // replacing a back buffer size of 0 with the window's size. Direct3D 9 refuses the reset while
  // D3DPOOL_DEFAULT resources are alive, and that error comes back unchanged. OnCall runs before
  // the reset, so it cannot tell whether the reset will succeed.
  HRESULT STDMETHODCALLTYPE Reset(D3DPRESENT_PARAMETERS* pPresentationParameters) override {
    OnCall(Device9Call::Reset);
    return real_->Reset(pPresentationParameters);
  }
  // OnCall runs while the finished frame is still in the back buffer. With D3DSWAPEFFECT_DISCARD
  // the contents are undefined after the real Present, so an override that wants to keep the frame
  // has to read it before calling this.
  HRESULT STDMETHODCALLTYPE Present(const RECT *src_rect, const RECT *dst_rect, HWND dst_window_override, const RGNDATA *dirty_region) override {
    OnCall(Device9Call::Present);
    return real_->Present(src_rect, dst_rect, dst_window_override, dirty_region);
  }
  // The caller has to release the surface. A back buffer reference held across Reset makes the
  // real Reset fail.
  HRESULT STDMETHODCALLTYPE GetBackBuffer(UINT iSwapChain, UINT iBackBuffer, D3DBACKBUFFER_TYPE Type, IDirect3DSurface9** ppBackBuffer) override {
    OnCall(Device9Call::GetBackBuffer);
    return real_->GetBackBuffer(iSwapChain, iBackBuffer, Type, ppBackBuffer);
  }
  HRESULT STDMETHODCALLTYPE GetRasterStatus(UINT iSwapChain, D3DRASTER_STATUS* pRasterStatus) override {
    OnCall(Device9Call::GetRasterStatus);
    return real_->GetRasterStatus(iSwapChain, pRasterStatus);
  }
  HRESULT STDMETHODCALLTYPE SetDialogBoxMode(WINBOOL bEnableDialogs) override {
    OnCall(Device9Call::SetDialogBoxMode);
    return real_->SetDialogBoxMode(bEnableDialogs);
  }
  void STDMETHODCALLTYPE SetGammaRamp(UINT swapchain_idx, DWORD flags, const D3DGAMMARAMP *ramp) override {
    OnCall(Device9Call::SetGammaRamp);
    return real_->SetGammaRamp(swapchain_idx, flags, ramp);
  }
  void STDMETHODCALLTYPE GetGammaRamp(UINT iSwapChain, D3DGAMMARAMP* pRamp) override {
    OnCall(Device9Call::GetGammaRamp);
    return real_->GetGammaRamp(iSwapChain, pRamp);
  }
  // On success the caller owns a reference to the real texture. OnCall learns neither Pool nor the
  // result, so counting live D3DPOOL_DEFAULT resources takes an override that looks at both once
  // this call has returned.
  HRESULT STDMETHODCALLTYPE CreateTexture(UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool, IDirect3DTexture9** ppTexture, HANDLE* pSharedHandle) override {
    OnCall(Device9Call::CreateTexture);
    return real_->CreateTexture(Width, Height, Levels, Usage, Format, Pool, ppTexture, pSharedHandle);
  }
  // Volume and cube textures are reported under names of their own, so a count of CreateTexture
  // leaves them out.
  HRESULT STDMETHODCALLTYPE CreateVolumeTexture(UINT Width, UINT Height, UINT Depth, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool, IDirect3DVolumeTexture9** ppVolumeTexture, HANDLE* pSharedHandle) override {
    OnCall(Device9Call::CreateVolumeTexture);
    return real_->CreateVolumeTexture(Width, Height, Depth, Levels, Usage, Format, Pool, ppVolumeTexture, pSharedHandle);
  }
  HRESULT STDMETHODCALLTYPE CreateCubeTexture(UINT EdgeLength, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool, IDirect3DCubeTexture9** ppCubeTexture, HANDLE* pSharedHandle) override {
    OnCall(Device9Call::CreateCubeTexture);
    return real_->CreateCubeTexture(EdgeLength, Levels, Usage, Format, Pool, ppCubeTexture, pSharedHandle);
  }
  // The buffer does not exist yet when OnCall runs. Work on the buffer itself has to wait until
  // this method has returned success, as *ppVertexBuffer is not usable before that.
  HRESULT STDMETHODCALLTYPE CreateVertexBuffer(UINT Length, DWORD Usage, DWORD FVF, D3DPOOL Pool, IDirect3DVertexBuffer9** ppVertexBuffer, HANDLE* pSharedHandle) override {
    OnCall(Device9Call::CreateVertexBuffer);
    return real_->CreateVertexBuffer(Length, Usage, FVF, Pool, ppVertexBuffer, pSharedHandle);
  }
  HRESULT STDMETHODCALLTYPE CreateIndexBuffer(UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool, IDirect3DIndexBuffer9** ppIndexBuffer, HANDLE* pSharedHandle) override {
    OnCall(Device9Call::CreateIndexBuffer);
    return real_->CreateIndexBuffer(Length, Usage, Format, Pool, ppIndexBuffer, pSharedHandle);
  }
  // Makes a plain surface. A render target made as a texture, with D3DUSAGE_RENDERTARGET, arrives
  // as a texture creation instead, so refusing a format as a render target means overriding the
  // texture methods as well.
  HRESULT STDMETHODCALLTYPE CreateRenderTarget(UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample, DWORD MultisampleQuality, WINBOOL Lockable, IDirect3DSurface9** ppSurface, HANDLE* pSharedHandle) override {
    OnCall(Device9Call::CreateRenderTarget);
    return real_->CreateRenderTarget(Width, Height, Format, MultiSample, MultisampleQuality, Lockable, ppSurface, pSharedHandle);
  }
  // A depth buffer that the device makes by itself, because EnableAutoDepthStencil was set in the
  // present parameters, does not pass through here and leaves no report.
  HRESULT STDMETHODCALLTYPE CreateDepthStencilSurface(UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample, DWORD MultisampleQuality, WINBOOL Discard, IDirect3DSurface9** ppSurface, HANDLE* pSharedHandle) override {
    OnCall(Device9Call::CreateDepthStencilSurface);
    return real_->CreateDepthStencilSurface(Width, Height, Format, MultiSample, MultisampleQuality, Discard, ppSurface, pSharedHandle);
  }
  // A null src_rect or dst_point is passed on as null, which the real device reads as the whole
  // source and the top left corner of the destination. An override must not dereference them
  // unchecked.
  HRESULT STDMETHODCALLTYPE UpdateSurface(IDirect3DSurface9 *src_surface, const RECT *src_rect, IDirect3DSurface9 *dst_surface, const POINT *dst_point) override {
    OnCall(Device9Call::UpdateSurface);
    return real_->UpdateSurface(src_surface, src_rect, dst_surface, dst_point);
  }
  HRESULT STDMETHODCALLTYPE UpdateTexture(IDirect3DBaseTexture9* pSourceTexture, IDirect3DBaseTexture9* pDestinationTexture) override {
    OnCall(Device9Call::UpdateTexture);
    return real_->UpdateTexture(pSourceTexture, pDestinationTexture);
  }
  // A derived class that reads back frames for its own use should call real_ directly. Through
  // this method its copy would be reported as if the code under test had made it.
  HRESULT STDMETHODCALLTYPE GetRenderTargetData(IDirect3DSurface9* pRenderTarget, IDirect3DSurface9* pDestSurface) override {
    OnCall(Device9Call::GetRenderTargetData);
    return real_->GetRenderTargetData(pRenderTarget, pDestSurface);
  }
  HRESULT STDMETHODCALLTYPE GetFrontBufferData(UINT iSwapChain, IDirect3DSurface9* pDestSurface) override {
    OnCall(Device9Call::GetFrontBufferData);
    return real_->GetFrontBufferData(iSwapChain, pDestSurface);
  }
  HRESULT STDMETHODCALLTYPE StretchRect(IDirect3DSurface9 *src_surface, const RECT *src_rect, IDirect3DSurface9 *dst_surface, const RECT *dst_rect, D3DTEXTUREFILTERTYPE filter) override {
    OnCall(Device9Call::StretchRect);
    return real_->StretchRect(src_surface, src_rect, dst_surface, dst_rect, filter);
  }
  // Fills a surface without Clear, so a list of Clear colours does not include the colour given
  // here.
  HRESULT STDMETHODCALLTYPE ColorFill(IDirect3DSurface9 *surface, const RECT *rect, D3DCOLOR color) override {
    OnCall(Device9Call::ColorFill);
    return real_->ColorFill(surface, rect, color);
  }
  HRESULT STDMETHODCALLTYPE CreateOffscreenPlainSurface(UINT Width, UINT Height, D3DFORMAT Format, D3DPOOL Pool, IDirect3DSurface9** ppSurface, HANDLE* pSharedHandle) override {
    OnCall(Device9Call::CreateOffscreenPlainSurface);
    return real_->CreateOffscreenPlainSurface(Width, Height, Format, Pool, ppSurface, pSharedHandle);
  }
  // Binding target 0 also makes the real device set the viewport to the full size of that target.
  // It does so internally, so no SetViewport is reported although the viewport has changed.
  HRESULT STDMETHODCALLTYPE SetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9* pRenderTarget) override {
    OnCall(Device9Call::SetRenderTarget);
    return real_->SetRenderTarget(RenderTargetIndex, pRenderTarget);
  }
  // The caller has to release the surface returned. If it is in D3DPOOL_DEFAULT, a forgotten
  // reference keeps it alive and a later Reset fails.
  HRESULT STDMETHODCALLTYPE GetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9** ppRenderTarget) override {
    OnCall(Device9Call::GetRenderTarget);
    return real_->GetRenderTarget(RenderTargetIndex, ppRenderTarget);
  }
  // Null is a valid argument and leaves the device without a depth buffer.
  HRESULT STDMETHODCALLTYPE SetDepthStencilSurface(IDirect3DSurface9* pNewZStencil) override {
    OnCall(Device9Call::SetDepthStencilSurface);
    return real_->SetDepthStencilSurface(pNewZStencil);
  }
  HRESULT STDMETHODCALLTYPE GetDepthStencilSurface(IDirect3DSurface9** ppZStencilSurface) override {
    OnCall(Device9Call::GetDepthStencilSurface);
    return real_->GetDepthStencilSurface(ppZStencilSurface);
  }
  // No scene state is kept here. A second BeginScene without an EndScene is reported and forwarded
  // like the first, and the refusal comes from the real device.
  HRESULT STDMETHODCALLTYPE BeginScene() override {
    OnCall(Device9Call::BeginScene);
    return real_->BeginScene();
  }
  HRESULT STDMETHODCALLTYPE EndScene() override {
    OnCall(Device9Call::EndScene);
    return real_->EndScene();
  }
  // A rect_count of 0 with null rects clears the whole viewport. `color` has a value even when
  // `flags` lacks D3DCLEAR_TARGET, so a colour recorded from this call does not prove that a
  // colour buffer was cleared.
  HRESULT STDMETHODCALLTYPE Clear(DWORD rect_count, const D3DRECT *rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) override {
    OnCall(Device9Call::Clear);
    return real_->Clear(rect_count, rects, flags, color, z, stencil);
  }
  HRESULT STDMETHODCALLTYPE SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX *matrix) override {
    OnCall(Device9Call::SetTransform);
    return real_->SetTransform(state, matrix);
  }
  HRESULT STDMETHODCALLTYPE GetTransform(D3DTRANSFORMSTATETYPE State, D3DMATRIX* pMatrix) override {
    OnCall(Device9Call::GetTransform);
    return real_->GetTransform(State, pMatrix);
  }
  // Changes the same matrices as SetTransform, so SetTransform reports alone do not show what
  // matrix is in force.
  HRESULT STDMETHODCALLTYPE MultiplyTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX *matrix) override {
    OnCall(Device9Call::MultiplyTransform);
    return real_->MultiplyTransform(state, matrix);
  }
  HRESULT STDMETHODCALLTYPE SetViewport(const D3DVIEWPORT9 *viewport) override {
    OnCall(Device9Call::SetViewport);
    return real_->SetViewport(viewport);
  }
  HRESULT STDMETHODCALLTYPE GetViewport(D3DVIEWPORT9* pViewport) override {
    OnCall(Device9Call::GetViewport);
    return real_->GetViewport(pViewport);
  }
  HRESULT STDMETHODCALLTYPE SetMaterial(const D3DMATERIAL9 *material) override {
    OnCall(Device9Call::SetMaterial);
    return real_->SetMaterial(material);
  }
  HRESULT STDMETHODCALLTYPE GetMaterial(D3DMATERIAL9* pMaterial) override {
    OnCall(Device9Call::GetMaterial);
    return real_->GetMaterial(pMaterial);
  }
  HRESULT STDMETHODCALLTYPE SetLight(DWORD index, const D3DLIGHT9 *light) override {
    OnCall(Device9Call::SetLight);
    return real_->SetLight(index, light);
  }
  HRESULT STDMETHODCALLTYPE GetLight(DWORD Index, D3DLIGHT9* argument1) override {
    OnCall(Device9Call::GetLight);
    return real_->GetLight(Index, argument1);
  }
  HRESULT STDMETHODCALLTYPE LightEnable(DWORD Index, WINBOOL Enable) override {
    OnCall(Device9Call::LightEnable);
    return real_->LightEnable(Index, Enable);
  }
  HRESULT STDMETHODCALLTYPE GetLightEnable(DWORD Index, WINBOOL* pEnable) override {
    OnCall(Device9Call::GetLightEnable);
    return real_->GetLightEnable(Index, pEnable);
  }
  HRESULT STDMETHODCALLTYPE SetClipPlane(DWORD index, const float *plane) override {
    OnCall(Device9Call::SetClipPlane);
    return real_->SetClipPlane(index, plane);
  }
  HRESULT STDMETHODCALLTYPE GetClipPlane(DWORD Index, float* pPlane) override {
    OnCall(Device9Call::GetClipPlane);
    return real_->GetClipPlane(Index, pPlane);
  }
  // OnCall is told the name of the call but not State or Value. Filling a RenderStateArgs for the
  // log therefore needs an override, which still has both. Repeated values are not filtered:
  // setting the same state twice gives two reports and two real calls.
  HRESULT STDMETHODCALLTYPE SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) override {
    OnCall(Device9Call::SetRenderState);
    return real_->SetRenderState(State, Value);
  }
  HRESULT STDMETHODCALLTYPE GetRenderState(D3DRENDERSTATETYPE State, DWORD* pValue) override {
    OnCall(Device9Call::GetRenderState);
    return real_->GetRenderState(State, pValue);
  }
  // The block acts on the real device directly. States restored by its Apply change the device
  // without a SetRenderState, SetTexture or similar report, so the log alone does not give the
  // current state.
  HRESULT STDMETHODCALLTYPE CreateStateBlock(D3DSTATEBLOCKTYPE Type, IDirect3DStateBlock9** ppSB) override {
    OnCall(Device9Call::CreateStateBlock);
    return real_->CreateStateBlock(Type, ppSB);
  }
  // Until EndStateBlock the real device records state calls instead of applying them. They are
  // reported here just the same, so a SetRenderState report in between does not mean the state
  // took effect.
  HRESULT STDMETHODCALLTYPE BeginStateBlock() override {
    OnCall(Device9Call::BeginStateBlock);
    return real_->BeginStateBlock();
  }
  HRESULT STDMETHODCALLTYPE EndStateBlock(IDirect3DStateBlock9** ppSB) override {
    OnCall(Device9Call::EndStateBlock);
    return real_->EndStateBlock(ppSB);
  }
  HRESULT STDMETHODCALLTYPE SetClipStatus(const D3DCLIPSTATUS9 *clip_status) override {
    OnCall(Device9Call::SetClipStatus);
    return real_->SetClipStatus(clip_status);
  }
  HRESULT STDMETHODCALLTYPE GetClipStatus(D3DCLIPSTATUS9* pClipStatus) override {
    OnCall(Device9Call::GetClipStatus);
    return real_->GetClipStatus(pClipStatus);
  }
  // The real device adds a reference to the texture, which the caller has to release; with nothing
  // bound the result is null. Neither this method nor SetTexture wraps, so the pointer is the same
  // one that was bound and can be compared with it.
  HRESULT STDMETHODCALLTYPE GetTexture(DWORD Stage, IDirect3DBaseTexture9** ppTexture) override {
    OnCall(Device9Call::GetTexture);
    return real_->GetTexture(Stage, ppTexture);
  }
  // The texture has to be one that the real device made, as it is handed over unchanged. A derived
  // class that gave out wrapped textures would have to unwrap them here first. Null clears the
  // stage.
  HRESULT STDMETHODCALLTYPE SetTexture(DWORD Stage, IDirect3DBaseTexture9* pTexture) override {
    OnCall(Device9Call::SetTexture);
    return real_->SetTexture(Stage, pTexture);
  }
  HRESULT STDMETHODCALLTYPE GetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD* pValue) override {
    OnCall(Device9Call::GetTextureStageState);
    return real_->GetTextureStageState(Stage, Type, pValue);
  }
  // DeviceCallArgs has no type for these arguments, so a log entry for this call can show that it
  // happened but not which stage or value it set.
  HRESULT STDMETHODCALLTYPE SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value) override {
    OnCall(Device9Call::SetTextureStageState);
    return real_->SetTextureStageState(Stage, Type, Value);
  }
  HRESULT STDMETHODCALLTYPE GetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD* pValue) override {
    OnCall(Device9Call::GetSamplerState);
    return real_->GetSamplerState(Sampler, Type, pValue);
  }
  // Sampler is not limited to the pixel samplers 0 to 15: D3DVERTEXTEXTURESAMPLER0 is 257. An
  // override cannot use it as an index into a 16-entry array without mapping it first.
  HRESULT STDMETHODCALLTYPE SetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD Value) override {
    OnCall(Device9Call::SetSamplerState);
    return real_->SetSamplerState(Sampler, Type, Value);
  }
  HRESULT STDMETHODCALLTYPE ValidateDevice(DWORD* pNumPasses) override {
    OnCall(Device9Call::ValidateDevice);
    return real_->ValidateDevice(pNumPasses);
  }
  // The real device reads 256 entries from the pointer, though no length is passed.
  HRESULT STDMETHODCALLTYPE SetPaletteEntries(UINT palette_idx, const PALETTEENTRY *entries) override {
    OnCall(Device9Call::SetPaletteEntries);
    return real_->SetPaletteEntries(palette_idx, entries);
  }
  HRESULT STDMETHODCALLTYPE GetPaletteEntries(UINT PaletteNumber, PALETTEENTRY* pEntries) override {
    OnCall(Device9Call::GetPaletteEntries);
    return real_->GetPaletteEntries(PaletteNumber, pEntries);
  }
  HRESULT STDMETHODCALLTYPE SetCurrentTexturePalette(UINT PaletteNumber) override {
    OnCall(Device9Call::SetCurrentTexturePalette);
    return real_->SetCurrentTexturePalette(PaletteNumber);
  }
  HRESULT STDMETHODCALLTYPE GetCurrentTexturePalette(UINT *PaletteNumber) override {
    OnCall(Device9Call::GetCurrentTexturePalette);
    return real_->GetCurrentTexturePalette(PaletteNumber);
  }
  // The rectangle has an effect only while D3DRS_SCISSORTESTENABLE is on, so reading a log for
  // clipping means looking at SetRenderState too.
  HRESULT STDMETHODCALLTYPE SetScissorRect(const RECT *rect) override {
    OnCall(Device9Call::SetScissorRect);
    return real_->SetScissorRect(rect);
  }
  HRESULT STDMETHODCALLTYPE GetScissorRect(RECT* pRect) override {
    OnCall(Device9Call::GetScissorRect);
    return real_->GetScissorRect(pRect);
  }
  HRESULT STDMETHODCALLTYPE SetSoftwareVertexProcessing(WINBOOL bSoftware) override {
    OnCall(Device9Call::SetSoftwareVertexProcessing);
    return real_->SetSoftwareVertexProcessing(bSoftware);
  }
  WINBOOL STDMETHODCALLTYPE GetSoftwareVertexProcessing() override {
    OnCall(Device9Call::GetSoftwareVertexProcessing);
    return real_->GetSoftwareVertexProcessing();
  }
  HRESULT STDMETHODCALLTYPE SetNPatchMode(float nSegments) override {
    OnCall(Device9Call::SetNPatchMode);
    return real_->SetNPatchMode(nSegments);
  }
  float STDMETHODCALLTYPE GetNPatchMode() override {
    OnCall(Device9Call::GetNPatchMode);
    return real_->GetNPatchMode();
  }
  // PrimitiveCount is in primitives, not vertices: with 2, a triangle list reads 6 vertices from
  // StartVertex on and a triangle strip reads 4. The vertices, shaders and states come from
  // earlier calls, so the order of reports around a draw matters.
  HRESULT STDMETHODCALLTYPE DrawPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT StartVertex, UINT PrimitiveCount) override {
    OnCall(Device9Call::DrawPrimitive);
    return real_->DrawPrimitive(PrimitiveType, StartVertex, PrimitiveCount);
  }
  // BaseVertexIndex is added to each index read, so index 3 with a base of 100 fetches vertex 103.
  // It is signed and may be negative. MinVertexIndex and NumVertices describe the range of index
  // values used, before the base is added.
  HRESULT STDMETHODCALLTYPE DrawIndexedPrimitive(D3DPRIMITIVETYPE argument0, INT BaseVertexIndex, UINT MinVertexIndex, UINT NumVertices, UINT startIndex, UINT primCount) override {
    OnCall(Device9Call::DrawIndexedPrimitive);
    return real_->DrawIndexedPrimitive(argument0, BaseVertexIndex, MinVertexIndex, NumVertices, startIndex, primCount);
  }
  // The count comes second here, where DrawPrimitive has the start vertex; both are UINT, so the
  // compiler would not notice a swap. The vertices are read from caller memory, and the real
  // device leaves stream 0 unset afterwards without a SetStreamSource report.
  HRESULT STDMETHODCALLTYPE DrawPrimitiveUP(D3DPRIMITIVETYPE primitive_type, UINT primitive_count, const void *data, UINT stride) override {
    OnCall(Device9Call::DrawPrimitiveUP);
    return real_->DrawPrimitiveUP(primitive_type, primitive_count, data, stride);
  }
  // Neither array comes with a length. The size of the index data follows from the other
  // arguments: 2 triangles of a list with D3DFMT_INDEX16 take 6 indices, 12 bytes. Afterwards the
  // real device has neither stream 0 nor an index buffer set, and no report shows that.
  HRESULT STDMETHODCALLTYPE DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE primitive_type, UINT min_vertex_idx, UINT vertex_count, UINT primitive_count, const void *index_data, D3DFORMAT index_format, const void *data, UINT stride) override {
    OnCall(Device9Call::DrawIndexedPrimitiveUP);
    return real_->DrawIndexedPrimitiveUP(primitive_type, min_vertex_idx, vertex_count, primitive_count, index_data, index_format, data, stride);
  }
  HRESULT STDMETHODCALLTYPE ProcessVertices(UINT SrcStartIndex, UINT DestIndex, UINT VertexCount, IDirect3DVertexBuffer9* pDestBuffer, IDirect3DVertexDeclaration9* pVertexDecl, DWORD Flags) override {
    OnCall(Device9Call::ProcessVertices);
    return real_->ProcessVertices(SrcStartIndex, DestIndex, VertexCount, pDestBuffer, pVertexDecl, Flags);
  }
  // The array has no length argument; it ends at the D3DDECL_END element. An override that copies
  // it has to search for that element.
  HRESULT STDMETHODCALLTYPE CreateVertexDeclaration(const D3DVERTEXELEMENT9 *elements, IDirect3DVertexDeclaration9 **declaration) override {
    OnCall(Device9Call::CreateVertexDeclaration);
    return real_->CreateVertexDeclaration(elements, declaration);
  }
  HRESULT STDMETHODCALLTYPE SetVertexDeclaration(IDirect3DVertexDeclaration9* pDecl) override {
    OnCall(Device9Call::SetVertexDeclaration);
    return real_->SetVertexDeclaration(pDecl);
  }
  HRESULT STDMETHODCALLTYPE GetVertexDeclaration(IDirect3DVertexDeclaration9** ppDecl) override {
    OnCall(Device9Call::GetVertexDeclaration);
    return real_->GetVertexDeclaration(ppDecl);
  }
  // The real device turns a nonzero FVF into a vertex declaration and binds it. This replaces the
  // declaration from an earlier SetVertexDeclaration, though only SetFVF is reported.
  HRESULT STDMETHODCALLTYPE SetFVF(DWORD FVF) override {
    OnCall(Device9Call::SetFVF);
    return real_->SetFVF(FVF);
  }
  HRESULT STDMETHODCALLTYPE GetFVF(DWORD* pFVF) override {
    OnCall(Device9Call::GetFVF);
    return real_->GetFVF(pFVF);
  }
  // The byte code is a run of DWORD tokens closed by an end token, which is why no length is
  // passed. An override that keeps a copy has to find that end itself.
  HRESULT STDMETHODCALLTYPE CreateVertexShader(const DWORD *byte_code, IDirect3DVertexShader9 **shader) override {
    OnCall(Device9Call::CreateVertexShader);
    return real_->CreateVertexShader(byte_code, shader);
  }
  // Float constants belong to the device, not to the shader, so those set before this call stay in
  // force for the new shader.
  HRESULT STDMETHODCALLTYPE SetVertexShader(IDirect3DVertexShader9* pShader) override {
    OnCall(Device9Call::SetVertexShader);
    return real_->SetVertexShader(pShader);
  }
  HRESULT STDMETHODCALLTYPE GetVertexShader(IDirect3DVertexShader9** ppShader) override {
    OnCall(Device9Call::GetVertexShader);
    return real_->GetVertexShader(ppShader);
  }
  // `count` is in registers of four floats: reg_idx 5 with count 2 writes registers 5 and 6 and
  // reads 8 floats, 32 bytes. The caller may reuse its memory after the call, so an override that
  // logs the values has to copy 4 * count floats, the layout ShaderConstantArgs expects.
  HRESULT STDMETHODCALLTYPE SetVertexShaderConstantF(UINT reg_idx, const float *data, UINT count) override {
    OnCall(Device9Call::SetVertexShaderConstantF);
    return real_->SetVertexShaderConstantF(reg_idx, data, count);
  }
  HRESULT STDMETHODCALLTYPE GetVertexShaderConstantF(UINT StartRegister, float* pConstantData, UINT Vector4fCount) override {
    OnCall(Device9Call::GetVertexShaderConstantF);
    return real_->GetVertexShaderConstantF(StartRegister, pConstantData, Vector4fCount);
  }
  // Integer registers are separate from the float ones, so reg_idx 0 here does not touch float
  // register 0. Each takes four ints.
  HRESULT STDMETHODCALLTYPE SetVertexShaderConstantI(UINT reg_idx, const int *data, UINT count) override {
    OnCall(Device9Call::SetVertexShaderConstantI);
    return real_->SetVertexShaderConstantI(reg_idx, data, count);
  }
  HRESULT STDMETHODCALLTYPE GetVertexShaderConstantI(UINT StartRegister, int* pConstantData, UINT Vector4iCount) override {
    OnCall(Device9Call::GetVertexShaderConstantI);
    return real_->GetVertexShaderConstantI(StartRegister, pConstantData, Vector4iCount);
  }
  HRESULT STDMETHODCALLTYPE SetVertexShaderConstantB(UINT reg_idx, const WINBOOL *data, UINT count) override {
    OnCall(Device9Call::SetVertexShaderConstantB);
    return real_->SetVertexShaderConstantB(reg_idx, data, count);
  }
  HRESULT STDMETHODCALLTYPE GetVertexShaderConstantB(UINT StartRegister, WINBOOL* pConstantData, UINT BoolCount) override {
    OnCall(Device9Call::GetVertexShaderConstantB);
    return real_->GetVertexShaderConstantB(StartRegister, pConstantData, BoolCount);
  }
  // Offset and stride are in bytes: with offset 40 and stride 20, vertex 3 starts at byte 40 + 3 *
  // 20 = 100.
  HRESULT STDMETHODCALLTYPE SetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer9* pStreamData, UINT OffsetInBytes, UINT Stride) override {
    OnCall(Device9Call::SetStreamSource);
    return real_->SetStreamSource(StreamNumber, pStreamData, OffsetInBytes, Stride);
  }
  HRESULT STDMETHODCALLTYPE GetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer9** ppStreamData, UINT* OffsetInBytes, UINT* pStride) override {
    OnCall(Device9Call::GetStreamSource);
    return real_->GetStreamSource(StreamNumber, ppStreamData, OffsetInBytes, pStride);
  }
  // Divider combines a flag with a number: D3DSTREAMSOURCE_INDEXEDDATA | 10 asks for ten
  // instances. One DrawIndexedPrimitive report can then stand for ten copies of the geometry.
  HRESULT STDMETHODCALLTYPE SetStreamSourceFreq(UINT StreamNumber, UINT Divider) override {
    OnCall(Device9Call::SetStreamSourceFreq);
    return real_->SetStreamSourceFreq(StreamNumber, Divider);
  }
  HRESULT STDMETHODCALLTYPE GetStreamSourceFreq(UINT StreamNumber, UINT* Divider) override {
    OnCall(Device9Call::GetStreamSourceFreq);
    return real_->GetStreamSourceFreq(StreamNumber, Divider);
  }
  // The index size belongs to the buffer, set by the Format given to CreateIndexBuffer, so it
  // cannot be read from this call or from the draw.
  HRESULT STDMETHODCALLTYPE SetIndices(IDirect3DIndexBuffer9* pIndexData) override {
    OnCall(Device9Call::SetIndices);
    return real_->SetIndices(pIndexData);
  }
  HRESULT STDMETHODCALLTYPE GetIndices(IDirect3DIndexBuffer9** ppIndexData) override {
    OnCall(Device9Call::GetIndices);
    return real_->GetIndices(ppIndexData);
  }
  // An override that injects a failure has to leave this call out. Otherwise the real device would
  // make a shader that the caller, seeing the failure, does not release.
  HRESULT STDMETHODCALLTYPE CreatePixelShader(const DWORD *byte_code, IDirect3DPixelShader9 **shader) override {
    OnCall(Device9Call::CreatePixelShader);
    return real_->CreatePixelShader(byte_code, shader);
  }
  HRESULT STDMETHODCALLTYPE SetPixelShader(IDirect3DPixelShader9* pShader) override {
    OnCall(Device9Call::SetPixelShader);
    return real_->SetPixelShader(pShader);
  }
  HRESULT STDMETHODCALLTYPE GetPixelShader(IDirect3DPixelShader9** ppShader) override {
    OnCall(Device9Call::GetPixelShader);
    return real_->GetPixelShader(ppShader);
  }
  // Pixel constants have registers of their own: writing register 0 here leaves vertex register 0
  // alone. That is why the two calls have separate Device9Call values and separate lists in
  // DeviceCallLog.
  HRESULT STDMETHODCALLTYPE SetPixelShaderConstantF(UINT reg_idx, const float *data, UINT count) override {
    OnCall(Device9Call::SetPixelShaderConstantF);
    return real_->SetPixelShaderConstantF(reg_idx, data, count);
  }
  HRESULT STDMETHODCALLTYPE GetPixelShaderConstantF(UINT StartRegister, float* pConstantData, UINT Vector4fCount) override {
    OnCall(Device9Call::GetPixelShaderConstantF);
    return real_->GetPixelShaderConstantF(StartRegister, pConstantData, Vector4fCount);
  }
  HRESULT STDMETHODCALLTYPE SetPixelShaderConstantI(UINT reg_idx, const int *data, UINT count) override {
    OnCall(Device9Call::SetPixelShaderConstantI);
    return real_->SetPixelShaderConstantI(reg_idx, data, count);
  }
  HRESULT STDMETHODCALLTYPE GetPixelShaderConstantI(UINT StartRegister, int* pConstantData, UINT Vector4iCount) override {
    OnCall(Device9Call::GetPixelShaderConstantI);
    return real_->GetPixelShaderConstantI(StartRegister, pConstantData, Vector4iCount);
  }
  // As with the vertex version, `count` is in single WINBOOL values rather than groups of four.
  HRESULT STDMETHODCALLTYPE SetPixelShaderConstantB(UINT reg_idx, const WINBOOL *data, UINT count) override {
    OnCall(Device9Call::SetPixelShaderConstantB);
    return real_->SetPixelShaderConstantB(reg_idx, data, count);
  }
  HRESULT STDMETHODCALLTYPE GetPixelShaderConstantB(UINT StartRegister, WINBOOL* pConstantData, UINT BoolCount) override {
    OnCall(Device9Call::GetPixelShaderConstantB);
    return real_->GetPixelShaderConstantB(StartRegister, pConstantData, BoolCount);
  }
  // segment_count points to four floats, one for each edge, where DrawTriPatch takes three. Patch
  // draws are not among the kinds that DeviceCallLog::Draws collects.
  HRESULT STDMETHODCALLTYPE DrawRectPatch(UINT handle, const float *segment_count, const D3DRECTPATCH_INFO *patch_info) override {
    OnCall(Device9Call::DrawRectPatch);
    return real_->DrawRectPatch(handle, segment_count, patch_info);
  }
  HRESULT STDMETHODCALLTYPE DrawTriPatch(UINT handle, const float *segment_count, const D3DTRIPATCH_INFO *patch_info) override {
    OnCall(Device9Call::DrawTriPatch);
    return real_->DrawTriPatch(handle, segment_count, patch_info);
  }
  HRESULT STDMETHODCALLTYPE DeletePatch(UINT Handle) override {
    OnCall(Device9Call::DeletePatch);
    return real_->DeletePatch(Handle);
  }
  // ppQuery may be null, which only asks whether the query type is supported, so a report does not
  // prove that a query was made. Issue and GetData belong to the query object and are not reported
  // here.
  HRESULT STDMETHODCALLTYPE CreateQuery(D3DQUERYTYPE Type, IDirect3DQuery9** ppQuery) override {
    OnCall(Device9Call::CreateQuery);
    return real_->CreateQuery(Type, ppQuery);
  }

 protected:
  // Called first by every forwarded method.
  virtual void OnCall(Device9Call call) = 0;

  // Protected so that an override can reach the real device without causing a report. It must stay
  // valid as long as calls can arrive, since this class holds no reference of its own.
  IDirect3DDevice9* real_;
};

}  // namespace lm3::test
