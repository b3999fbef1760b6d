/*
 * Turns rendered layers into pictures on disk. CaptureLayer copies a layer into RGB, ContactSheet
 * shrinks such frames by a whole-number factor and lays them out row by row in one sheet, and
 * WritePng encodes an image in memory before it writes the file. They share one pixel layout:
 * three bytes a pixel, top row first, no padding between rows.
 */
#include "host/player/frame_images.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include "host/layer_class.h"

namespace lm3::player {
namespace {

constexpr int kMaxSheetWidth = 2048;

// The encoder may hand over its output in several pieces, so each is appended to the vector that
// WritePng passes as context.
void AppendBytes(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(context);
  auto* begin = static_cast<uint8_t*>(data);
  bytes->insert(bytes->end(), begin, begin + size);
}

}  // namespace

std::optional<RgbImage> CaptureLayer(iTJSDispatch2* object) {
  auto* layer = dynamic_cast<host::LayerObject*>(object);
  // Null and objects of other kinds give no image.
  if (!layer) return std::nullopt;
  RgbImage image;
  image.width = layer->width();
  image.height = layer->height();
  image.pixels.reserve(static_cast<size_t>(image.width) * image.height * 3);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Pixel counts y from the top in either storage order. Alpha is dropped: 0x80112233 is
      // stored as 11 22 33.
      uint32_t argb = layer->Pixel(x, y);
      image.pixels.push_back(static_cast<uint8_t>(argb >> 16));
      image.pixels.push_back(static_cast<uint8_t>(argb >> 8));
      image.pixels.push_back(static_cast<uint8_t>(argb));
    }
  }
  return image;
}

bool WritePng(const std::wstring& path, const RgbImage& image) {
  std::vector<uint8_t> png;
  if (!stbi_write_png_to_func(AppendBytes, &png, image.width, image.height, 3, image.pixels.data(),
                              image.width * 3))
    return false;
  // Opened only after encoding has succeeded, so a failed encoding leaves an existing file
  // untouched.
  FILE* file = _wfopen(path.c_str(), L"wb");
  if (!file) return false;
  bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  // fclose runs first, so the file is closed even after a short write, and an error while flushing
  // counts as failure.
  return std::fclose(file) == 0 && written;
}

// Ten frames of 1280 x 720 give 4 columns, factor (5120 + 2047) / 2048 = 3, tiles of 426 x 240 and
// 3 rows, so a sheet of 1704 x 720.
ContactSheet::ContactSheet(int frameCount, int frameWidth, int frameHeight)
    : frameCount_(std::max(frameCount, 1)),
      columns_(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(frameCount_))))),
      factor_(std::max((columns_ * frameWidth + kMaxSheetWidth - 1) / kMaxSheetWidth, 1)),
      tileWidth_(std::max(frameWidth / factor_, 1)),
      tileHeight_(std::max(frameHeight / factor_, 1)) {
  const int rows = (frameCount_ + columns_ - 1) / columns_;
  sheet_.width = columns_ * tileWidth_;
  sheet_.height = rows * tileHeight_;
  sheet_.pixels.assign(static_cast<size_t>(sheet_.width) * sheet_.height * 3, 0);
}

void ContactSheet::Add(const RgbImage& frame) {
  // Surplus and empty frames are ignored and use up no tile.
  if (added_ >= frameCount_ || frame.width < 1 || frame.height < 1) return;
  const int left = (added_ % columns_) * tileWidth_;
  const int top = (added_ / columns_) * tileHeight_;
  ++added_;
  for (int y = 0; y < tileHeight_; ++y) {
    // Takes one pixel out of every factor_ without averaging; a frame smaller than announced
    // repeats its last row and column.
    const int sourceY = std::min(y * factor_, frame.height - 1);
    for (int x = 0; x < tileWidth_; ++x) {
      const int sourceX = std::min(x * factor_, frame.width - 1);
      const uint8_t* from =
          &frame.pixels[(static_cast<size_t>(sourceY) * frame.width + sourceX) * 3];
      uint8_t* to = &sheet_.pixels[(static_cast<size_t>(top + y) * sheet_.width + left + x) * 3];
      to[0] = from[0];
      to[1] = from[1];
      to[2] = from[2];
    }
  }
}

}  // namespace lm3::player
