// The player's command line:
//   player [--size WxH] [--frames N] [--loop] [--clear 0xAARRGGBB] [--out DIR] EFFECT_FILE
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lm3::player {

struct PlayerOptions {
  int width = 256;
  int height = 256;
  int frames = 60;
  bool loop = false;
  uint32_t clearColor = 0xFF000000;
  std::wstring outputFolder = L"out";
  std::wstring effectFile;
};

extern const char kUsage[];

// The options, or false with `error` saying what is wrong.
bool ParsePlayerOptions(const std::vector<std::wstring>& arguments, PlayerOptions& options,
                        std::string& error);

}  // namespace lm3::player
