/*
 * Wraps Direct3D 9 so that tests can watch, limit and fail the calls a module makes to it.
 * D3D9SeamInstallation points a module's Direct3DCreate9 at SeamDirect3DCreate9, which passes the
 * call to the installed D3D9Seam. That wraps the real object in a SeamDirect3D9, whose
 * CreateDevice returns a SeamDevice9 around the real device. The seam, the wrappers and the
 * resource trackers share one D3D9SeamState: limits and queued results are read from it, while
 * counts, logs and live totals are written to it.
 */
#include "tests/d3d_support/d3d9_seam.h"

#include <algorithm>

#include "tests/d3d_support/test_device.h"

namespace lm3::test {

namespace {

// The private-data key under which each tracked resource holds its tracker.
const GUID kTrackerKey = {
    0x6c2b52e1, 0x4d0f, 0x4b7e, {0x9a, 0x31, 0x5e, 0x27, 0x80, 0x14, 0xd2, 0x6a}};

// Takes the oldest queued value, or leaves value untouched when the queue is empty, so a caller
// can preset it with a fallback. Each entry serves one call: with D3D_OK then D3DERR_DEVICELOST
// queued, the first call gets the success, the second the loss and the third nothing.
template <typename Value>
bool TakeQueued(std::deque<Value>& queue, Value& value) {
  if (queue.empty()) return false;
  value = queue.front();
  queue.pop_front();
  return true;
}

// Edits caps the real driver has already filled in, so it must run only after a successful query.
// Both GetDeviceCaps overrides use it, so the Direct3D object and the device report the same
// limits.
void ApplyChosenCaps(const D3D9SeamState& state, D3DCAPS9* caps) {
  if (state.powerOfTwoTexturesOnly) {
    caps->TextureCaps |= D3DPTEXTURECAPS_POW2;
    // With both bits set, a device still allows other sizes under some conditions. Clearing this
    // one makes the power-of-two rule absolute.
    caps->TextureCaps &= ~DWORD(D3DPTEXTURECAPS_NONPOW2CONDITIONAL);
  }
  if (state.noShaderModel3) {
    // The minimum lowers a 3.0 device to 2.0 but leaves a 1.1 device at 1.1. The version macros
    // put the major number above the minor one, so a plain integer comparison orders them
    // correctly.
    caps->VertexShaderVersion = std::min<DWORD>(caps->VertexShaderVersion, D3DVS_VERSION(2, 0));
    caps->PixelShaderVersion = std::min<DWORD>(caps->PixelShaderVersion, D3DPS_VERSION(2, 0));
  }
  // Comes after the check above so that 1.1 wins when both flags are set.
  if (state.noShaderModel2) {
    caps->VertexShaderVersion = D3DVS_VERSION(1, 1);
    caps->PixelShaderVersion = D3DPS_VERSION(1, 1);
  }
  if (state.singleRenderTarget) caps->NumSimultaneousRTs = 1;
  // Zero means no chosen limit, and the driver's own value stays.
  if (state.maxPointSize > 0) caps->MaxPointSize = state.maxPointSize;
}

bool Contains(const std::vector<D3DFORMAT>& formats, D3DFORMAT format) {
  return std::find(formats.begin(), formats.end(), format) != formats.end();
}

// A format is refused only for the use it was listed under: one in refusedRenderTargetFormats
// still passes when usage lacks D3DUSAGE_RENDERTARGET.
bool RefusesFormat(const D3D9SeamState& state, DWORD usage, D3DFORMAT format) {
  return ((usage & D3DUSAGE_RENDERTARGET) && Contains(state.refusedRenderTargetFormats, format)) ||
         ((usage & D3DUSAGE_QUERY_VERTEXTEXTURE) &&
          Contains(state.refusedVertexTextureFormats, format));
}

// Held by a default-pool resource as private data: the device releases it
// when the resource goes, which is when the live count drops.
class ResourceTracker : public IUnknown {
 public:
  // The count rises here, on construction, and falls in Release when the last reference goes.
  explicit ResourceTracker(std::shared_ptr<D3D9SeamState> state) : state_(std::move(state)) {
    ++state_->liveDefaultPoolResources;
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (riid == __uuidof(IUnknown)) {
      AddRef();
      *object = this;
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The result is kept in a local because the object may be gone by the time it is returned.
    ULONG left = --references_;
    if (left == 0) {
      // Must come before the delete, which destroys state_ along with the tracker.
      --state_->liveDefaultPoolResources;
      delete this;
    }
    return left;
  }

 private:
  virtual ~ResourceTracker() = default;
  // Shared ownership keeps the state valid for a resource that outlives the D3D9Seam.
  std::shared_ptr<D3D9SeamState> state_;
  // Starts at one for the creator, which Track gives up once the resource holds its own reference.
  ULONG references_ = 1;
};

// Ties a tracker's lifetime to a resource without wrapping the resource, so the caller still gets
// the real interface pointer.
template <typename Resource>
void Track(const std::shared_ptr<D3D9SeamState>& state, Resource* resource) {
  auto* tracker = new ResourceTracker(state);
  // With D3DSPD_IUNKNOWN the data is the interface itself, held with AddRef.
  resource->SetPrivateData(kTrackerKey, static_cast<IUnknown*>(tracker), sizeof(IUnknown*),
                           D3DSPD_IUNKNOWN);
  // Drops the creator's reference: the count goes from 1 to 2 in SetPrivateData and back to 1
  // here, leaving the resource as sole owner. If SetPrivateData fails, it goes from 1 to 0
  // instead, which frees the tracker and takes back its live count.
  tracker->Release();
}

class SeamDirect3D9;

// The device handed to the module under test. An override that fails a call itself must also
// record it through OnCall, because the base method is then not run.
class SeamDevice9 : public ForwardingDevice9 {
 public:
  SeamDevice9(IDirect3DDevice9* real, std::shared_ptr<D3D9SeamState> state, IDirect3D9* parent)
      : ForwardingDevice9(real), state_(std::move(state)), parent_(parent) {
    // Keeps the parent wrapper alive for as long as the device, even if the caller releases its
    // Direct3D object first.
    parent_->AddRef();
    ++state_->liveDevices;
  }
  ~SeamDevice9() override {
    // Gives back the reference that came from creating the real device. It goes before the parent,
    // whose release may destroy the wrapper and release the real Direct3D object too.
    real_->Release();
    parent_->Release();
    --state_->liveDevices;
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    // Answered here without asking the real device, so a caller cannot get an unwrapped interface
    // this way. Any other interface, IDirect3DDevice9Ex included, is refused.
    if (riid == __uuidof(IUnknown) || riid == __uuidof(IDirect3DDevice9)) {
      AddRef();
      *object = static_cast<IDirect3DDevice9*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // The wrapper keeps its own count, apart from the real device's, since it decides when the
  // wrapper is deleted.
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE GetDirect3D(IDirect3D9** d3d) override {
    OnCall(Device9Call::GetDirect3D);
    // Returns the wrapper rather than the real object, so calls made through it stay observed. The
    // caller owns this new reference, as COM requires.
    parent_->AddRef();
    *d3d = parent_;
    return D3D_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDeviceCaps(D3DCAPS9* caps) override {
    HRESULT hr = ForwardingDevice9::GetDeviceCaps(caps);
    if (SUCCEEDED(hr)) ApplyChosenCaps(*state_, caps);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE TestCooperativeLevel() override {
    HRESULT hr = ForwardingDevice9::TestCooperativeLevel();
    // A queued result replaces the real one, success or failure. With an empty queue hr keeps the
    // device's answer.
    TakeQueued(state_->cooperativeLevelResults, hr);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE Present(const RECT* source, const RECT* dest, HWND window,
                                    const RGNDATA* dirty) override {
    // Read before presenting, because the back buffer's contents may be undefined afterwards.
    // Reading through real_ keeps these calls out of the log.
    if (state_->capturePresentedFrames) state_->presentedFrame = ReadBackBuffer(real_);
    HRESULT hr = ForwardingDevice9::Present(source, dest, window, dirty);
    // Replaces the result only after the real Present has run, so a queued failure does not stop
    // the frame from being presented.
    TakeQueued(state_->presentResults, hr);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE Reset(D3DPRESENT_PARAMETERS* parameters) override {
    HRESULT injected = D3D_OK;
    // An entry is used up even when it is a success, and a success lets the real Reset run.
    // Queuing D3D_OK then D3DERR_DEVICELOST therefore fails the second Reset, not the first. The
    // other creation and query overrides with a queue follow the same pattern.
    if (TakeQueued(state_->resetResults, injected) && FAILED(injected)) {
      // The real device is not touched on this path, so only the record shows that the call was
      // made.
      OnCall(Device9Call::Reset);
      return injected;
    }
    return ForwardingDevice9::Reset(parameters);
  }

  HRESULT STDMETHODCALLTYPE GetBackBuffer(UINT chain, UINT index, D3DBACKBUFFER_TYPE type,
                                          IDirect3DSurface9** surface) override {
    HRESULT injected = D3D_OK;
    if (TakeQueued(state_->getBackBufferResults, injected) && FAILED(injected)) {
      OnCall(Device9Call::GetBackBuffer);
      *surface = nullptr;
      return injected;
    }
    return ForwardingDevice9::GetBackBuffer(chain, index, type, surface);
  }
  HRESULT STDMETHODCALLTYPE CreatePixelShader(const DWORD* code,
                                              IDirect3DPixelShader9** shader) override {
    HRESULT injected = D3D_OK;
    if (TakeQueued(state_->createPixelShaderResults, injected) && FAILED(injected)) {
      OnCall(Device9Call::CreatePixelShader);
      *shader = nullptr;
      return injected;
    }
    return ForwardingDevice9::CreatePixelShader(code, shader);
  }
  HRESULT STDMETHODCALLTYPE Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour,
                                  float z, DWORD stencil) override {
    // Noted before forwarding, so the colour is kept whatever the real Clear returns.
    state_->clearColours.push_back(colour);
    return ForwardingDevice9::Clear(count, rects, flags, colour, z, stencil);
  }
  HRESULT STDMETHODCALLTYPE CreateTexture(UINT width, UINT height, UINT levels, DWORD usage,
                                          D3DFORMAT format, D3DPOOL pool,
                                          IDirect3DTexture9** texture, HANDLE* shared) override {
    // Checked ahead of the queue, so a refused format does not use up an entry of
    // createTextureResults.
    if ((usage & D3DUSAGE_RENDERTARGET) && Contains(state_->refusedRenderTargetFormats, format)) {
      OnCall(Device9Call::CreateTexture);
      *texture = nullptr;
      return D3DERR_INVALIDCALL;
    }
    HRESULT injected = D3D_OK;
    if (TakeQueued(state_->createTextureResults, injected) && FAILED(injected)) {
      OnCall(Device9Call::CreateTexture);
      *texture = nullptr;
      return injected;
    }
    HRESULT hr = ForwardingDevice9::CreateTexture(width, height, levels, usage, format, pool,
                                                  texture, shared);
    // Only default-pool resources are counted: Direct3D 9 requires them to be released before
    // Reset, while managed and system-memory ones survive it. A failed creation has no resource to
    // track.
    if (SUCCEEDED(hr) && pool == D3DPOOL_DEFAULT) Track(state_, *texture);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE CreateVolumeTexture(UINT width, UINT height, UINT depth, UINT levels,
                                                DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                                IDirect3DVolumeTexture9** texture,
                                                HANDLE* shared) override {
    HRESULT hr = ForwardingDevice9::CreateVolumeTexture(width, height, depth, levels, usage, format,
                                                        pool, texture, shared);
    if (SUCCEEDED(hr) && pool == D3DPOOL_DEFAULT) Track(state_, *texture);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE CreateCubeTexture(UINT edge, UINT levels, DWORD usage, D3DFORMAT format,
                                              D3DPOOL pool, IDirect3DCubeTexture9** texture,
                                              HANDLE* shared) override {
    HRESULT hr =
        ForwardingDevice9::CreateCubeTexture(edge, levels, usage, format, pool, texture, shared);
    if (SUCCEEDED(hr) && pool == D3DPOOL_DEFAULT) Track(state_, *texture);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                               IDirect3DVertexBuffer9** buffer,
                                               HANDLE* shared) override {
    HRESULT injected = D3D_OK;
    // Vertex buffers have a result queue of their own; index buffers, below, have none.
    if (TakeQueued(state_->createVertexBufferResults, injected) && FAILED(injected)) {
      OnCall(Device9Call::CreateVertexBuffer);
      *buffer = nullptr;
      return injected;
    }
    HRESULT hr = ForwardingDevice9::CreateVertexBuffer(length, usage, fvf, pool, buffer, shared);
    if (SUCCEEDED(hr) && pool == D3DPOOL_DEFAULT) Track(state_, *buffer);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format,
                                              D3DPOOL pool, IDirect3DIndexBuffer9** buffer,
                                              HANDLE* shared) override {
    HRESULT hr = ForwardingDevice9::CreateIndexBuffer(length, usage, format, pool, buffer, shared);
    if (SUCCEEDED(hr) && pool == D3DPOOL_DEFAULT) Track(state_, *buffer);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE CreateRenderTarget(UINT width, UINT height, D3DFORMAT format,
                                               D3DMULTISAMPLE_TYPE multisample, DWORD quality,
                                               WINBOOL lockable, IDirect3DSurface9** surface,
                                               HANDLE* shared) override {
    // Needs no usage test, unlike CreateTexture, since this call makes nothing but render targets.
    if (Contains(state_->refusedRenderTargetFormats, format)) {
      OnCall(Device9Call::CreateRenderTarget);
      *surface = nullptr;
      return D3DERR_INVALIDCALL;
    }
    HRESULT hr = ForwardingDevice9::CreateRenderTarget(width, height, format, multisample, quality,
                                                       lockable, surface, shared);
    // There is no pool to check, because Direct3D 9 places these surfaces in the default pool.
    if (SUCCEEDED(hr)) Track(state_, *surface);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format,
                                                      D3DMULTISAMPLE_TYPE multisample,
                                                      DWORD quality, WINBOOL discard,
                                                      IDirect3DSurface9** surface,
                                                      HANDLE* shared) override {
    HRESULT hr = ForwardingDevice9::CreateDepthStencilSurface(width, height, format, multisample,
                                                              quality, discard, surface, shared);
    // Depth-stencil surfaces also live in the default pool, so each one created is tracked.
    if (SUCCEEDED(hr)) Track(state_, *surface);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE CreateOffscreenPlainSurface(UINT width, UINT height, D3DFORMAT format,
                                                        D3DPOOL pool, IDirect3DSurface9** surface,
                                                        HANDLE* shared) override {
    HRESULT hr = ForwardingDevice9::CreateOffscreenPlainSurface(width, height, format, pool,
                                                                surface, shared);
    // The caller picks the pool here, so system-memory surfaces are left out of the count.
    if (SUCCEEDED(hr) && pool == D3DPOOL_DEFAULT) Track(state_, *surface);
    return hr;
  }

  HRESULT STDMETHODCALLTYPE SetRenderTarget(DWORD index, IDirect3DSurface9* surface) override {
    // Matches the NumSimultaneousRTs of 1 reported in the caps: index 0 goes through, while index
    // 1 and above fail without reaching the device.
    if (state_->singleRenderTarget && index > 0) {
      OnCall(Device9Call::SetRenderTarget);
      return D3DERR_INVALIDCALL;
    }
    return ForwardingDevice9::SetRenderTarget(index, surface);
  }

  // The calls whose arguments the log keeps.
  HRESULT STDMETHODCALLTYPE SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override {
    // Recorded with its arguments and then sent straight to real_, not through the base method.
    // The record comes first, so a call that the device rejects is logged too.
    Record(Device9Call::SetRenderState, RenderStateArgs{state, value});
    return real_->SetRenderState(state, value);
  }
  HRESULT STDMETHODCALLTYPE SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type,
                                            DWORD value) override {
    Record(Device9Call::SetSamplerState, SamplerStateArgs{sampler, type, value});
    return real_->SetSamplerState(sampler, type, value);
  }
  HRESULT STDMETHODCALLTYPE SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) override {
    Record(Device9Call::SetTexture, TextureArgs{stage, texture});
    return real_->SetTexture(stage, texture);
  }
  HRESULT STDMETHODCALLTYPE SetVertexShader(IDirect3DVertexShader9* shader) override {
    Record(Device9Call::SetVertexShader, ShaderArgs{shader});
    return real_->SetVertexShader(shader);
  }
  HRESULT STDMETHODCALLTYPE SetPixelShader(IDirect3DPixelShader9* shader) override {
    Record(Device9Call::SetPixelShader, ShaderArgs{shader});
    return real_->SetPixelShader(shader);
  }
  HRESULT STDMETHODCALLTYPE SetVertexShaderConstantF(UINT start, const float* data,
                                                     UINT count) override {
    Record(Device9Call::SetVertexShaderConstantF, ConstantArgs(start, data, count));
    return real_->SetVertexShaderConstantF(start, data, count);
  }
  HRESULT STDMETHODCALLTYPE SetPixelShaderConstantF(UINT start, const float* data,
                                                    UINT count) override {
    Record(Device9Call::SetPixelShaderConstantF, ConstantArgs(start, data, count));
    return real_->SetPixelShaderConstantF(start, data, count);
  }
  HRESULT STDMETHODCALLTYPE DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex,
                                          UINT primitiveCount) override {
    // Only the fields that this kind of draw has are filled in; the call recorded beside them
    // tells a reader which ones apply.
    DrawArgs args;
    args.type = type;
    args.primitiveCount = primitiveCount;
    args.startVertex = startVertex;
    Record(Device9Call::DrawPrimitive, args);
    return real_->DrawPrimitive(type, startVertex, primitiveCount);
  }
  HRESULT STDMETHODCALLTYPE DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertex,
                                                 UINT minIndex, UINT vertexCount, UINT startIndex,
                                                 UINT primitiveCount) override {
    DrawArgs args;
    args.type = type;
    args.primitiveCount = primitiveCount;
    args.baseVertex = baseVertex;
    args.minIndex = minIndex;
    args.vertexCount = vertexCount;
    args.startIndex = startIndex;
    Record(Device9Call::DrawIndexedPrimitive, args);
    return real_->DrawIndexedPrimitive(type, baseVertex, minIndex, vertexCount, startIndex,
                                       primitiveCount);
  }
  HRESULT STDMETHODCALLTYPE DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount,
                                            const void* data, UINT stride) override {
    DrawArgs args;
    args.type = type;
    args.primitiveCount = primitiveCount;
    args.stride = stride;
    // The stride is kept but the vertex data is not, since that memory belongs to the caller.
    Record(Device9Call::DrawPrimitiveUP, args);
    return real_->DrawPrimitiveUP(type, primitiveCount, data, stride);
  }
  HRESULT STDMETHODCALLTYPE DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minIndex,
                                                   UINT vertexCount, UINT primitiveCount,
                                                   const void* indices, D3DFORMAT indexFormat,
                                                   const void* data, UINT stride) override {
    DrawArgs args;
    args.type = type;
    args.primitiveCount = primitiveCount;
    args.minIndex = minIndex;
    args.vertexCount = vertexCount;
    args.stride = stride;
    Record(Device9Call::DrawIndexedPrimitiveUP, args);
    return real_->DrawIndexedPrimitiveUP(type, minIndex, vertexCount, primitiveCount, indices,
                                         indexFormat, data, stride);
  }

 protected:
  // Records a call without arguments, for the methods that have no argument record of their own.
  void OnCall(Device9Call call) override { Record(call, std::monostate{}); }

 private:
  // Copies the values, as the caller may reuse its array once the call returns. Each register
  // holds four floats, so a count of 3 copies 12.
  static ShaderConstantArgs ConstantArgs(UINT start, const float* data, UINT count) {
    // A null block is the caller's error; the log keeps the register and no values.
    return {start, data ? std::vector<float>(data, data + 4 * count) : std::vector<float>{}};
  }
  // Updates the count and the log together, so they agree until ClearCalls empties both.
  void Record(Device9Call call, DeviceCallArgs args) {
    ++state_->deviceCalls[static_cast<int>(call)];
    state_->deviceCallLog.Append(call, std::move(args));
  }

  std::shared_ptr<D3D9SeamState> state_;
  // A raw pointer, but an owned reference: added in the constructor and released in the
  // destructor.
  IDirect3D9* parent_;
  ULONG references_ = 1;
};

// The Direct3D object handed to the module under test. It counts its calls without their arguments
// and makes every device it creates a SeamDevice9.
class SeamDirect3D9 : public ForwardingDirect3D9 {
 public:
  SeamDirect3D9(IDirect3D9* real, std::shared_ptr<D3D9SeamState> state)
      : ForwardingDirect3D9(real), state_(std::move(state)) {
    ++state_->liveDirect3D;
  }
  ~SeamDirect3D9() override {
    // Releases the reference that Create received with the real object. Device wrappers hold
    // references to this one, so it runs only after the last of them has let go.
    real_->Release();
    --state_->liveDirect3D;
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (riid == __uuidof(IUnknown) || riid == __uuidof(IDirect3D9)) {
      AddRef();
      *object = static_cast<IDirect3D9*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps) override {
    HRESULT injected = D3D_OK;
    // On an injected failure caps is left as the caller passed it.
    if (TakeQueued(state_->getDeviceCapsResults, injected) && FAILED(injected)) {
      OnCall(Direct3D9Call::GetDeviceCaps);
      return injected;
    }
    HRESULT hr = ForwardingDirect3D9::GetDeviceCaps(adapter, type, caps);
    if (SUCCEEDED(hr)) ApplyChosenCaps(*state_, caps);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE CheckDeviceFormat(UINT adapter, D3DDEVTYPE type,
                                              D3DFORMAT adapterFormat, DWORD usage,
                                              D3DRESOURCETYPE resourceType,
                                              D3DFORMAT format) override {
    HRESULT hr = ForwardingDirect3D9::CheckDeviceFormat(adapter, type, adapterFormat, usage,
                                                        resourceType, format);
    // Can only turn a yes into a no: a format that the driver itself rejects keeps the driver's
    // own error code.
    return SUCCEEDED(hr) && RefusesFormat(*state_, usage, format) ? D3DERR_NOTAVAILABLE : hr;
  }
  HRESULT STDMETHODCALLTYPE CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focus, DWORD flags,
                                         D3DPRESENT_PARAMETERS* parameters,
                                         IDirect3DDevice9** device) override {
    HRESULT injected = D3D_OK;
    if (TakeQueued(state_->createDeviceResults, injected) && FAILED(injected)) {
      OnCall(Direct3D9Call::CreateDevice);
      *device = nullptr;
      return injected;
    }
    // The real device goes into a local, so the caller receives only the wrapper, or null on
    // failure.
    IDirect3DDevice9* real = nullptr;
    HRESULT hr = ForwardingDirect3D9::CreateDevice(adapter, type, focus, flags, parameters, &real);
    *device = SUCCEEDED(hr) ? new SeamDevice9(real, state_, this) : nullptr;
    return hr;
  }

 protected:
  void OnCall(Direct3D9Call call) override { ++state_->direct3DCalls[static_cast<int>(call)]; }

 private:
  std::shared_ptr<D3D9SeamState> state_;
  ULONG references_ = 1;
};

using Direct3DCreate9Function = IDirect3D9*(WINAPI*)(UINT);

Direct3DCreate9Function RealDirect3DCreate9() {
  // Looked up once, on first use, and kept for later calls. The address comes from d3d9.dll itself
  // by name, so it leads to the real function and not back to the seam.
  static const auto function = reinterpret_cast<Direct3DCreate9Function>(
      reinterpret_cast<void*>(GetProcAddress(LoadLibraryW(L"d3d9.dll"), "Direct3DCreate9")));
  return function;
}

// The seam that the replacement function uses. It is not owned, so the seam must outlive its
// installation, and there is room for only one at a time.
D3D9Seam* g_installedSeam = nullptr;

// A free function, because Direct3DCreate9 has no parameter that could carry the seam; it finds it
// through the global. With none installed, the call goes to the real function.
IDirect3D9* WINAPI SeamDirect3DCreate9(UINT sdkVersion) {
  return g_installedSeam ? g_installedSeam->Create(sdkVersion) : RealDirect3DCreate9()(sdkVersion);
}

}  // namespace

D3D9Seam::D3D9Seam() : state_(std::make_shared<D3D9SeamState>()) {}

// Starts a fresh count between the steps of a test. Live totals stay, since objects still alive
// will lower them later, and so do the chosen limits, queued results and captured frame.
void D3D9Seam::ClearCalls() {
  state_->direct3DCreate9Calls = 0;
  state_->direct3DCalls.fill(0);
  state_->deviceCalls.fill(0);
  state_->deviceCallLog.Clear();
  state_->clearColours.clear();
}

IDirect3D9* D3D9Seam::Create(UINT sdkVersion) {
  // Counted before the failure check, so a refused attempt shows up as well.
  ++state_->direct3DCreate9Calls;
  // A flag and not a queue: every call fails for as long as it is set.
  if (state_->failDirect3DCreate9) return nullptr;
  IDirect3D9* real = RealDirect3DCreate9()(sdkVersion);
  return real ? Wrap(real) : nullptr;
}

// Takes over the caller's reference to real, which the wrapper's destructor releases. The result
// starts with one reference, owned by the caller.
IDirect3D9* D3D9Seam::Wrap(IDirect3D9* real) { return new SeamDirect3D9(real, state_); }

D3D9SeamInstallation::D3D9SeamInstallation(D3D9Seam& seam, HMODULE module)
    : patch_(module, "d3d9.dll", "Direct3DCreate9", reinterpret_cast<void*>(&SeamDirect3DCreate9)) {
  // Set only once the patch is in place. A call arriving between the two steps finds no seam and
  // goes to the real function.
  if (patch_.installed()) g_installedSeam = &seam;
}

D3D9SeamInstallation::~D3D9SeamInstallation() {
  // Runs before patch_ is destroyed, so a call still arriving through the patch meanwhile reaches
  // the real function and not a seam that may be going away.
  if (patch_.installed()) g_installedSeam = nullptr;
}

}  // namespace lm3::test
