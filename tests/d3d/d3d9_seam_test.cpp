// The Direct3D 9 seam: installed into this executable's own import of
// Direct3DCreate9, it hands out wrappers of the real device that count,
// track and inject while the real device does the work.
#include <gtest/gtest.h>

#include <windows.h>
#include <d3d9.h>

#include "tests/d3d_support/d3d9_seam.h"
#include "tests/d3d_support/test_device.h"

namespace {

using lm3::test::D3D9Seam;
using lm3::test::D3D9SeamInstallation;
using lm3::test::Device9Call;
using lm3::test::Direct3D9Call;
using lm3::test::Releaser;

constexpr int kSize = 16;

struct SeamTest : ::testing::Test {
  D3D9Seam seam;
  D3D9SeamInstallation installation{seam, GetModuleHandleW(nullptr)};
  lm3::test::TestWindow window{kSize, kSize};
  IDirect3D9* d3d = nullptr;
  IDirect3DDevice9* device = nullptr;

  void SetUp() override {
    ASSERT_TRUE(installation.installed());
    ASSERT_NE(window.handle(), nullptr);
  }
  void TearDown() override {
    if (device) device->Release();
    if (d3d) d3d->Release();
    EXPECT_EQ(seam.state().liveDevices, 0);
    EXPECT_EQ(seam.state().liveDirect3D, 0);
  }
  // A device made the way code under test makes one: plain Direct3DCreate9.
  void MakeDevice() {
    d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    ASSERT_EQ(lm3::test::CreateTestDevice(d3d, window.handle(), kSize, kSize, &device), D3D_OK);
  }
};

TEST(SeamInstallation, RedirectsTheModulesOwnImportWhileItLives) {
  D3D9Seam seam;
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
  EXPECT_EQ(*slot, real);
  IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
  ASSERT_NE(d3d, nullptr);
  d3d->Release();
  EXPECT_EQ(seam.state().direct3DCreate9Calls, 1);
}

TEST(SeamInstallation, PatchesAnotherModuleAndOnlyThatModule) {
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
    seam.state().failDirect3DCreate9 = true;
    EXPECT_EQ(probeCreate(), nullptr);
    // This executable's own import is not patched.
    IDirect3D9* own = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(own, nullptr);
    own->Release();
    EXPECT_EQ(seam.state().direct3DCreate9Calls, 1);
  }
  IDirect3D9* real = probeCreate();
  ASSERT_NE(real, nullptr);
  real->Release();
  EXPECT_EQ(seam.state().direct3DCreate9Calls, 1);
  FreeLibrary(probe);
}

TEST_F(SeamTest, WrappedDeviceIsCountedAlive) {
  MakeDevice();
  EXPECT_EQ(seam.state().liveDirect3D, 1);
  EXPECT_EQ(seam.state().liveDevices, 1);
  EXPECT_EQ(seam.Calls(Direct3D9Call::CreateDevice), 1);
  // The device keeps its IDirect3D9 alive, as the real one does.
  d3d->Release();
  d3d = nullptr;
  EXPECT_EQ(seam.state().liveDirect3D, 1);
  device->Release();
  device = nullptr;
  EXPECT_EQ(seam.state().liveDirect3D, 0);
  EXPECT_EQ(seam.state().liveDevices, 0);
}

TEST_F(SeamTest, UnknownImportsAreNotPatched) {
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

  seam.state().createDeviceResults = {D3DERR_NOTAVAILABLE};
  d3d = Direct3DCreate9(D3D_SDK_VERSION);
  ASSERT_NE(d3d, nullptr);
  IDirect3DDevice9* failed = reinterpret_cast<IDirect3DDevice9*>(1);
  EXPECT_EQ(lm3::test::CreateTestDevice(d3d, window.handle(), kSize, kSize, &failed),
            D3DERR_NOTAVAILABLE);
  EXPECT_EQ(failed, nullptr);
  EXPECT_EQ(seam.state().liveDevices, 0);
  // The queue is spent: the next creation is real.
  ASSERT_EQ(lm3::test::CreateTestDevice(d3d, window.handle(), kSize, kSize, &device), D3D_OK);
  EXPECT_EQ(seam.Calls(Direct3D9Call::CreateDevice), 2);

  seam.state().getDeviceCapsResults = {D3DERR_INVALIDCALL};
  D3DCAPS9 caps{};
  EXPECT_EQ(d3d->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps), D3DERR_INVALIDCALL);
  EXPECT_EQ(d3d->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps), D3D_OK);
}

TEST_F(SeamTest, ChosenCapabilitiesOnBothCapabilityQueries) {
  MakeDevice();
  D3DCAPS9 real{};
  ASSERT_EQ(device->GetDeviceCaps(&real), D3D_OK);
  ASSERT_GE(real.PixelShaderVersion, D3DPS_VERSION(2, 0));

  seam.state().powerOfTwoTexturesOnly = true;
  seam.state().noShaderModel2 = true;
  D3DCAPS9 fromD3d{}, fromDevice{};
  ASSERT_EQ(d3d->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &fromD3d), D3D_OK);
  ASSERT_EQ(device->GetDeviceCaps(&fromDevice), D3D_OK);
  for (const D3DCAPS9& caps : {fromD3d, fromDevice}) {
    EXPECT_EQ(caps.TextureCaps & (D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_NONPOW2CONDITIONAL),
              DWORD(D3DPTEXTURECAPS_POW2));
    EXPECT_LT(caps.VertexShaderVersion, D3DVS_VERSION(2, 0));
    EXPECT_LT(caps.PixelShaderVersion, D3DPS_VERSION(2, 0));
    EXPECT_EQ(caps.MaxTextureWidth, real.MaxTextureWidth);
  }
}

TEST_F(SeamTest, QueuedPresentAndCooperativeLevelResultsComeFirst) {
  MakeDevice();
  seam.state().presentResults = {D3DERR_DEVICELOST};
  seam.state().cooperativeLevelResults = {D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET};
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
  EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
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
  EXPECT_EQ(seam.LiveDefaultPoolResources(), 1);
  surface->Release();
  managed->Release();
  systemCopy->Release();
  EXPECT_EQ(seam.LiveDefaultPoolResources(), 0);
  EXPECT_EQ(device->Reset(&parameters), D3D_OK);
}

TEST_F(SeamTest, EveryDeviceCallIsCountedAndLoggedInOrder) {
  MakeDevice();
  seam.ClearCalls();
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF336699, 1.0f, 0);
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  device->SetRenderState(D3DRS_ZENABLE, FALSE);
  EXPECT_EQ(seam.Calls(Device9Call::SetRenderState), 2);
  EXPECT_EQ(seam.DeviceCallCount(), 3);
  EXPECT_EQ(seam.state().clearColours, std::vector<D3DCOLOR>{0xFF336699});
  EXPECT_EQ(seam.state().deviceCallLog,
            (std::vector<Device9Call>{Device9Call::Clear, Device9Call::SetRenderState,
                                      Device9Call::SetRenderState}));
  // The calls reached the real device.
  std::vector<uint32_t> pixels = lm3::test::ReadBackBuffer(device);
  ASSERT_EQ(pixels.size(), size_t(kSize * kSize));
  EXPECT_EQ(pixels[0] & 0xFFFFFF, 0x336699u);
  // The device hands back the wrapper, not the real IDirect3D9.
  IDirect3D9* parent = nullptr;
  ASSERT_EQ(device->GetDirect3D(&parent), D3D_OK);
  EXPECT_EQ(parent, d3d);
  parent->Release();
}

}  // namespace
