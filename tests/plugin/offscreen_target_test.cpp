// The off-screen target D3D drawing into host Layers on the real device.
#include "plugin/offscreen_target.h"

#include <gtest/gtest.h>

#include <memory>

#include "device_fixture.h"
#include "host/layer_class.h"
#include "host/script.h"
#include "plugin/d3d/layer_texture.h"
#include "plugin/script_binding.h"

namespace lm3::test {
namespace {

using host::CallMethod;
using host::NewObject;

// A child that shows a 64 x 48 picture with a distinct colour per pixel
// over the whole target, copied texel for texel.
class PictureChild final : public LayerObject {
 public:
  PictureChild() : LayerObject(nullptr) {}
  ~PictureChild() override { ReleaseDevice(); }

  static uint32_t Colour(int x, int y) {
    return static_cast<uint32_t>(x * 4) << 16 | (y * 5) << 8 | 0x33;
  }

  void PrepareDevice(D3DAdaptor* adaptor) override {
    if (texture_) return;
    texture_.reset(adaptor->CreateLayerTexture(64, 48));
    int pitch = 0;
    auto* texels = static_cast<uint8_t*>(texture_->Lock(&pitch));
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x)
        reinterpret_cast<uint32_t*>(texels + y * pitch)[x] = 0xFF000000 | Colour(x, y);
    texture_->Unlock();
  }
  void ReleaseDevice() override { texture_.reset(); }
  void Draw(D3DAdaptor* adaptor) override {
    adaptor->SetOrigin(DoublePoint{-32, -24});
    adaptor->SetBlendMode(6);
    adaptor->BindLayerTexture(*texture_);
    const DoublePoint corners[4] = {{0, 0}, {64, 0}, {0, 48}, {64, 48}};
    const uint32_t colours[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    adaptor->DrawGrid(corners, colours, 1, 1);
  }

 private:
  std::unique_ptr<LayerTexture> texture_;
};

class OffscreenTargetTest : public TargetTest {
 protected:
  void SetUp() override {
    TargetTest::SetUp();
    ASSERT_EQ(host::SetProperty(targetObject_, L"clearColor",
                                tTJSVariant(static_cast<tjs_int64>(0x00FF8040))),
              kTjsOk);
  }
  tTJSVariant NewLayer(int width, int height) {
    return NewObject(L"Layer", {tTJSVariant(width), tTJSVariant(height)}).value;
  }
  static host::LayerObject& LayerOf(const tTJSVariant& layer) {
    return *dynamic_cast<host::LayerObject*>(layer.AsObjectNoAddRef());
  }
  // Pixels of `layer` whose RGB differs from `rgb`.
  static int PixelsOtherThan(host::LayerObject& layer, uint32_t rgb) {
    int others = 0;
    for (int y = 0; y < layer.height(); ++y)
      for (int x = 0; x < layer.width(); ++x)
        if ((layer.Pixel(x, y) & 0xFFFFFF) != rgb) ++others;
    return others;
  }
};

TEST_F(OffscreenTargetTest, CopiesTheClearedPictureIntoTheLayerAndUpdatesItOnce) {
  for (bool bottomUp : {false, true}) {
    tTJSVariant layer = NewLayer(64, 48);
    // Stored bottom row first, the pitch is negative: row y still lands at
    // the buffer address plus y times the pitch.
    LayerOf(layer).StoreBottomUp(bottomUp);
    EXPECT_TRUE(UpdateToLayer(layer)) << bottomUp;
    EXPECT_EQ(PixelsOtherThan(LayerOf(layer), 0xFF8040), 0) << bottomUp;
    EXPECT_EQ(LayerOf(layer).updates(), 1) << bottomUp;
  }
  // The alpha byte of the clear colour is ignored, and later changes reach
  // the existing device.
  ASSERT_EQ(host::SetProperty(targetObject_, L"clearColor",
                              tTJSVariant(static_cast<tjs_int64>(0x80102030))),
            kTjsOk);
  tTJSVariant layer = NewLayer(64, 48);
  EXPECT_TRUE(UpdateToLayer(layer));
  EXPECT_EQ(PixelsOtherThan(LayerOf(layer), 0x102030), 0);
}

TEST_F(OffscreenTargetTest, PictureRowsLandAtTheirPitchInTheLayer) {
  PictureChild picture;
  picture.SetParent(target_);
  for (bool bottomUp : {false, true}) {
    tTJSVariant layer = NewLayer(64, 48);
    host::LayerObject& image = LayerOf(layer);
    image.StoreBottomUp(bottomUp);
    ASSERT_TRUE(UpdateToLayer(layer));
    int wrong = 0;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x)
        if ((image.Pixel(x, y) & 0xFFFFFF) != PictureChild::Colour(x, y)) ++wrong;
    EXPECT_EQ(wrong, 0) << (bottomUp ? "bottom-up" : "top-down");
  }
}

TEST_F(OffscreenTargetTest, ALayerOfAnotherSizeGetsTheScaledPicture) {
  PictureChild picture;
  picture.SetParent(target_);
  // Half, twice and just the target's size: the DIB is remade for each new
  // size.
  for (int scale : {1, 4, 2}) {
    const int width = 32 * scale, height = 24 * scale;
    tTJSVariant layer = NewLayer(width, height);
    host::LayerObject& image = LayerOf(layer);
    ASSERT_TRUE(UpdateToLayer(layer));
    // Each pixel shows a picture pixel next to where it maps to.
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const int sx = x * 64 / width, sy = y * 48 / height;
        bool close = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            close =
                close || (image.Pixel(x, y) & 0xFFFFFF) == PictureChild::Colour(sx + dx, sy + dy);
        if (!close) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << width << " x " << height;
  }
}

TEST_F(OffscreenTargetTest, AnEmptyLayerGetsNothing) {
  tTJSVariant layer = NewLayer(0, 0);
  EXPECT_FALSE(UpdateToLayer(layer));
  EXPECT_EQ(LayerOf(layer).updates(), 0);
  // Something that is not a layer gets nothing either.
  tTJSVariant array = NewObject(L"Array").value;
  EXPECT_FALSE(UpdateToLayer(array));
  // The next real layer draws.
  tTJSVariant real = NewLayer(16, 16);
  EXPECT_TRUE(UpdateToLayer(real));
  EXPECT_EQ(PixelsOtherThan(LayerOf(real), 0xFF8040), 0);
}

TEST_F(OffscreenTargetTest, ALostDeviceLeavesTheLayerUntouchedAndTheNextCallDrawsAgain) {
  tTJSVariant layer = NewLayer(64, 48);
  ASSERT_TRUE(UpdateToLayer(layer));
  host::LayerObject& image = LayerOf(layer);
  for (int i = 0; i < 64 * 48; ++i) image.pixels()[i] = 0xAABBCCDD;
  seam.state().getBackBufferResults = {D3DERR_DEVICELOST};
  seam.state().cooperativeLevelResults = {D3DERR_DEVICELOST};
  EXPECT_FALSE(UpdateToLayer(layer));
  EXPECT_EQ(PixelsOtherThan(image, 0xBBCCDD), 0);
  EXPECT_EQ(image.updates(), 1);
  EXPECT_TRUE(UpdateToLayer(layer));
  EXPECT_EQ(PixelsOtherThan(image, 0xFF8040), 0);
  EXPECT_EQ(image.updates(), 2);
}

TEST_F(OffscreenTargetTest, AFailedReadBackLeavesTheLayerUntouchedAndIsLoggedOnce) {
  tTJSVariant layer = NewLayer(64, 48);
  ASSERT_TRUE(UpdateToLayer(layer));
  host::LayerObject& image = LayerOf(layer);
  for (int i = 0; i < 64 * 48; ++i) image.pixels()[i] = 0xAABBCCDD;
  seam.state().getBackBufferResults = {D3DERR_INVALIDCALL, D3DERR_INVALIDCALL};
  EXPECT_FALSE(UpdateToLayer(layer));
  EXPECT_FALSE(UpdateToLayer(layer));
  EXPECT_EQ(PixelsOtherThan(image, 0xBBCCDD), 0);
  EXPECT_EQ(image.updates(), 1);
  EXPECT_EQ(host().log().CountContaining(L"reading the frame back failed: D3DERR_INVALIDCALL"), 1);
  // The device itself works: the next read-back draws again.
  EXPECT_TRUE(UpdateToLayer(layer));
  EXPECT_EQ(PixelsOtherThan(image, 0xFF8040), 0);
  EXPECT_EQ(image.updates(), 2);

  // A layer of another size needs a render target for the scaled copy,
  // which a device may not make (one larger than it can, for example).
  seam.state().refusedRenderTargetFormats = {D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8};
  tTJSVariant larger = NewLayer(128, 96);
  host::LayerObject& largerImage = LayerOf(larger);
  for (int i = 0; i < 128 * 96; ++i) largerImage.pixels()[i] = 0xAABBCCDD;
  EXPECT_FALSE(UpdateToLayer(larger));
  EXPECT_EQ(PixelsOtherThan(largerImage, 0xBBCCDD), 0);
  EXPECT_EQ(largerImage.updates(), 0);
  EXPECT_EQ(host().log().CountContaining(L"reading the frame back failed: D3DERR_INVALIDCALL"), 2);
}

TEST_F(OffscreenTargetTest, EveryCallAdvancesTheVisibleChildrenOnce) {
  CallLog log;
  RecordingChild child("c", log);
  child.SetParent(target_);
  tTJSVariant layer = NewLayer(8, 8);
  ASSERT_TRUE(UpdateToLayer(layer));
  ASSERT_TRUE(UpdateToLayer(layer));
  EXPECT_EQ(CallsOf(log, ":update").size(), 2u);
  // No host frame advances it.
  host().PumpFrame();
  EXPECT_EQ(CallsOf(log, ":update").size(), 2u);
}

}  // namespace
}  // namespace lm3::test
