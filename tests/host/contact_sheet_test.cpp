// The player's pictures: a captured Layer, and the contact sheet's layout
// and scaling, which holds only the sheet however many full-size frames a
// run renders.
#include <gtest/gtest.h>

#include "host/layer_class.h"
#include "host/player/frame_images.h"
#include "host/script.h"
#include "host_fixture.h"

namespace lm3::player {
namespace {

// A frame whose every pixel is (value, x, y) clipped to bytes.
RgbImage Frame(int width, int height, uint8_t value) {
  RgbImage frame;
  frame.width = width;
  frame.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      frame.pixels.push_back(value);
      frame.pixels.push_back(static_cast<uint8_t>(x));
      frame.pixels.push_back(static_cast<uint8_t>(y));
    }
  }
  return frame;
}

const uint8_t* PixelAt(const RgbImage& image, int x, int y) {
  return &image.pixels[(static_cast<size_t>(y) * image.width + x) * 3];
}

TEST(ContactSheetTest, SizesFollowTheFrameCountAndTheWidthLimit) {
  struct Case {
    int frames, width, height;
    int sheetWidth, sheetHeight;
  };
  const Case cases[] = {
      {1, 32, 16, 32, 16},           // one tile, unscaled
      {3, 32, 16, 64, 32},           // 2 columns, 2 rows, the last tile empty
      {9, 256, 256, 768, 768},       // 3 x 3, still within 2048
      {9, 1024, 512, 1536, 768},     // 3 columns of 1024 need a factor of 2
      {60, 4096, 4096, 2048, 2048},  // 8 x 8 tiles of 4096: a factor of 16
  };
  for (const Case& c : cases) {
    ContactSheet sheet(c.frames, c.width, c.height);
    EXPECT_EQ(sheet.image().width, c.sheetWidth) << c.frames << " of " << c.width;
    EXPECT_EQ(sheet.image().height, c.sheetHeight) << c.frames << " of " << c.width;
    EXPECT_EQ(sheet.image().pixels.size(), static_cast<size_t>(c.sheetWidth) * c.sheetHeight * 3);
  }
}

TEST(ContactSheetTest, FramesFillTheirTilesInRowOrderScaledByWholeSteps) {
  ContactSheet sheet(3, 4096, 2);  // 2 columns of 4096: every 4th pixel, rows 0 and 1
  ASSERT_EQ(sheet.tileWidth(), 1024);
  ASSERT_EQ(sheet.tileHeight(), 1);  // 2 / 4, kept at least 1
  for (uint8_t value : {10, 20, 30, 40}) sheet.Add(Frame(4096, 2, value));  // the 4th is ignored
  const RgbImage& image = sheet.image();
  ASSERT_EQ(image.width, 2048);
  ASSERT_EQ(image.height, 2);
  EXPECT_EQ(PixelAt(image, 0, 0)[0], 10);
  EXPECT_EQ(PixelAt(image, 5, 0)[1], 20);  // source x 20
  EXPECT_EQ(PixelAt(image, 1024, 0)[0], 20);
  EXPECT_EQ(PixelAt(image, 0, 1)[0], 30);
  EXPECT_EQ(PixelAt(image, 1024, 1)[0], 0);  // no fourth tile
}

TEST(ContactSheetTest, AFrameOfAnotherSizeIsReadOnlyWithinItself) {
  ContactSheet sheet(1, 8, 8);
  sheet.Add(RgbImage{});  // an empty frame is skipped
  sheet.Add(Frame(2, 3, 7));
  const RgbImage& image = sheet.image();
  EXPECT_EQ(PixelAt(image, 7, 7)[0], 7);
  EXPECT_EQ(PixelAt(image, 7, 7)[1], 1);  // the frame's last column
  EXPECT_EQ(PixelAt(image, 7, 7)[2], 2);  // and last row
}

using CaptureLayerTest = host::test::HostTest;

TEST_F(CaptureLayerTest, ALayerGivesItsRgbAndAnythingElseNothing) {
  tTJSVariant layer = host::NewObject(L"Layer", {tTJSVariant(2), tTJSVariant(1)}).value;
  auto* pixels = dynamic_cast<host::LayerObject&>(*layer.AsObjectNoAddRef()).pixels();
  pixels[0] = 0x80102030;
  pixels[1] = 0xFFA0B0C0;
  const std::optional<RgbImage> frame = CaptureLayer(layer.AsObjectNoAddRef());
  ASSERT_TRUE(frame.has_value());
  EXPECT_EQ(frame->width, 2);
  EXPECT_EQ(frame->height, 1);
  EXPECT_EQ(frame->pixels, (std::vector<uint8_t>{0x10, 0x20, 0x30, 0xA0, 0xB0, 0xC0}));
  // What a failed `new Layer` leaves, and an object of another class.
  EXPECT_FALSE(CaptureLayer(nullptr).has_value());
  tTJSVariant array = host::NewObject(L"Array").value;
  EXPECT_FALSE(CaptureLayer(array.AsObjectNoAddRef()).has_value());
}

}  // namespace
}  // namespace lm3::player
