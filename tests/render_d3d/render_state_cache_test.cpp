// The render-state cache of the effect renderer on the real device: which
// device calls each setter makes, in which order, and which it leaves out
// because the cache already holds the value.
#include <gtest/gtest.h>

#include <d3d9.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/enumerations.h"
#include "core/render_services.h"
#include "render_device_fixture.h"

namespace lm3 {
namespace {

using test::DeviceCallEntry;
using test::RenderState;
using test::SamplerState;

// Drives an EffectRenderer's state setters against a real device and compares the exact, ordered
// list of calls the seam logs. ResetCache forces a known baseline into both the cache and the
// device, and ResetCalls is the matching expected list. Each test starts from that baseline, runs
// setters and drains the log with TakeCalls, so a comparison covers only the calls made since the
// last drain. An empty list means the setter made no device call.
class RenderStateCacheTest : public test::RenderDeviceTest {
 protected:
  // What the start of every instance's draw does to the cache.
  void ResetCache() {
    // The setters below pass true as their last argument, which makes them call the device even
    // when the cached value already matches. Their order is part of what the tests check.
    renderer->ClearStateBits();
    renderer->SetCullMode(info, true, true);
    renderer->SetZEnable(info, true, true);
    renderer->SetZWriteEnable(info, false, true);
    renderer->SetAlphaTestEnable(info, false, true);
    renderer->SetDepthTestLessEqual(info, true);
    renderer->SetBlendTypeNon(info, true);
    renderer->SetAlphaTestLessEqual(info, 0.0f, true);
    for (std::int32_t stage = 0; stage < 2; ++stage) {
      renderer->SetTextureAddressRepeat(info, stage, true);
      renderer->SetTextureFilterLinear(info, stage, true);
    }
  }

  // Value-initialised, as the runtime context's zero-filled storage is.
  std::unique_ptr<EffectRenderer> renderer = std::make_unique<EffectRenderer>();
};

// Mirrors ResetCache call by call, and the vectors are compared in order, so a setter moved there
// must be moved here too. The seven setters before the loop give ten calls, since the blend setter
// makes three and the alpha-test setter two. Each of the two stages adds four more, for 18 in all.
std::vector<DeviceCallEntry> ResetCalls() {
  std::vector<DeviceCallEntry> calls = {
      RenderState(D3DRS_CULLMODE, D3DCULL_CW),        RenderState(D3DRS_ZENABLE, TRUE),
      RenderState(D3DRS_ZWRITEENABLE, FALSE),         RenderState(D3DRS_ALPHATESTENABLE, FALSE),
      RenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL),     RenderState(D3DRS_ALPHABLENDENABLE, TRUE),
      RenderState(D3DRS_SRCBLEND, D3DBLEND_ONE),      RenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO),
      RenderState(D3DRS_ALPHAFUNC, D3DCMP_LESSEQUAL), RenderState(D3DRS_ALPHAREF, 0),
  };
  for (DWORD stage = 0; stage < 2; ++stage) {
    calls.push_back(SamplerState(stage, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP));
    calls.push_back(SamplerState(stage, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP));
    calls.push_back(SamplerState(stage, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR));
    calls.push_back(SamplerState(stage, D3DSAMP_MINFILTER, D3DTEXF_LINEAR));
  }
  return calls;
}

TEST_F(RenderStateCacheTest, ResetForcesEveryStateInOrderEachTime) {
  ResetCache();
  EXPECT_EQ(TakeCalls(), ResetCalls());
  // The cache holds every value now, and the reset still issues them all.
  ResetCache();
  EXPECT_EQ(TakeCalls(), ResetCalls());
  // And they reached the device.
  DWORD cull = 0, zFunction = 0, magFilter = 0;
  // The variables start at 0, which is none of the expected values, so a read that fails to fill
  // one cannot pass. Stage 1 is the last stage the reset touches.
  device->GetRenderState(D3DRS_CULLMODE, &cull);
  device->GetRenderState(D3DRS_ZFUNC, &zFunction);
  device->GetSamplerState(1, D3DSAMP_MAGFILTER, &magFilter);
  EXPECT_EQ(cull, DWORD(D3DCULL_CW));
  EXPECT_EQ(zFunction, DWORD(D3DCMP_LESSEQUAL));
  EXPECT_EQ(magFilter, DWORD(D3DTEXF_LINEAR));
}

// Steps run in order after a reset; each lists the device calls it makes.
TEST_F(RenderStateCacheTest, SettersCallTheDeviceOnlyForANewValueOrWhenForced) {
  // NaN compares unequal even to itself, so a cached NaN reference can never count as already set.
  // That is why the two identical NaN steps below both expect device calls.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // One row of the table: a label printed on failure, the setter call to run, and the exact calls
  // it must log.
  struct Step {
    std::string what;
    std::function<void()> action;
    std::vector<DeviceCallEntry> calls;
  };
  // The rows share one renderer, so each expectation depends on the rows before it, and inserting
  // or moving one can change later results. Blend is cached as a whole mode: going from Add to Non
  // changes only the destination factor, yet all three states are sent. Alpha function and
  // reference also go out together when either changes. The reference is scaled to 0..255 and
  // truncated, so 0.5 gives 127.5 and then 127, while 1.0 gives 255. A forced setter also updates
  // the cache, as the unforced LessEqual row shows. Sampler state is tracked per stage: setting
  // stage 0 to nearest leaves linear on stage 1 cached.
  const std::vector<Step> steps = {
      {"blend Add",
       [&] { renderer->SelectBlendState(info, BlendTypeConst_Add); },
       {RenderState(D3DRS_ALPHABLENDENABLE, TRUE), RenderState(D3DRS_SRCBLEND, D3DBLEND_ONE),
        RenderState(D3DRS_DESTBLEND, D3DBLEND_ONE)}},
      {"blend Add again", [&] { renderer->SelectBlendState(info, BlendTypeConst_Add); }, {}},
      {"blend Non",
       [&] { renderer->SelectBlendState(info, BlendTypeConst_Non); },
       {RenderState(D3DRS_ALPHABLENDENABLE, TRUE), RenderState(D3DRS_SRCBLEND, D3DBLEND_ONE),
        RenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO)}},
      {"blend Reverse",
       [&] { renderer->SelectBlendState(info, BlendTypeConst_Reverse); },
       {RenderState(D3DRS_ALPHABLENDENABLE, TRUE),
        RenderState(D3DRS_SRCBLEND, D3DBLEND_INVDESTCOLOR),
        RenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCCOLOR)}},
      {"depth LessEqual as reset",
       [&] { renderer->SelectDepthTest(info, DepthTestTypeConst_LessEqual); },
       {}},
      {"depth Less",
       [&] { renderer->SelectDepthTest(info, DepthTestTypeConst_Less); },
       {RenderState(D3DRS_ZFUNC, D3DCMP_LESS)}},
      {"forced LessEqual",
       [&] { renderer->SetDepthTestLessEqual(info, true); },
       {RenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL)}},
      {"unforced LessEqual", [&] { renderer->SetDepthTestLessEqual(info, false); }, {}},
      {"alpha test as reset",
       [&] { renderer->SelectAlphaTest(info, AlphaTestTypeConst_LessEqual, 0.0f); },
       {}},
      {"alpha test new reference",
       [&] { renderer->SelectAlphaTest(info, AlphaTestTypeConst_LessEqual, 0.5f); },
       {RenderState(D3DRS_ALPHAFUNC, D3DCMP_LESSEQUAL), RenderState(D3DRS_ALPHAREF, 127)}},
      {"alpha test new mode",
       [&] { renderer->SelectAlphaTest(info, AlphaTestTypeConst_Greater, 0.5f); },
       {RenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER), RenderState(D3DRS_ALPHAREF, 127)}},
      {"alpha test full reference",
       [&] { renderer->SelectAlphaTest(info, AlphaTestTypeConst_Greater, 1.0f); },
       {RenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER), RenderState(D3DRS_ALPHAREF, 255)}},
      {"alpha test NaN",
       [&] { renderer->SelectAlphaTest(info, AlphaTestTypeConst_Greater, nan); },
       {RenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER), RenderState(D3DRS_ALPHAREF, 0x80000000u)}},
      {"a NaN never matches",
       [&] { renderer->SelectAlphaTest(info, AlphaTestTypeConst_Greater, nan); },
       {RenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER), RenderState(D3DRS_ALPHAREF, 0x80000000u)}},
      {"cull on as reset", [&] { renderer->SetCullMode(info, true, false); }, {}},
      {"cull forced",
       [&] { renderer->SetCullMode(info, true, true); },
       {RenderState(D3DRS_CULLMODE, D3DCULL_CW)}},
      {"cull off",
       [&] { renderer->SetCullMode(info, false, false); },
       {RenderState(D3DRS_CULLMODE, D3DCULL_NONE)}},
      {"depth write off as reset", [&] { renderer->SetZWriteEnable(info, false, false); }, {}},
      {"depth write on",
       [&] { renderer->SetZWriteEnable(info, true, false); },
       {RenderState(D3DRS_ZWRITEENABLE, TRUE)}},
      {"depth test off",
       [&] { renderer->SetZEnable(info, false, false); },
       {RenderState(D3DRS_ZENABLE, FALSE)}},
      {"alpha test on",
       [&] { renderer->SetAlphaTestEnable(info, true, false); },
       {RenderState(D3DRS_ALPHATESTENABLE, TRUE)}},
      {"clamp stage 0",
       [&] { renderer->SetTextureAddressClamp(info, 0); },
       {SamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP),
        SamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP)}},
      {"clamp stage 0 again", [&] { renderer->SetTextureAddressClamp(info, 0); }, {}},
      {"mirror stage 1",
       [&] { renderer->SetTextureAddressMirror(info, 1); },
       {SamplerState(1, D3DSAMP_ADDRESSU, D3DTADDRESS_MIRROR),
        SamplerState(1, D3DSAMP_ADDRESSV, D3DTADDRESS_MIRROR)}},
      {"repeat stage 1 unforced",
       [&] { renderer->SetTextureAddressRepeat(info, 1, false); },
       {SamplerState(1, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP),
        SamplerState(1, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP)}},
      {"repeat stage 1 cached", [&] { renderer->SetTextureAddressRepeat(info, 1, false); }, {}},
      {"nearest stage 0",
       [&] { renderer->SetTextureFilterNearest(info, 0); },
       {SamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT),
        SamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT)}},
      {"linear stage 1 cached", [&] { renderer->SetTextureFilterLinear(info, 1, false); }, {}},
      {"linear stage 1 forced",
       [&] { renderer->SetTextureFilterLinear(info, 1, true); },
       {SamplerState(1, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR),
        SamplerState(1, D3DSAMP_MINFILTER, D3DTEXF_LINEAR)}},
  };
  ResetCache();
  // Discards the reset's own calls, which would otherwise be counted against the first step.
  TakeCalls();
  for (const Step& step : steps) {
    step.action();
    // TakeCalls also empties the log, so the next step starts clean. EXPECT lets the loop go on
    // after a mismatch, so one wrong cached value may make later steps fail as well; the first
    // reported label is the one to look at.
    EXPECT_EQ(TakeCalls(), step.calls) << step.what;
  }
}

// Modes come from effect files; one outside its table must neither reach the
// device nor change what the cache believes.
TEST_F(RenderStateCacheTest, ModesOutsideThePresetsAreIgnored) {
  ResetCache();
  // Picks modes that differ from the reset's Non and LessEqual, so a cache that fell back to the
  // baseline would be noticed at the end of the test.
  renderer->SelectBlendState(info, BlendTypeConst_Add);
  renderer->SelectDepthTest(info, DepthTestTypeConst_Greater);
  renderer->SelectAlphaTest(info, AlphaTestTypeConst_Equal, 0.25f);
  TakeCalls();
  // The values lie on both sides of the valid range. The negative ones, down to the smallest
  // 32-bit integer, would get past a check that tested only the upper bound.
  for (const std::int32_t bad : {-1, 8, 255, std::numeric_limits<std::int32_t>::min()}) {
    renderer->SelectBlendState(info, bad);
    renderer->SelectDepthTest(info, bad);
    // The reference stays at the cached 0.25, so the mode is the only thing that differs from the
    // current state.
    renderer->SelectAlphaTest(info, bad, 0.25f);
    EXPECT_EQ(TakeCalls(), std::vector<DeviceCallEntry>{}) << bad;
  }
  // The loop hands each value to all three selectors, while 7 is checked as out of range for the
  // blend selector alone.
  renderer->SelectBlendState(info, 7);
  EXPECT_EQ(TakeCalls(), std::vector<DeviceCallEntry>{});
  // The cache still holds the last good modes.
  renderer->SelectBlendState(info, BlendTypeConst_Add);
  renderer->SelectDepthTest(info, DepthTestTypeConst_Greater);
  renderer->SelectAlphaTest(info, AlphaTestTypeConst_Equal, 0.25f);
  // Had a rejected mode been stored, it would differ from the mode selected here and the setter
  // would call the device again. An empty log therefore shows that all three cached modes
  // survived.
  EXPECT_EQ(TakeCalls(), std::vector<DeviceCallEntry>{});
}

}  // namespace
}  // namespace lm3
