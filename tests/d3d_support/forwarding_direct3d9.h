// Forwards every IDirect3D9 method to a wrapped object and reports each call,
// so a test wrapper overrides only the few methods it changes.
#pragma once

#include <windows.h>
#include <d3d9.h>

namespace lm3::test {

// Values start at 0 and follow the order of the name table in Direct3D9CallName, which they index,
// so a new entry must go in at the same position in both. The IUnknown methods have no value
// because ForwardingDirect3D9 does not forward them.
enum class Direct3D9Call {
  RegisterSoftwareDevice,
  GetAdapterCount,
  GetAdapterIdentifier,
  GetAdapterModeCount,
  EnumAdapterModes,
  GetAdapterDisplayMode,
  CheckDeviceType,
  CheckDeviceFormat,
  CheckDeviceMultiSampleType,
  CheckDepthStencilMatch,
  CheckDeviceFormatConversion,
  GetDeviceCaps,
  GetAdapterMonitor,
  CreateDevice,
  // Equals 14, the number of methods above, as long as it stays last; it is a bound for arrays
  // indexed by call, not a call itself.
  kCount
};

// Looks the name up by enum value: CheckDeviceType is 6 and selects the seventh string. The result
// points to a string literal, so callers never free it.
inline const char* Direct3D9CallName(Direct3D9Call call) {
  static const char* const names[] = {
      "RegisterSoftwareDevice",
      "GetAdapterCount",
      "GetAdapterIdentifier",
      "GetAdapterModeCount",
      "EnumAdapterModes",
      "GetAdapterDisplayMode",
      "CheckDeviceType",
      "CheckDeviceFormat",
      "CheckDeviceMultiSampleType",
      "CheckDepthStencilMatch",
      "CheckDeviceFormatConversion",
      "GetDeviceCaps",
      "GetAdapterMonitor",
      "CreateDevice",
  };
  // The argument must be below kCount; there is no range check, and index 14 is one past the last
  // string.
  return names[static_cast<int>(call)];
}

// QueryInterface, AddRef and Release stay pure virtual along with OnCall, so a concrete subclass
// supplies all four and decides how references are counted. Each forwarder reports through OnCall
// and then passes arguments and result on unchanged. Overriding a forwarder drops its report too,
// unless the override calls this class's version or OnCall itself.
class ForwardingDirect3D9 : public IDirect3D9 {
 public:
  explicit ForwardingDirect3D9(IDirect3D9* real) : real_(real) {}
  // IDirect3D9 declares no virtual destructor, so delete a wrapper through this type or a
  // subclass, not through an IDirect3D9 pointer.
  virtual ~ForwardingDirect3D9() = default;

  HRESULT STDMETHODCALLTYPE RegisterSoftwareDevice(void* pInitializeFunction) override {
    OnCall(Direct3D9Call::RegisterSoftwareDevice);
    return real_->RegisterSoftwareDevice(pInitializeFunction);
  }
  UINT STDMETHODCALLTYPE GetAdapterCount() override {
    OnCall(Direct3D9Call::GetAdapterCount);
    return real_->GetAdapterCount();
  }
  HRESULT STDMETHODCALLTYPE GetAdapterIdentifier(UINT Adapter, DWORD Flags, D3DADAPTER_IDENTIFIER9* pIdentifier) override {
    OnCall(Direct3D9Call::GetAdapterIdentifier);
    return real_->GetAdapterIdentifier(Adapter, Flags, pIdentifier);
  }
  UINT STDMETHODCALLTYPE GetAdapterModeCount(UINT Adapter, D3DFORMAT Format) override {
    OnCall(Direct3D9Call::GetAdapterModeCount);
    return real_->GetAdapterModeCount(Adapter, Format);
  }
  HRESULT STDMETHODCALLTYPE EnumAdapterModes(UINT Adapter, D3DFORMAT Format, UINT Mode, D3DDISPLAYMODE* pMode) override {
    OnCall(Direct3D9Call::EnumAdapterModes);
    return real_->EnumAdapterModes(Adapter, Format, Mode, pMode);
  }
  HRESULT STDMETHODCALLTYPE GetAdapterDisplayMode(UINT Adapter, D3DDISPLAYMODE* pMode) override {
    OnCall(Direct3D9Call::GetAdapterDisplayMode);
    return real_->GetAdapterDisplayMode(Adapter, pMode);
  }
  HRESULT STDMETHODCALLTYPE CheckDeviceType(UINT iAdapter, D3DDEVTYPE DevType, D3DFORMAT DisplayFormat, D3DFORMAT BackBufferFormat, WINBOOL bWindowed) override {
    OnCall(Direct3D9Call::CheckDeviceType);
    return real_->CheckDeviceType(iAdapter, DevType, DisplayFormat, BackBufferFormat, bWindowed);
  }
  HRESULT STDMETHODCALLTYPE CheckDeviceFormat(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat, DWORD Usage, D3DRESOURCETYPE RType, D3DFORMAT CheckFormat) override {
    OnCall(Direct3D9Call::CheckDeviceFormat);
    return real_->CheckDeviceFormat(Adapter, DeviceType, AdapterFormat, Usage, RType, CheckFormat);
  }
  HRESULT STDMETHODCALLTYPE CheckDeviceMultiSampleType(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT SurfaceFormat, WINBOOL Windowed, D3DMULTISAMPLE_TYPE MultiSampleType, DWORD* pQualityLevels) override {
    OnCall(Direct3D9Call::CheckDeviceMultiSampleType);
    return real_->CheckDeviceMultiSampleType(Adapter, DeviceType, SurfaceFormat, Windowed, MultiSampleType, pQualityLevels);
  }
  HRESULT STDMETHODCALLTYPE CheckDepthStencilMatch(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat, D3DFORMAT RenderTargetFormat, D3DFORMAT DepthStencilFormat) override {
    OnCall(Direct3D9Call::CheckDepthStencilMatch);
    return real_->CheckDepthStencilMatch(Adapter, DeviceType, AdapterFormat, RenderTargetFormat, DepthStencilFormat);
  }
  HRESULT STDMETHODCALLTYPE CheckDeviceFormatConversion(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT SourceFormat, D3DFORMAT TargetFormat) override {
    OnCall(Direct3D9Call::CheckDeviceFormatConversion);
    return real_->CheckDeviceFormatConversion(Adapter, DeviceType, SourceFormat, TargetFormat);
  }
  HRESULT STDMETHODCALLTYPE GetDeviceCaps(UINT Adapter, D3DDEVTYPE DeviceType, D3DCAPS9* pCaps) override {
    OnCall(Direct3D9Call::GetDeviceCaps);
    return real_->GetDeviceCaps(Adapter, DeviceType, pCaps);
  }
  HMONITOR STDMETHODCALLTYPE GetAdapterMonitor(UINT Adapter) override {
    OnCall(Direct3D9Call::GetAdapterMonitor);
    return real_->GetAdapterMonitor(Adapter);
  }
  // The device comes straight from the wrapped object and is not wrapped here; a subclass that
  // wants to watch device calls has to override this and replace the returned pointer.
  HRESULT STDMETHODCALLTYPE CreateDevice(UINT Adapter, D3DDEVTYPE DeviceType, HWND hFocusWindow, DWORD BehaviorFlags, D3DPRESENT_PARAMETERS* pPresentationParameters, struct IDirect3DDevice9** ppReturnedDeviceInterface) override {
    OnCall(Direct3D9Call::CreateDevice);
    return real_->CreateDevice(Adapter, DeviceType, hFocusWindow, BehaviorFlags, pPresentationParameters, ppReturnedDeviceInterface);
  }

 protected:
  // Called first by every forwarded method.
  virtual void OnCall(Direct3D9Call call) = 0;

  // Held without AddRef or Release in this class, so the wrapped object must outlive the wrapper
  // unless a subclass manages the reference.
  IDirect3D9* real_;
};

}  // namespace lm3::test
