// Checks that the Direct3D 9 device the tests run on offers what the
// renderer needs, and says so by name when it does not.
#include <gtest/gtest.h>

#include <windows.h>
#include <d3d9.h>

namespace {

struct Probe : ::testing::Test {
  IDirect3D9* d3d = nullptr;
  D3DCAPS9 caps{};

  void SetUp() override {
    d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr) << "Direct3DCreate9 returned null (is libgl1:i386 installed?)";
    ASSERT_EQ(d3d->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps), D3D_OK);
  }
  void TearDown() override {
    if (d3d) d3d->Release();
  }

  bool Supports(DWORD usage, D3DRESOURCETYPE type, D3DFORMAT format) {
    return SUCCEEDED(d3d->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8,
                                            usage, type, format));
  }
};

TEST_F(Probe, ShaderModel3) {
  EXPECT_GE(caps.VertexShaderVersion, D3DVS_VERSION(3, 0));
  EXPECT_GE(caps.PixelShaderVersion, D3DPS_VERSION(3, 0));
}

TEST_F(Probe, TwoSimultaneousRenderTargets) { EXPECT_GE(caps.NumSimultaneousRTs, 2u); }

TEST_F(Probe, HalfFloatRenderTargets) {
  EXPECT_TRUE(Supports(D3DUSAGE_RENDERTARGET, D3DRTYPE_TEXTURE, D3DFMT_A16B16G16R16F));
}

TEST_F(Probe, VertexTextureFetch) {
  for (D3DFORMAT format : {D3DFMT_A32B32G32R32F, D3DFMT_A16B16G16R16F, D3DFMT_A8}) {
    EXPECT_TRUE(Supports(D3DUSAGE_QUERY_VERTEXTEXTURE, D3DRTYPE_TEXTURE, format))
        << "vertex texture format " << format;
  }
}

TEST_F(Probe, StreamOffsetsAndUByte4) {
  EXPECT_TRUE(caps.DevCaps2 & D3DDEVCAPS2_STREAMOFFSET);
  EXPECT_TRUE(caps.DeclTypes & D3DDTCAPS_UBYTE4);
}

TEST_F(Probe, PointSprites) {
  EXPECT_GE(caps.MaxPointSize, 100.0f);
}

}  // namespace
