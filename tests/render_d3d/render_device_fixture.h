// A real device made through the Direct3D seam, a DrawInfo that carries it,
// and helpers for the renderer's device tests.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>
#include <d3d9.h>

#include <cstdint>
#include <vector>

#include "core/draw_info.h"
#include "tests/d3d_support/d3d9_seam.h"
#include "tests/d3d_support/test_device.h"

namespace lm3::test {

class RenderDeviceTest : public ::testing::Test {
 protected:
  static constexpr int kSize = 32;

  void SetUp() override {
    ASSERT_TRUE(installation_.installed());
    ASSERT_NE(window_.handle(), nullptr);
    d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    ASSERT_EQ(CreateTestDevice(d3d, window_.handle(), kSize, kSize, &device), D3D_OK);
    info.Device = device;
    seam.ClearCalls();
  }
  void TearDown() override {
    if (device) device->Release();
    if (d3d) d3d->Release();
    EXPECT_EQ(seam.state().liveDevices, 0);
    EXPECT_EQ(seam.LiveDefaultPoolResources(), 0);
  }

  // The calls made since the last look, then forgets them.
  std::vector<DeviceCallEntry> TakeCalls() {
    std::vector<DeviceCallEntry> calls = seam.Log().entries();
    seam.ClearCalls();
    return calls;
  }

  D3D9Seam seam;
  IDirect3D9* d3d = nullptr;
  IDirect3DDevice9* device = nullptr;
  DrawInfo info;

 private:
  D3D9SeamInstallation installation_{seam, GetModuleHandleW(nullptr)};
  TestWindow window_{kSize, kSize};
};

inline DeviceCallEntry RenderState(D3DRENDERSTATETYPE state, DWORD value) {
  return {Device9Call::SetRenderState, RenderStateArgs{state, value}};
}
inline DeviceCallEntry SamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) {
  return {Device9Call::SetSamplerState, SamplerStateArgs{sampler, type, value}};
}

}  // namespace lm3::test
