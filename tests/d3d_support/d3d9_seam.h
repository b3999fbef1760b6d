// The Direct3D 9 test seam: wrappers around the real IDirect3D9 and
// IDirect3DDevice9 that forward every call to the real Wine device, count and
// log the calls (with the arguments of the state, shader, constant and draw
// calls), track live default-pool resources, and let a test inject results
// (failed creation, lost device, failed reset) and present a device that
// lacks a capability the real one has.
//
// A test installs it into a module with D3D9SeamInstallation: the module's
// import of Direct3DCreate9 is pointed at the seam, so code under test keeps
// calling plain Direct3DCreate9 and gets the wrapper.
#pragma once

#include <windows.h>
#include <d3d9.h>

#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "tests/d3d_support/device_call_log.h"
#include "tests/d3d_support/forwarding_device9.h"
#include "tests/d3d_support/forwarding_direct3d9.h"
#include "tests/d3d_support/import_patch.h"

namespace lm3::test {

// What the seam injects and what it has seen. Wrappers share it, so it
// outlives every wrapper a test leaks.
struct D3D9SeamState {
  // Injection. Queued results are taken one per call, oldest first.
  bool failDirect3DCreate9 = false;             // Direct3DCreate9 returns null
  std::deque<HRESULT> createDeviceResults;      // a failure is returned, no device made
  std::deque<HRESULT> getDeviceCapsResults;     // IDirect3D9::GetDeviceCaps; a failure is returned
  std::deque<HRESULT> presentResults;           // replaces the result of a real Present
  std::deque<HRESULT> cooperativeLevelResults;  // replaces the real TestCooperativeLevel
  std::deque<HRESULT> resetResults;             // a failure is returned without a real Reset
  std::deque<HRESULT> getBackBufferResults;     // a failure is returned, no surface
  std::deque<HRESULT> createPixelShaderResults; // a failure is returned, no shader made
  std::deque<HRESULT> createTextureResults;     // a failure is returned, no texture made
  std::deque<HRESULT> createVertexBufferResults;  // a failure is returned, no buffer made
  bool capturePresentedFrames = false;          // keep the back buffer of every Present

  // A device without a capability the real one has. The caps apply to both
  // IDirect3D9::GetDeviceCaps and IDirect3DDevice9::GetDeviceCaps.
  bool powerOfTwoTexturesOnly = false;  // caps: D3DPTEXTURECAPS_POW2, no conditional
  bool noShaderModel2 = false;          // caps: vertex and pixel shader version 1.1
  bool noShaderModel3 = false;          // caps: shader versions 2.0 at most
  float maxPointSize = 0;               // caps: this MaxPointSize, when above 0
  // Caps NumSimultaneousRTs 1, and SetRenderTarget of an index above 0 fails.
  bool singleRenderTarget = false;
  // CheckDeviceFormat with D3DUSAGE_RENDERTARGET answers D3DERR_NOTAVAILABLE
  // for these formats, and creating a render target of one fails.
  std::vector<D3DFORMAT> refusedRenderTargetFormats;
  // CheckDeviceFormat with D3DUSAGE_QUERY_VERTEXTEXTURE answers
  // D3DERR_NOTAVAILABLE for these formats.
  std::vector<D3DFORMAT> refusedVertexTextureFormats;

  // Observation.
  int direct3DCreate9Calls = 0;
  std::array<int, static_cast<int>(Direct3D9Call::kCount)> direct3DCalls{};
  std::array<int, static_cast<int>(Device9Call::kCount)> deviceCalls{};
  DeviceCallLog deviceCallLog;           // every device call in order
  std::vector<D3DCOLOR> clearColours;    // the colour of every Clear
  std::vector<uint32_t> presentedFrame;  // the back buffer before the last Present, row by row
  int liveDirect3D = 0;                  // wrappers of IDirect3D9 not yet released
  int liveDevices = 0;                   // wrappers of IDirect3DDevice9 not yet released
  int liveDefaultPoolResources = 0;      // resources made in D3DPOOL_DEFAULT, alive
};

class D3D9Seam {
 public:
  D3D9Seam();

  D3D9SeamState& state() { return *state_; }
  const D3D9SeamState& state() const { return *state_; }

  int Calls(Device9Call call) const { return state_->deviceCalls[static_cast<int>(call)]; }
  int Calls(Direct3D9Call call) const { return state_->direct3DCalls[static_cast<int>(call)]; }
  int DeviceCallCount() const { return static_cast<int>(state_->deviceCallLog.size()); }
  const DeviceCallLog& Log() const { return state_->deviceCallLog; }
  int LiveDefaultPoolResources() const { return state_->liveDefaultPoolResources; }
  // Forgets the counts and the call log (live counts stay).
  void ClearCalls();

  // What the patched Direct3DCreate9 returns: null when so injected, else a
  // wrapper of the real object.
  IDirect3D9* Create(UINT sdkVersion);

  // Wraps a real object the caller made itself; takes over its reference.
  IDirect3D9* Wrap(IDirect3D9* real);

 private:
  std::shared_ptr<D3D9SeamState> state_;
};

// Points `module`'s import of d3d9.dll!Direct3DCreate9 at `seam` while the
// object lives. One installation at a time.
class D3D9SeamInstallation {
 public:
  D3D9SeamInstallation(D3D9Seam& seam, HMODULE module);
  ~D3D9SeamInstallation();
  D3D9SeamInstallation(const D3D9SeamInstallation&) = delete;
  D3D9SeamInstallation& operator=(const D3D9SeamInstallation&) = delete;

  bool installed() const { return patch_.installed(); }

 private:
  ImportPatch patch_;
};

}  // namespace lm3::test
