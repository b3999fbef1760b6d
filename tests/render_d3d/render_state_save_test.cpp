// The ten render states that an effect instance's draw may change are put
// back as they were, whatever the cache did in between.
#include <gtest/gtest.h>

#include <d3d9.h>

#include <memory>
#include <vector>

#include "core/draw_info.h"
#include "core/enumerations.h"
#include "core/render_services.h"
#include "render_device_fixture.h"

namespace lm3 {
namespace {

using test::Device9Call;

class ListenerProbe : public DrawInfoListener {
 public:
  void OnRenderEvent(int code, DrawInfo* info) override { events.push_back({code, info}); }
  struct Event {
    int code;
    DrawInfo* info;
  };
  std::vector<Event> events;
};

constexpr D3DRENDERSTATETYPE kBracketedStates[] = {
    D3DRS_ZFUNC,   D3DRS_ALPHABLENDENABLE, D3DRS_SRCBLEND,        D3DRS_DESTBLEND, D3DRS_CULLMODE,
    D3DRS_ZENABLE, D3DRS_ZWRITEENABLE,     D3DRS_ALPHATESTENABLE, D3DRS_ALPHAFUNC, D3DRS_ALPHAREF,
};

class RenderStateSaveTest : public test::RenderDeviceTest {
 protected:
  std::vector<DWORD> ReadStates() {
    std::vector<DWORD> values;
    for (D3DRENDERSTATETYPE state : kBracketedStates) {
      DWORD value = 0;
      device->GetRenderState(state, &value);
      values.push_back(value);
    }
    return values;
  }

  std::unique_ptr<EffectRenderer> renderer = std::make_unique<EffectRenderer>();
};

TEST_F(RenderStateSaveTest, RestoreWritesBackWhatSaveRead) {
  // What other code left on the device: none of it what the cache sets.
  const DWORD before[] = {D3DCMP_GREATER,
                          FALSE,
                          D3DBLEND_DESTCOLOR,
                          D3DBLEND_SRCCOLOR,
                          D3DCULL_CCW,
                          FALSE,
                          FALSE,
                          TRUE,
                          D3DCMP_NOTEQUAL,
                          200};
  for (size_t i = 0; i < std::size(kBracketedStates); ++i) {
    device->SetRenderState(kBracketedStates[i], before[i]);
  }
  ListenerProbe listener;
  info.Listener = &listener;
  seam.ClearCalls();

  renderer->SaveRenderStates(info);
  EXPECT_EQ(seam.Calls(Device9Call::GetRenderState), 10);
  EXPECT_EQ(seam.Calls(Device9Call::SetRenderState), 0);
  ASSERT_EQ(listener.events.size(), 1u);
  EXPECT_EQ(listener.events[0].code, 2);
  EXPECT_EQ(listener.events[0].info, &info);

  // An instance's draw between the two.
  renderer->ClearStateBits();
  renderer->SetCullMode(info, true, true);
  renderer->SetZEnable(info, true, true);
  renderer->SetZWriteEnable(info, true, true);
  renderer->SetAlphaTestEnable(info, false, true);
  renderer->SelectDepthTest(info, DepthTestTypeConst_Always);
  renderer->SelectBlendState(info, BlendTypeConst_SemiAdd);
  renderer->SelectAlphaTest(info, AlphaTestTypeConst_Less, 0.5f);
  ASSERT_NE(ReadStates(), std::vector<DWORD>(std::begin(before), std::end(before)));

  seam.ClearCalls();
  renderer->RestoreRenderStates(info);
  EXPECT_EQ(ReadStates(), std::vector<DWORD>(std::begin(before), std::end(before)));
  EXPECT_EQ(listener.events.size(), 1u);

  // The cache was left alone: it still believes what the draw set.
  seam.ClearCalls();
  renderer->SelectBlendState(info, BlendTypeConst_SemiAdd);
  renderer->SetCullMode(info, true, false);
  EXPECT_EQ(seam.Calls(Device9Call::SetRenderState), 0);
}

}  // namespace
}  // namespace lm3
