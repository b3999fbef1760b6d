// The Direct3D 9 seam: installed into this executable's own import of
// Direct3DCreate9, it hands out wrappers of the real device that count, log,
// track and inject while the real device does the work.
#include <gtest/gtest.h>

#include <windows.h>
#include <d3d9.h>

#include <cstring>
#include <vector>

#include "tests/d3d_support/d3d9_seam.h"
#include "tests/d3d_support/test_device.h"
#include "tools/shader_asm/shader_assembler.h"

namespace {

using lm3::test::D3D9Seam;
using lm3::test::D3D9SeamInstallation;
using lm3::test::Device9Call;
using lm3::test::DeviceCallEntry;
using lm3::test::Direct3D9Call;
using lm3::test::DrawArgs;
using lm3::test::Releaser;
using lm3::test::RenderStateArgs;
using lm3::test::SamplerStateArgs;
using lm3::test::ShaderArgs;
using lm3::test::ShaderConstantArgs;
using lm3::test::TextureArgs;

// Side of the window and of the back buffer, so a frame read back holds 16 * 16 = 256 pixels.
constexpr int kSize = 16;

// Members are destroyed in reverse order, so the installation goes before the seam it refers to.
// TearDown runs before either, while the counters can still be read.
struct SeamTest : ::testing::Test {
  D3D9Seam seam;
  D3D9SeamInstallation installation{seam, GetModuleHandleW(nullptr)};
  lm3::test::TestWindow window{kSize, kSize};
  IDirect3D9* d3d = nullptr;
  IDirect3DDevice9* device = nullptr;

  // A fatal failure here skips the test body, but TearDown still runs, which is why the pointers
  // start as null.
  void SetUp() override {
    ASSERT_TRUE(installation.installed());
    ASSERT_NE(window.handle(), nullptr);
  }
  // A test that releases one of these pointers itself must also set it to null, or it is released
  // twice here. The two live counts then turn a reference leaked by a test into a failure.
  void TearDown() override {
    if (device) device->Release();
    if (d3d) d3d->Release();
    EXPECT_EQ(seam.state().liveDevices, 0);
    EXPECT_EQ(seam.state().liveDirect3D, 0);
  }
  // A device made the way code under test makes one: plain Direct3DCreate9.
  void MakeDevice() {
    // A failed ASSERT leaves this helper alone and the calling test carries on, so device may
    // still be null there.
    d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    ASSERT_EQ(lm3::test::CreateTestDevice(d3d, window.handle(), kSize, kSize, &device), D3D_OK);
  }
};

TEST(SeamInstallation, RedirectsTheModulesOwnImportWhileItLives) {
  D3D9Seam seam;
  // The slot is the entry of the module's import table through which its calls to Direct3DCreate9
  // go. Its content tells whether the module is patched.
  void** slot = lm3::test::FindImportSlot(GetModuleHandleW(nullptr), "d3d9.dll", "Direct3DCreate9");
  ASSERT_NE(slot, nullptr);
  void* real = *slot;
  {
    D3D9SeamInstallation installation(seam, GetModuleHandleW(nullptr));
    ASSERT_TRUE(installation.installed());
    EXPECT_NE(*slot, real);
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    EXPECT_EQ(seam.state().direct3DCreate9Calls, 1);
    EXPECT_EQ(seam.state().liveDirect3D, 1);
    d3d->Release();
    EXPECT_EQ(seam.state().liveDirect3D, 0);
  }
  // Leaving the inner scope destroyed the installation, which must put the original pointer back.
  EXPECT_EQ(*slot, real);
  IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
  ASSERT_NE(d3d, nullptr);
  d3d->Release();
  // Still 1: the call after the scope went straight to Direct3D and was not counted.
  EXPECT_EQ(seam.state().direct3DCreate9Calls, 1);
}

TEST(SeamInstallation, PatchesAnotherModuleAndOnlyThatModule) {
  // The probe is a separate DLL with an import table of its own, and its exported function calls
  // Direct3DCreate9 through that table.
  HMODULE probe = LoadLibraryW(L"lumora_seam_probe.dll");
  ASSERT_NE(probe, nullptr);
  using ProbeFunction = IDirect3D9* (*)();
  auto probeCreate = reinterpret_cast<ProbeFunction>(
      reinterpret_cast<void*>(GetProcAddress(probe, "ProbeDirect3DCreate9")));
  ASSERT_NE(probeCreate, nullptr);
  D3D9Seam seam;
  {
    D3D9SeamInstallation installation(seam, probe);
    ASSERT_TRUE(installation.installed());
    // The injected failure shows which module is patched: the probe gets null, while the same call
    // made from this executable still gets an object.
    seam.state().failDirect3DCreate9 = true;
    EXPECT_EQ(probeCreate(), nullptr);
    // This executable's own import is not patched.
    IDirect3D9* own = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(own, nullptr);
    own->Release();
    // The failed call from the probe counts; the call from this executable does not.
    EXPECT_EQ(seam.state().direct3DCreate9Calls, 1);
  }
  // failDirect3DCreate9 is still set, so getting an object here shows that the probe's import no
  // longer leads to the seam.
  IDirect3D9* real = probeCreate();
  ASSERT_NE(real, nullptr);
  real->Release();
  EXPECT_EQ(seam.state().direct3DCreate9Calls, 1);
  // The probe is unloaded after the inner scope has ended, because restoring the slot writes into
  // the probe's own import table.
  FreeLibrary(probe);
}

TEST_F(SeamTest, WrappedDeviceIsCountedAlive) {
  MakeDevice();
  EXPECT_EQ(seam.state().liveDirect3D, 1);
  EXPECT_EQ(seam.state().liveDevices, 1);
  EXPECT_EQ(seam.Calls(Direct3D9Call::CreateDevice), 1);
  // The device keeps its IDirect3D9 alive, as the real one does.
  d3d->Release();
  // Set to null so that TearDown does not release it again. The object stays alive through the
  // reference the device holds, and both counts drop to 0 once the device goes.
  d3d = nullptr;
  EXPECT_EQ(seam.state().liveDirect3D, 1);
  device->Release();
  device = nullptr;
  EXPECT_EQ(seam.state().liveDirect3D, 0);
  EXPECT_EQ(seam.state().liveDevices, 0);
}

TEST_F(SeamTest, UnknownImportsAreNotPatched) {
  // The three lookups vary one thing at a time: a wrong function name, a wrong DLL name, and the
  // right DLL name in other letter case, which must still match.
  EXPECT_EQ(lm3::test::FindImportSlot(GetModuleHandleW(nullptr), "d3d9.dll", "NoSuchFunction"),
            nullptr);
  EXPECT_EQ(lm3::test::FindImportSlot(GetModuleHandleW(nullptr), "nosuch.dll", "Direct3DCreate9"),
            nullptr);
  EXPECT_NE(lm3::test::FindImportSlot(GetModuleHandleW(nullptr), "D3D9.DLL", "Direct3DCreate9"),
            nullptr);
}

TEST_F(SeamTest, InjectedCreationFailures) {
  seam.state().failDirect3DCreate9 = true;
  EXPECT_EQ(Direct3DCreate9(D3D_SDK_VERSION), nullptr);
  seam.state().failDirect3DCreate9 = false;

  // Results are queued per call: one entry fails one CreateDevice, and later calls reach the real
  // object.
  seam.state().createDeviceResults = {D3DERR_NOTAVAILABLE};
  d3d = Direct3DCreate9(D3D_SDK_VERSION);
  ASSERT_NE(d3d, nullptr);
  // Starts as a non-null marker, so the null check below proves that the failed creation wrote to
  // the output pointer.
  IDirect3DDevice9* failed = reinterpret_cast<IDirect3DDevice9*>(1);
  EXPECT_EQ(lm3::test::CreateTestDevice(d3d, window.handle(), kSize, kSize, &failed),
            D3DERR_NOTAVAILABLE);
  EXPECT_EQ(failed, nullptr);
  EXPECT_EQ(seam.state().liveDevices, 0);
  // The queue is spent: the next creation is real.
  ASSERT_EQ(lm3::test::CreateTestDevice(d3d, window.handle(), kSize, kSize, &device), D3D_OK);
  // Both attempts count, the injected failure as well as the real creation.
  EXPECT_EQ(seam.Calls(Direct3D9Call::CreateDevice), 2);

  seam.state().getDeviceCapsResults = {D3DERR_INVALIDCALL};
  D3DCAPS9 caps{};
  EXPECT_EQ(d3d->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps), D3DERR_INVALIDCALL);
  EXPECT_EQ(d3d->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps), D3D_OK);
}

TEST_F(SeamTest, ChosenCapabilitiesOnBothCapabilityQueries) {
  MakeDevice();
  D3DCAPS9 real{};
  // Read before any switch is set, so these are the real device's values to compare with.
  ASSERT_EQ(device->GetDeviceCaps(&real), D3D_OK);
  // Without this precondition the version checks below could pass on a weak device with the seam
  // doing nothing.
  ASSERT_GE(real.PixelShaderVersion, D3DPS_VERSION(2, 0));

  seam.state().powerOfTwoTexturesOnly = true;
  seam.state().noShaderModel2 = true;
  D3DCAPS9 fromD3d{}, fromDevice{};
  ASSERT_EQ(d3d->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &fromD3d), D3D_OK);
  ASSERT_EQ(device->GetDeviceCaps(&fromDevice), D3D_OK);
  for (const D3DCAPS9& caps : {fromD3d, fromDevice}) {
    // A device that sets both flags allows other sizes under conditions. Masking both and
    // expecting POW2 alone shows that the conditional flag was cleared too.
    EXPECT_EQ(caps.TextureCaps & (D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_NONPOW2CONDITIONAL),
              DWORD(D3DPTEXTURECAPS_POW2));
    EXPECT_LT(caps.VertexShaderVersion, D3DVS_VERSION(2, 0));
    EXPECT_LT(caps.PixelShaderVersion, D3DPS_VERSION(2, 0));
    // A capability that no switch concerns must come through unchanged.
    EXPECT_EQ(caps.MaxTextureWidth, real.MaxTextureWidth);
  }
}

TEST_F(SeamTest, PresentsADeviceWithoutShaderModel3TwoTargetsFloatTargetsOrVertexFetch) {
  MakeDevice();
  // Asks through the wrapped IDirect3D9, so the same question can be put before and after the
  // switches are set.
  auto checkFormat = [&](DWORD usage, D3DFORMAT format) {
    return d3d->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, usage,
                                  D3DRTYPE_TEXTURE, format);
  };
  // The real device has all of it, so what goes missing below is the seam's doing.
  D3DCAPS9 real{};
  ASSERT_EQ(device->GetDeviceCaps(&real), D3D_OK);
  ASSERT_GE(real.VertexShaderVersion, D3DVS_VERSION(3, 0));
  ASSERT_GE(real.PixelShaderVersion, D3DPS_VERSION(3, 0));
  ASSERT_GE(real.NumSimultaneousRTs, 2u);
  // The limit chosen below is 16, so the real one must be larger for the change to show.
  ASSERT_GT(real.MaxPointSize, 16.0f);
  ASSERT_EQ(checkFormat(D3DUSAGE_RENDERTARGET, D3DFMT_A16B16G16R16F), D3D_OK);
  ASSERT_EQ(checkFormat(D3DUSAGE_QUERY_VERTEXTEXTURE, D3DFMT_A32B32G32R32F), D3D_OK);
  ASSERT_EQ(checkFormat(D3DUSAGE_QUERY_VERTEXTEXTURE, D3DFMT_A16B16G16R16F), D3D_OK);

  seam.state().noShaderModel3 = true;
  seam.state().singleRenderTarget = true;
  seam.state().maxPointSize = 16.0f;
  seam.state().refusedRenderTargetFormats = {D3DFMT_A16B16G16R16F};
  seam.state().refusedVertexTextureFormats = {D3DFMT_A32B32G32R32F};

  D3DCAPS9 fromD3d{}, fromDevice{};
  ASSERT_EQ(d3d->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &fromD3d), D3D_OK);
  ASSERT_EQ(device->GetDeviceCaps(&fromDevice), D3D_OK);
  for (const D3DCAPS9& caps : {fromD3d, fromDevice}) {
    // noShaderModel3 lowers the versions to exactly 2.0, whereas noShaderModel2 in the test above
    // takes them below 2.0.
    EXPECT_EQ(caps.VertexShaderVersion, DWORD(D3DVS_VERSION(2, 0)));
    EXPECT_EQ(caps.PixelShaderVersion, DWORD(D3DPS_VERSION(2, 0)));
    EXPECT_EQ(caps.NumSimultaneousRTs, 1u);
    EXPECT_EQ(caps.MaxPointSize, 16.0f);
    EXPECT_EQ(caps.MaxTextureWidth, real.MaxTextureWidth);
  }

  // Only the chosen usage of the chosen format is refused.
  struct FormatCase {
    DWORD usage;
    D3DFORMAT format;
    HRESULT expected;
  };
  // Each refused pair is set beside the same format with another usage. A16B16G16R16F, for
  // example, is refused as a render target but still accepted as a vertex texture and as a plain
  // texture.
  const FormatCase formatCases[] = {
      {D3DUSAGE_RENDERTARGET, D3DFMT_A16B16G16R16F, D3DERR_NOTAVAILABLE},
      {D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3D_OK},
      {0, D3DFMT_A16B16G16R16F, D3D_OK},
      {D3DUSAGE_QUERY_VERTEXTEXTURE, D3DFMT_A32B32G32R32F, D3DERR_NOTAVAILABLE},
      {D3DUSAGE_QUERY_VERTEXTEXTURE, D3DFMT_A16B16G16R16F, D3D_OK},
      {0, D3DFMT_A32B32G32R32F, D3D_OK},
  };
  for (const FormatCase& c : formatCases) {
    EXPECT_EQ(checkFormat(c.usage, c.format), c.expected)
        << "usage " << c.usage << ", format " << c.format;
  }

  // Creating what the device lacks fails as it would on such a device.
  IDirect3DTexture9* floatTarget = reinterpret_cast<IDirect3DTexture9*>(1);
  // Creation reports D3DERR_INVALIDCALL, while the format query for the same pair reports
  // D3DERR_NOTAVAILABLE. The marker pointer must be overwritten with null, as in the creation
  // failure test.
  EXPECT_EQ(device->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A16B16G16R16F,
                                  D3DPOOL_DEFAULT, &floatTarget, nullptr),
            D3DERR_INVALIDCALL);
  EXPECT_EQ(floatTarget, nullptr);
  IDirect3DSurface9* floatSurface = reinterpret_cast<IDirect3DSurface9*>(1);
  EXPECT_EQ(device->CreateRenderTarget(4, 4, D3DFMT_A16B16G16R16F, D3DMULTISAMPLE_NONE, 0, FALSE,
                                       &floatSurface, nullptr),
            D3DERR_INVALIDCALL);
  EXPECT_EQ(floatSurface, nullptr);
  // A refused creation must not be entered in the count of live resources.
  EXPECT_EQ(seam.LiveDefaultPoolResources(), 0);

  IDirect3DTexture9* target = nullptr;
  ASSERT_EQ(device->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                  &target, nullptr),
            D3D_OK);
  Releaser<IDirect3DTexture9> releaseTarget(target);
  IDirect3DSurface9* surface = nullptr;
  ASSERT_EQ(target->GetSurfaceLevel(0, &surface), D3D_OK);
  Releaser<IDirect3DSurface9> releaseSurface(surface);
  // The same surface is refused at index 1 and accepted at index 0, so it is the index that is
  // refused and not the surface.
  EXPECT_EQ(device->SetRenderTarget(1, surface), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->SetRenderTarget(0, surface), D3D_OK);
}

TEST_F(SeamTest, QueuedPresentAndCooperativeLevelResultsComeFirst) {
  MakeDevice();
  seam.state().presentResults = {D3DERR_DEVICELOST};
  // The order is that of a real loss: lost first, then ready for a reset, then working again. Each
  // call takes one entry from the front, and the real device answers once the queue is empty.
  seam.state().cooperativeLevelResults = {D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET};
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
  EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
  // Calls answered from a queue are counted like those that reach the device: 1 injected and 1
  // real Present, 2 injected and 1 real cooperative level check.
  EXPECT_EQ(seam.Calls(Device9Call::Present), 2);
  EXPECT_EQ(seam.Calls(Device9Call::TestCooperativeLevel), 3);
}

TEST_F(SeamTest, InjectedResetFailureLeavesTheRealDeviceAlone) {
  MakeDevice();
  D3DPRESENT_PARAMETERS parameters{};
  parameters.BackBufferWidth = kSize;
  parameters.BackBufferHeight = kSize;
  parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
  parameters.hDeviceWindow = window.handle();
  parameters.Windowed = TRUE;
  seam.state().resetResults = {D3DERR_DRIVERINTERNALERROR};
  EXPECT_EQ(device->Reset(&parameters), D3DERR_DRIVERINTERNALERROR);
  // In Direct3D 9 a Reset that fails on the device leaves it in need of another one. D3D_OK here
  // therefore shows that the injected failure never reached it.
  EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
  EXPECT_EQ(device->Reset(&parameters), D3D_OK);
  EXPECT_EQ(seam.Calls(Device9Call::Reset), 2);
}

TEST_F(SeamTest, LiveDefaultPoolResourcesAreCounted) {
  MakeDevice();
  IDirect3DTexture9* target = nullptr;
  IDirect3DTexture9* managed = nullptr;
  IDirect3DVertexBuffer9* buffer = nullptr;
  IDirect3DSurface9* surface = nullptr;
  IDirect3DSurface9* systemCopy = nullptr;
  ASSERT_EQ(device->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                  &target, nullptr),
            D3D_OK);
  ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &managed, nullptr),
            D3D_OK);
  ASSERT_EQ(device->CreateVertexBuffer(64, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0,
                                       D3DPOOL_DEFAULT, &buffer, nullptr),
            D3D_OK);
  ASSERT_EQ(device->CreateRenderTarget(4, 4, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, FALSE,
                                       &surface, nullptr),
            D3D_OK);
  ASSERT_EQ(device->CreateOffscreenPlainSurface(4, 4, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM,
                                                &systemCopy, nullptr),
            D3D_OK);
  // The three are target, buffer and surface; CreateRenderTarget takes no pool argument and uses
  // the default pool. The managed texture and the system memory surface survive a reset and are
  // left out.
  EXPECT_EQ(seam.LiveDefaultPoolResources(), 3);

  // A reset with live default-pool objects fails on the real device, and
  // succeeds once they are gone: the fact device-loss handling depends on.
  D3DPRESENT_PARAMETERS parameters{};
  parameters.BackBufferWidth = kSize;
  parameters.BackBufferHeight = kSize;
  parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
  parameters.hDeviceWindow = window.handle();
  parameters.Windowed = TRUE;
  EXPECT_TRUE(FAILED(device->Reset(&parameters)));

  target->Release();
  buffer->Release();
  // What remains is the surface from CreateRenderTarget. The two releases after it, of managed and
  // systemCopy, do not affect this count.
  EXPECT_EQ(seam.LiveDefaultPoolResources(), 1);
  surface->Release();
  managed->Release();
  systemCopy->Release();
  EXPECT_EQ(seam.LiveDefaultPoolResources(), 0);
  // Also shows that the failed attempt above did no lasting harm: with the same parameters the
  // device resets once nothing is left in the default pool.
  EXPECT_EQ(device->Reset(&parameters), D3D_OK);
}

TEST_F(SeamTest, EveryDeviceCallIsCountedAndLoggedInOrder) {
  MakeDevice();
  // Drops whatever was recorded while the device was made, so the counts below cover these three
  // calls alone.
  seam.ClearCalls();
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF336699, 1.0f, 0);
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  device->SetRenderState(D3DRS_ZENABLE, FALSE);
  EXPECT_EQ(seam.Calls(Device9Call::SetRenderState), 2);
  EXPECT_EQ(seam.DeviceCallCount(), 3);
  EXPECT_EQ(seam.state().clearColours, std::vector<D3DCOLOR>{0xFF336699});
  // Counts and log are checked before ReadBackBuffer, which works on the same wrapped device and
  // so may add calls of its own.
  EXPECT_EQ(seam.Log().Calls(),
            (std::vector<Device9Call>{Device9Call::Clear, Device9Call::SetRenderState,
                                      Device9Call::SetRenderState}));
  // The calls reached the real device.
  std::vector<uint32_t> pixels = lm3::test::ReadBackBuffer(device);
  // Must be fatal, because pixels[0] is read next.
  ASSERT_EQ(pixels.size(), size_t(kSize * kSize));
  // The top byte is masked off, so the result does not depend on what the back buffer keeps there.
  EXPECT_EQ(pixels[0] & 0xFFFFFF, 0x336699u);
  // The device hands back the wrapper, not the real IDirect3D9.
  IDirect3D9* parent = nullptr;
  // GetDirect3D adds a reference, which the Release below gives back; otherwise TearDown would
  // find a live IDirect3D9.
  ASSERT_EQ(device->GetDirect3D(&parent), D3D_OK);
  EXPECT_EQ(parent, d3d);
  parent->Release();
}

// Position-only vertices, a vertex program that moves them by c4 and a pixel
// program that paints c0, so the picture shows the calls reached the device.
struct Position {
  // Three packed floats, 12 bytes, matching D3DFVF_XYZ. The vertex shader reads the absent w as 1.
  float x, y, z;
};
// The offset is added to all four components, so c4 must have w = 0 for the position to keep w =
// 1.
const char kOffsetVs[] =
    "vs_2_0\n"
    "dcl_position v0\n"
    "add oPos, v0, c4\n";
// The colour comes from c0 alone, so a painted pixel also proves that the pixel shader constant
// arrived.
const char kConstantPs[] =
    "ps_2_0\n"
    "mov oC0, c0\n";

TEST_F(SeamTest, LogsTheArgumentsOfStateShaderConstantAndDrawCallsInOrder) {
  MakeDevice();
  std::vector<uint32_t> vsCode = lm3::shader_asm::Assemble(kOffsetVs).tokens;
  std::vector<uint32_t> psCode = lm3::shader_asm::Assemble(kConstantPs).tokens;
  IDirect3DVertexShader9* vs = nullptr;
  IDirect3DPixelShader9* ps = nullptr;
  IDirect3DTexture9* texture = nullptr;
  IDirect3DVertexBuffer9* vertices = nullptr;
  IDirect3DIndexBuffer9* indices = nullptr;
  // The releasers run when the test body ends, before TearDown releases the device and checks what
  // is still alive.
  Releaser<IDirect3DVertexShader9> releaseVs(vs);
  Releaser<IDirect3DPixelShader9> releasePs(ps);
  Releaser<IDirect3DTexture9> releaseTexture(texture);
  Releaser<IDirect3DVertexBuffer9> releaseVertices(vertices);
  Releaser<IDirect3DIndexBuffer9> releaseIndices(indices);
  ASSERT_EQ(device->CreateVertexShader(reinterpret_cast<const DWORD*>(vsCode.data()), &vs), D3D_OK);
  ASSERT_EQ(device->CreatePixelShader(reinterpret_cast<const DWORD*>(psCode.data()), &ps), D3D_OK);
  ASSERT_EQ(device->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr),
            D3D_OK);
  // A strip covering clip space, three times over in the buffer and after a
  // degenerate triangle in the indices, so that every start and base shows.
  const Position quad[] = {{-1, -1, 0.5f}, {-1, 1, 0.5f}, {1, -1, 0.5f}, {1, 1, 0.5f}};
  // Indices 0 to 2 form the degenerate triangle 0, 0, 0. The list from index 3 on, 0 1 2 and 2 1
  // 3, covers the same square as the strip.
  const WORD quadIndices[] = {0, 0, 0, 0, 1, 2, 2, 1, 3};
  ASSERT_EQ(device->CreateVertexBuffer(sizeof quad * 3, D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED,
                                       &vertices, nullptr),
            D3D_OK);
  ASSERT_EQ(device->CreateIndexBuffer(sizeof quadIndices, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16,
                                      D3DPOOL_MANAGED, &indices, nullptr),
            D3D_OK);
  void* data = nullptr;
  ASSERT_EQ(vertices->Lock(0, 0, &data, 0), D3D_OK);
  // Vertices 0 to 3, 4 to 7 and 8 to 11 are equal copies, so the draws can use a start of 4 and a
  // base of 8 and still paint the same square.
  for (int copy = 0; copy < 3; ++copy)
    std::memcpy(static_cast<char*>(data) + copy * sizeof quad, quad, sizeof quad);
  vertices->Unlock();
  ASSERT_EQ(indices->Lock(0, 0, &data, 0), D3D_OK);
  std::memcpy(data, quadIndices, sizeof quadIndices);
  indices->Unlock();

  // Two registers: c4 is zero and leaves the square in place, while c5 is not read by the program
  // and holds distinct values that are checked further down.
  const float offset[8] = {0, 0, 0, 0, 9, 8, 7, 6};
  const float colour[4] = {0.0f, 1.0f, 0.0f, 1.0f};
  seam.ClearCalls();
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  device->BeginScene();
  // With culling off, the winding of the triangles does not matter to the picture.
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device->SetRenderState(D3DRS_ZENABLE, FALSE);
  device->SetSamplerState(1, D3DSAMP_ADDRESSU, D3DTADDRESS_MIRROR);
  device->SetSamplerState(D3DVERTEXTEXTURESAMPLER0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  device->SetTexture(1, texture);
  // Binding the texture and then null gives two log entries, so unbinding must be recorded as
  // well.
  device->SetTexture(1, nullptr);
  device->SetFVF(D3DFVF_XYZ);
  device->SetVertexShader(vs);
  device->SetPixelShader(ps);
  device->SetVertexShaderConstantF(4, offset, 2);
  device->SetPixelShaderConstantF(0, colour, 1);
  device->SetStreamSource(0, vertices, 0, sizeof(Position));
  device->SetIndices(indices);
  // Starts at vertex 4, the second copy of the square; the two draws from buffers must come before
  // the UP draws, since DrawPrimitiveUP leaves stream 0 unset in Direct3D 9.
  device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 4, 2);
  // Base 8 selects the third copy and start index 3 skips the degenerate triangle: index 0 reads
  // vertex 8, index 3 reads vertex 11.
  device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 8, 0, 4, 3, 2);
  device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(Position));
  // Here the start is given by moving the index pointer on by 3, so the log has no start index to
  // show for this draw.
  device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 4, 2, quadIndices + 3, D3DFMT_INDEX16, quad,
                                 sizeof(Position));
  device->EndScene();

  // A reference to the seam's own log, not a copy, so the checks that use it have to come before
  // ClearCalls.
  const lm3::test::DeviceCallLog& log = seam.Log();
  EXPECT_EQ(log.RenderStates(),
            (std::vector<RenderStateArgs>{{D3DRS_CULLMODE, D3DCULL_NONE}, {D3DRS_ZENABLE, FALSE}}));
  EXPECT_EQ(log.SamplerStates(),
            (std::vector<SamplerStateArgs>{
                {1, D3DSAMP_ADDRESSU, D3DTADDRESS_MIRROR},
                {D3DVERTEXTEXTURESAMPLER0, D3DSAMP_MAGFILTER, D3DTEXF_POINT}}));
  EXPECT_EQ(log.Textures(), (std::vector<TextureArgs>{{1, texture}, {1, nullptr}}));
  EXPECT_EQ(log.VertexShaders(), std::vector<ShaderArgs>{{vs}});
  EXPECT_EQ(log.PixelShaders(), std::vector<ShaderArgs>{{ps}});
  ASSERT_EQ(log.VertexShaderConstants().size(), 1u);
  EXPECT_EQ(log.VertexShaderConstants()[0],
            (ShaderConstantArgs{4, std::vector<float>(offset, offset + 8)}));
  // count() is in registers of four floats: 8 floats make 2.
  EXPECT_EQ(log.VertexShaderConstants()[0].count(), 2u);
  EXPECT_EQ(log.PixelShaderConstants(),
            (std::vector<ShaderConstantArgs>{{0, std::vector<float>(colour, colour + 4)}}));

  DrawArgs strip;
  strip.type = D3DPT_TRIANGLESTRIP;
  strip.primitiveCount = 2;
  strip.startVertex = 4;
  // The type is not set here although the call passed D3DPT_TRIANGLELIST, so the comparison relies
  // on that being the default of DrawArgs. Fields that do not apply to a kind of draw likewise
  // stay at their defaults; stride, for instance, is set for the two UP draws alone.
  DrawArgs indexed;
  indexed.primitiveCount = 2;
  indexed.baseVertex = 8;
  indexed.vertexCount = 4;
  indexed.startIndex = 3;
  DrawArgs stripUp;
  stripUp.type = D3DPT_TRIANGLESTRIP;
  stripUp.primitiveCount = 2;
  stripUp.stride = sizeof(Position);
  DrawArgs indexedUp;
  indexedUp.primitiveCount = 2;
  indexedUp.vertexCount = 4;
  indexedUp.stride = sizeof(Position);
  EXPECT_EQ(log.Draws(), (std::vector<DrawArgs>{strip, indexed, stripUp, indexedUp}));

  // The filter keeps the order across kinds: programs and constants before the draws.
  std::vector<Device9Call> bindsAndDraws;
  for (const DeviceCallEntry& entry :
       log.Of({Device9Call::SetVertexShader, Device9Call::SetPixelShaderConstantF,
               Device9Call::DrawPrimitive, Device9Call::DrawIndexedPrimitiveUP})) {
    bindsAndDraws.push_back(entry.call);
  }
  EXPECT_EQ(bindsAndDraws, (std::vector<Device9Call>{
                               Device9Call::SetVertexShader, Device9Call::SetPixelShaderConstantF,
                               Device9Call::DrawPrimitive, Device9Call::DrawIndexedPrimitiveUP}));
  // Calls without kept arguments are in the log by name.
  EXPECT_EQ(log.Calls().front(), Device9Call::Clear);
  // The log and the counter must agree: each counted call has one entry, with or without kept
  // arguments.
  EXPECT_EQ(log.size(), size_t(seam.DeviceCallCount()));

  // The logged calls reached the real device unchanged.
  float readBack[4] = {};
  // Reads back c5, the second register of the two set from c4 on, so a call cut short to one
  // register would show.
  ASSERT_EQ(device->GetVertexShaderConstantF(5, readBack, 1), D3D_OK);
  EXPECT_EQ(std::vector<float>(readBack, readBack + 4), std::vector<float>(offset + 4, offset + 8));
  std::vector<uint32_t> pixels = lm3::test::ReadBackBuffer(device);
  ASSERT_EQ(pixels.size(), size_t(kSize * kSize));
  // Index 128 + 8 = 136 is column 8 of row 8, near the middle. The frame was cleared to black, so
  // green shows that drawing took place, but not which of the four draws did it, since they cover
  // the same area.
  EXPECT_EQ(pixels[kSize * kSize / 2 + kSize / 2] & 0xFFFFFF, 0x00FF00u);

  // The shaders are unbound here, before the releasers at the end of the test give up their
  // references.
  device->SetVertexShader(nullptr);
  device->SetPixelShader(nullptr);
  seam.ClearCalls();
  EXPECT_EQ(seam.Log().size(), 0u);
}

}  // namespace
