// The device adaptor on the real device: creation and its failures, the
// fixed state, the frame with its hand-over, and device loss and reset
// driven through the Direct3D seam.
#include <gtest/gtest.h>

#include <string>

#include "plugin/d3d/error_names.h"
#include "tests/d3d/adaptor_fixture.h"

namespace lm3::test {
namespace {

// Keeps the low byte of each character, enough for the ASCII messages compared here, and gives
// gtest a narrow string to print when a comparison fails.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// Runs `action`, which must raise a host exception, and returns its message.
template <typename Action>
std::wstring HostExceptionMessage(Action action) {
  try {
    action();
  } catch (const HostException& e) {
    return e.message;
  }
  // Returned when the action raises nothing; it matches no expected message, so a missing
  // exception fails the caller's comparison. Another type of exception passes through to gtest.
  return L"(no exception)";
}

std::vector<float> VertexConstant(IDirect3DDevice9* device, UINT index) {
  // Starts as four zeros, one register's worth of floats. The device must have been made without
  // D3DCREATE_PUREDEVICE, since a pure device doesn't answer state queries such as this.
  std::vector<float> value(4);
  device->GetVertexShaderConstantF(index, value.data(), 1);
  return value;
}

TEST_F(AdaptorTest, DeviceIsCreatedWindowedWithALockableBackBuffer) {
  MakeAdaptor(200, 100);
  EXPECT_EQ(adaptor->GetTargetWidth(), 200);
  EXPECT_EQ(adaptor->GetTargetHeight(), 100);
  IDirect3DSwapChain9* chain = nullptr;
  ASSERT_EQ(device()->GetSwapChain(0, &chain), D3D_OK);
  D3DPRESENT_PARAMETERS pp{};
  chain->GetPresentParameters(&pp);
  chain->Release();
  EXPECT_EQ(pp.BackBufferWidth, 200u);
  EXPECT_EQ(pp.BackBufferHeight, 100u);
  EXPECT_EQ(pp.SwapEffect, D3DSWAPEFFECT_DISCARD);
  EXPECT_EQ(pp.hDeviceWindow, window.handle());
  EXPECT_TRUE(pp.Windowed);
  EXPECT_TRUE(pp.EnableAutoDepthStencil);
  EXPECT_EQ(pp.AutoDepthStencilFormat, D3DFMT_D24S8);
  // Only the one bit is compared, so that other presentation flags may be set beside it. Back
  // buffer surfaces can be locked only with this flag.
  EXPECT_EQ(pp.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER,
            DWORD(D3DPRESENTFLAG_LOCKABLE_BACKBUFFER));
  EXPECT_EQ(pp.PresentationInterval, D3DPRESENT_INTERVAL_IMMEDIATE);
  D3DDEVICE_CREATION_PARAMETERS creation{};
  device()->GetCreationParameters(&creation);
  EXPECT_EQ(creation.DeviceType, D3DDEVTYPE_HAL);
  EXPECT_EQ(creation.BehaviorFlags & D3DCREATE_HARDWARE_VERTEXPROCESSING,
            DWORD(D3DCREATE_HARDWARE_VERTEXPROCESSING));
}

TEST_F(AdaptorTest, FixedStateMatchesBlendModeZeroWithThePresentationShaders) {
  MakeAdaptor(64, 64);
  DWORD value = 0;
  // Colour is source times alpha plus target times (1 - alpha). Alpha has its own factors, ONE and
  // INVSRCALPHA, so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. With
  // the reference 0 and GREATER, the alpha test drops just the pixels whose alpha is 0.
  const std::pair<D3DRENDERSTATETYPE, DWORD> states[] = {
      {D3DRS_CULLMODE, D3DCULL_NONE},
      {D3DRS_ZENABLE, FALSE},
      {D3DRS_ALPHAREF, 0},
      {D3DRS_ALPHATESTENABLE, TRUE},
      {D3DRS_ALPHAFUNC, D3DCMP_GREATER},
      {D3DRS_SEPARATEALPHABLENDENABLE, TRUE},
      {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
      {D3DRS_BLENDOP, D3DBLENDOP_ADD},
      {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
      {D3DRS_ALPHABLENDENABLE, TRUE},
      {D3DRS_BLENDOPALPHA, D3DBLENDOP_ADD},
      {D3DRS_SRCBLENDALPHA, D3DBLEND_ONE},
      {D3DRS_DESTBLENDALPHA, D3DBLEND_INVSRCALPHA},
      {D3DRS_WRAP0, 0},
      {D3DRS_LIGHTING, FALSE},
  };
  for (const auto& [state, expected] : states) {
    device()->GetRenderState(state, &value);
    EXPECT_EQ(value, expected) << "render state " << state;
  }
  device()->GetFVF(&value);
  EXPECT_EQ(value, DWORD(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1));
  device()->GetSamplerState(0, D3DSAMP_ADDRESSU, &value);
  EXPECT_EQ(value, DWORD(D3DTADDRESS_CLAMP));
  device()->GetSamplerState(1, D3DSAMP_MINFILTER, &value);
  EXPECT_EQ(value, DWORD(D3DTEXF_LINEAR));
  // The getters add a reference to what they return, so both shaders are released below; left
  // unreleased, they would outlive the adaptor.
  IDirect3DVertexShader9* vs = nullptr;
  IDirect3DPixelShader9* ps = nullptr;
  device()->GetVertexShader(&vs);
  device()->GetPixelShader(&ps);
  EXPECT_NE(vs, nullptr);
  EXPECT_NE(ps, nullptr);
  if (vs) vs->Release();
  if (ps) ps->Release();
  // Register 4 holds 0.5 plus half a texel: 0.5 / 64 + 0.5 = 0.5078125 in both directions for a 64
  // x 64 target.
  EXPECT_EQ(VertexConstant(device(), 4),
            (std::vector<float>{float(0.5 / 64 + 0.5), float(0.5 / 64 + 0.5), 0, 0}));
}

TEST_F(AdaptorTest, HalfTexelConstantUsesPowerOfTwoSizesWhereTheDeviceDemandsThem) {
  seam.state().powerOfTwoTexturesOnly = true;
  MakeAdaptor(800, 600);
  // 800 and 600 both go down to 512, the largest power of two not above them, so x and y get the
  // same 0.5 / 512 + 0.5 = 0.5009765625.
  EXPECT_EQ(VertexConstant(device(), 4),
            (std::vector<float>{float(0.5 / 512 + 0.5), float(0.5 / 512 + 0.5), 0, 0}));
  std::vector<uint32_t> backBuffer = ReadBackBuffer(device());
  EXPECT_EQ(backBuffer.size(), size_t(800 * 600));
  adaptor.reset();

  // The first adaptor is gone before the flag changes, so the second one is built wholly under the
  // new answer and its constant uses 800 and 600 separately: 0.500625 and about 0.500833.
  seam.state().powerOfTwoTexturesOnly = false;
  MakeAdaptor(800, 600);
  EXPECT_EQ(VertexConstant(device(), 4),
            (std::vector<float>{float(0.5 / 800 + 0.5), float(0.5 / 600 + 0.5), 0, 0}));
}

TEST_F(AdaptorTest, ClearIsOpaqueWhateverTheClearColoursAlpha) {
  MakeAdaptor(32, 32);
  Dib dib(32, 32);
  ASSERT_TRUE(dib.valid());
  for (uint32_t colour : {0x00336699u, 0x80336699u, 0x00000000u}) {
    // Emptied on each turn so that back() below can only come from this frame's clear. For
    // 0x80336699 the recorded colour is 0xFF336699 and the bitmap shows 0x336699.
    seam.state().clearColours.clear();
    adaptor->SetClearColor(colour);
    adaptor->BeginFrame();
    EXPECT_EQ(adaptor->EndFrame(dib.dc(), nullptr), kDeviceWorking);
    ASSERT_FALSE(seam.state().clearColours.empty());
    EXPECT_EQ(seam.state().clearColours.back(), 0xFF000000u | (colour & 0xFFFFFF));
    EXPECT_EQ(dib.Rgb(0, 0), colour & 0xFFFFFF);
    EXPECT_EQ(dib.Rgb(31, 31), colour & 0xFFFFFF);
  }
}

TEST_F(AdaptorTest, EndFrameWithoutADeviceContextPresents) {
  MakeAdaptor(32, 32);
  adaptor->BeginFrame();
  EXPECT_EQ(adaptor->EndFrame(nullptr, nullptr), kDeviceWorking);
  // The first argument picks the way out: with a null device context the frame is presented and
  // the back buffer isn't fetched for reading.
  EXPECT_EQ(seam.Calls(Device9Call::Present), 1);
  EXPECT_EQ(seam.Calls(Device9Call::GetBackBuffer), 0);
}

TEST_F(AdaptorTest, CreationFailuresRaiseTheirMessagesAndLeakNothing) {
  struct Case {
    const char* what;
    void (*inject)(D3D9SeamState&);
    const wchar_t* message;
  };
  const Case cases[] = {
      {"Direct3DCreate9", [](D3D9SeamState& s) { s.failDirect3DCreate9 = true; },
       L"Direct3DCreate9() failed."},
      {"GetDeviceCaps", [](D3D9SeamState& s) { s.getDeviceCapsResults = {D3DERR_INVALIDCALL}; },
       L"Direct3DCreate9::GetDeviceCaps() failed."},
      {"CreateDevice", [](D3D9SeamState& s) { s.createDeviceResults = {D3DERR_NOTAVAILABLE}; },
       L"Direct3DCreate9::CreateDevice() failed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.inject(seam.state());
    // When a constructor throws, the object's destructor doesn't run. The zero counts below
    // therefore show that the constructor itself let go of what it had made, for example the
    // IDirect3D9 object when CreateDevice fails.
    EXPECT_EQ(
        Narrow(HostExceptionMessage([&] { D3DAdaptor failing(window.handle(), 32, 32, 0, 0); })),
        Narrow(c.message));
    EXPECT_EQ(seam.state().liveDirect3D, 0);
    EXPECT_EQ(seam.state().liveDevices, 0);
    // This flag holds until it is cleared, while the other two cases queue a single result that
    // the failed call has used up.
    seam.state().failDirect3DCreate9 = false;
    // The next try, as the next frame makes it, works.
    MakeAdaptor(32, 32);
    EXPECT_NE(adaptor->GetDevice(), nullptr);
    adaptor.reset();
  }
}

// Present reports a lost device; TestCooperativeLevel decides what follows.
TEST_F(AdaptorTest, LostPresentWithAWorkingDeviceCountsAsHandedOver) {
  MakeAdaptor(32, 32);
  seam.state().presentResults = {D3DERR_DEVICELOST};
  // Queued results are taken one per call. The first EndFrame uses up both entries, so the second
  // frame's Present succeeds and has no cause to poll, which leaves TestCooperativeLevel at 1
  // call.
  seam.state().cooperativeLevelResults = {D3D_OK};
  adaptor->BeginFrame();
  EXPECT_EQ(adaptor->EndFrame(nullptr, nullptr), kDeviceWorking);
  EXPECT_FALSE(adaptor->IsDeviceLost());
  adaptor->BeginFrame();
  EXPECT_EQ(adaptor->EndFrame(nullptr, nullptr), kDeviceWorking);
  EXPECT_EQ(seam.Calls(Device9Call::Present), 2);
  EXPECT_EQ(seam.Calls(Device9Call::TestCooperativeLevel), 1);
}

TEST_F(AdaptorTest, LossIsReportedBeforeAnyResetEvenWhenResettableAtOnce) {
  MakeAdaptor(32, 32);
  // A holder's default-pool object: a reset fails while it lives.
  IDirect3DTexture9* childObject = nullptr;
  ASSERT_EQ(device()->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                    D3DPOOL_DEFAULT, &childObject, nullptr),
            D3D_OK);
  seam.state().presentResults = {D3DERR_DEVICELOST};
  // EndFrame takes the first entry when Present fails, CheckDevice the second. The device could be
  // reset at once, yet the loss must be returned first, or holders would have no chance to release
  // default-pool objects, which make Reset fail.
  seam.state().cooperativeLevelResults = {D3DERR_DEVICENOTRESET, D3DERR_DEVICENOTRESET};
  adaptor->BeginFrame();
  EXPECT_EQ(adaptor->EndFrame(nullptr, nullptr), kDeviceLost);
  EXPECT_TRUE(adaptor->IsDeviceLost());
  EXPECT_EQ(seam.Calls(Device9Call::Reset), 0);
  // The target fans out the loss; the holder releases its object.
  childObject->Release();
  EXPECT_EQ(seam.LiveDefaultPoolResources(), 0);
  EXPECT_EQ(adaptor->CheckDevice(), kDeviceWasReset);
  EXPECT_EQ(seam.Calls(Device9Call::Reset), 1);
  EXPECT_FALSE(adaptor->IsDeviceLost());
  EXPECT_TRUE(HostLog().empty());
  adaptor->BeginFrame();
  EXPECT_EQ(adaptor->EndFrame(nullptr, nullptr), kDeviceWorking);
}

TEST_F(AdaptorTest, StaysLostWhileTheDeviceIsLostThenResets) {
  MakeAdaptor(32, 32);
  seam.state().presentResults = {D3DERR_DEVICELOST};
  // EndFrame takes the first entry and the three CheckDevice calls the rest, so just the last of
  // them meets D3DERR_DEVICENOTRESET and resets.
  seam.state().cooperativeLevelResults = {D3DERR_DEVICELOST, D3DERR_DEVICELOST, D3DERR_DEVICELOST,
                                          D3DERR_DEVICENOTRESET};
  adaptor->BeginFrame();
  EXPECT_EQ(adaptor->EndFrame(nullptr, nullptr), kDeviceLost);
  EXPECT_EQ(adaptor->CheckDevice(), kDeviceLost);
  EXPECT_EQ(adaptor->CheckDevice(), kDeviceLost);
  EXPECT_TRUE(adaptor->IsDeviceLost());
  EXPECT_EQ(adaptor->CheckDevice(), kDeviceWasReset);
  EXPECT_EQ(seam.Calls(Device9Call::Reset), 1);
  // Back without a reset (the device recovered by itself): the holders still
  // need to hear of it, so it counts as reset.
  seam.state().presentResults = {D3DERR_DEVICELOST};
  seam.state().cooperativeLevelResults = {D3DERR_DEVICELOST, D3D_OK};
  adaptor->BeginFrame();
  EXPECT_EQ(adaptor->EndFrame(nullptr, nullptr), kDeviceLost);
  EXPECT_EQ(adaptor->CheckDevice(), kDeviceWasReset);
  EXPECT_EQ(adaptor->CheckDevice(), kDeviceWorking);
  EXPECT_EQ(seam.Calls(Device9Call::Reset), 1);
}

TEST_F(AdaptorTest, FailedReadBackIsReportedAndLoggedOncePerRunOfFailures) {
  MakeAdaptor(32, 32);
  Dib dib(32, 32);
  // One entry per frame. Frames 1 and 2 are one run of failures and log one line, the success of
  // frame 3 ends the run, and frame 4 logs afresh. Frame 5 is a lost device, which is returned as
  // such and not logged.
  seam.state().getBackBufferResults = {D3DERR_INVALIDCALL, D3DERR_INVALIDCALL, D3D_OK,
                                       D3DERR_OUTOFVIDEOMEMORY, D3DERR_DEVICELOST};
  seam.state().cooperativeLevelResults = {D3DERR_DEVICELOST};
  const std::vector<int> expected = {kFrameNotReadBack, kFrameNotReadBack, kDeviceWorking,
                                     kFrameNotReadBack, kDeviceLost};
  for (int result : expected) {
    adaptor->BeginFrame();
    EXPECT_EQ(adaptor->EndFrame(dib.dc(), nullptr), result);
  }
  // The failing step ends the read-back; only a loss polls the device.
  EXPECT_EQ(seam.Calls(Device9Call::CreateOffscreenPlainSurface), 1);
  EXPECT_EQ(seam.Calls(Device9Call::TestCooperativeLevel), 1);
  EXPECT_EQ(HostLog(), (std::vector<std::wstring>{
                           L"Direct3D: reading the frame back failed: D3DERR_INVALIDCALL",
                           L"Direct3D: reading the frame back failed: D3DERR_OUTOFVIDEOMEMORY"}));
}

TEST_F(AdaptorTest, FailedResetLogsTheErrorNameOnceThenRaises) {
  MakeAdaptor(32, 32);
  // One entry for each of the three polls: the first reports the loss, the second tries Reset and
  // raises, the third tries again and succeeds because resetResults held one failure.
  seam.state().cooperativeLevelResults = {D3DERR_DEVICENOTRESET, D3DERR_DEVICENOTRESET,
                                          D3DERR_DEVICENOTRESET};
  seam.state().resetResults = {D3DERR_DEVICELOST};
  EXPECT_EQ(adaptor->CheckDevice(), kDeviceLost);
  EXPECT_EQ(Narrow(HostExceptionMessage([&] { adaptor->CheckDevice(); })),
            "Direct3DDevice::Reset() failed.");
  EXPECT_EQ(HostLog(), std::vector<std::wstring>{L"D3DERR_DEVICELOST"});
  EXPECT_TRUE(adaptor->IsDeviceLost());
  // The next poll tries again.
  EXPECT_EQ(adaptor->CheckDevice(), kDeviceWasReset);
  EXPECT_EQ(HostLog().size(), 1u);
}

TEST_F(AdaptorTest, UnexpectedCooperativeLevelRaises) {
  MakeAdaptor(32, 32);
  // Neither D3D_OK, D3DERR_DEVICELOST nor D3DERR_DEVICENOTRESET, so CheckDevice has no state to
  // return and raises instead.
  seam.state().cooperativeLevelResults = {D3DERR_DRIVERINTERNALERROR};
  EXPECT_EQ(Narrow(HostExceptionMessage([&] { adaptor->CheckDevice(); })),
            "Direct3DDevice::TestCooperativeLevel() failed.");
}

TEST_F(AdaptorTest, LinearFilteringOfSampler0SurvivesAReset) {
  MakeAdaptor(32, 32);
  SetLinearFiltering(adaptor.get(), true);
  DWORD filter = 0;
  device()->GetSamplerState(0, D3DSAMP_MAGFILTER, &filter);
  EXPECT_EQ(filter, DWORD(D3DTEXF_LINEAR));
  // Reset puts the device's sampler states back to their defaults, point filtering among them, so
  // the adaptor has to apply the chosen filter again after it. The first poll reports the loss and
  // the second resets.
  seam.state().cooperativeLevelResults = {D3DERR_DEVICENOTRESET, D3DERR_DEVICENOTRESET};
  EXPECT_EQ(adaptor->CheckDevice(), kDeviceLost);
  EXPECT_EQ(adaptor->CheckDevice(), kDeviceWasReset);
  device()->GetSamplerState(0, D3DSAMP_MAGFILTER, &filter);
  EXPECT_EQ(filter, DWORD(D3DTEXF_LINEAR));
  device()->GetSamplerState(0, D3DSAMP_MINFILTER, &filter);
  EXPECT_EQ(filter, DWORD(D3DTEXF_LINEAR));
  SetLinearFiltering(adaptor.get(), false);
  device()->GetSamplerState(0, D3DSAMP_MINFILTER, &filter);
  EXPECT_EQ(filter, DWORD(D3DTEXF_POINT));
}

TEST(ErrorNames, SymbolicNamesOfDirect3DResults) {
  EXPECT_EQ(Narrow(Direct3DErrorName(D3DERR_DEVICELOST)), "D3DERR_DEVICELOST");
  EXPECT_EQ(Narrow(Direct3DErrorName(D3DERR_INVALIDCALL)), "D3DERR_INVALIDCALL");
  EXPECT_EQ(Narrow(Direct3DErrorName(D3DERR_OUTOFVIDEOMEMORY)), "D3DERR_OUTOFVIDEOMEMORY");
}

}  // namespace
}  // namespace lm3::test
