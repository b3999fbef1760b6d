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

void AppendBytes(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(context);
  auto* begin = static_cast<uint8_t*>(data);
  bytes->insert(bytes->end(), begin, begin + size);
}

}  // namespace

RgbImage CaptureLayer(host::LayerObject& layer) {
  RgbImage image;
  image.width = layer.width();
  image.height = layer.height();
  image.pixels.reserve(static_cast<size_t>(image.width) * image.height * 3);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      uint32_t argb = layer.Pixel(x, y);
      image.pixels.push_back(static_cast<uint8_t>(argb >> 16));
      image.pixels.push_back(static_cast<uint8_t>(argb >> 8));
      image.pixels.push_back(static_cast<uint8_t>(argb));
    }
  }
  return image;
}

bool WritePng(const std::wstring& path, const RgbImage& image) {
  std::vector<uint8_t> png;
  if (!stbi_write_png_to_func(AppendBytes, &png, image.width, image.height, 3,
                              image.pixels.data(), image.width * 3))
    return false;
  FILE* file = _wfopen(path.c_str(), L"wb");
  if (!file) return false;
  bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  return std::fclose(file) == 0 && written;
}

RgbImage ContactSheet(const std::vector<RgbImage>& frames) {
  RgbImage sheet;
  if (frames.empty()) return sheet;
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(frames.size()))));
  const int rows = static_cast<int>((frames.size() + columns - 1) / columns);
  const int frameWidth = frames[0].width;
  const int frameHeight = frames[0].height;
  const int factor = (columns * frameWidth + kMaxSheetWidth - 1) / kMaxSheetWidth;
  const int tileWidth = frameWidth / factor > 0 ? frameWidth / factor : 1;
  const int tileHeight = frameHeight / factor > 0 ? frameHeight / factor : 1;
  sheet.width = columns * tileWidth;
  sheet.height = rows * tileHeight;
  sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height * 3, 0);
  for (size_t i = 0; i < frames.size(); ++i) {
    const RgbImage& frame = frames[i];
    const int left = static_cast<int>(i % columns) * tileWidth;
    const int top = static_cast<int>(i / columns) * tileHeight;
    for (int y = 0; y < tileHeight; ++y) {
      const int sourceY = std::min(y * factor, frame.height - 1);
      for (int x = 0; x < tileWidth; ++x) {
        const int sourceX = std::min(x * factor, frame.width - 1);
        const uint8_t* from = &frame.pixels[(static_cast<size_t>(sourceY) * frame.width + sourceX) * 3];
        uint8_t* to = &sheet.pixels[(static_cast<size_t>(top + y) * sheet.width + left + x) * 3];
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
      }
    }
  }
  return sheet;
}

}  // namespace lm3::player
