// The player's pictures: a Layer's pixels as PNG frames, and the contact
// sheet of all frames.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/api/tjs_value.h"

namespace lm3::player {

// An opaque RGB picture (the layer's alpha is dropped: the frame shows what
// an opaque window would).
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // rows top-down, 3 bytes per pixel
};

// The picture of a host Layer; nothing for an object that is not one (such
// as the result of a failed `new Layer`).
std::optional<RgbImage> CaptureLayer(iTJSDispatch2* layer);

// False when the file could not be written.
bool WritePng(const std::wstring& path, const RgbImage& image);

// The frames in rows of ceil(sqrt(count)), each scaled down by one whole
// factor so that the sheet is at most 2048 pixels wide. Each frame is copied
// in as it comes, so a run keeps only the sheet, not every full-size frame.
class ContactSheet {
 public:
  // A sheet for `frameCount` frames (at least 1) of the same size.
  ContactSheet(int frameCount, int frameWidth, int frameHeight);
  // Copies the next frame into its tile; frames beyond the count are ignored.
  void Add(const RgbImage& frame);
  const RgbImage& image() const { return sheet_; }
  int tileWidth() const { return tileWidth_; }
  int tileHeight() const { return tileHeight_; }

 private:
  int frameCount_;
  int columns_;
  int factor_;
  int tileWidth_;
  int tileHeight_;
  int added_ = 0;
  RgbImage sheet_;
};

}  // namespace lm3::player
