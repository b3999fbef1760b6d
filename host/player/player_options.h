// The player's command line:
//   player [--size WxH] [--frames N] [--loop] [--clear 0xAARRGGBB] [--out DIR]
//          [--mode2d] [--perspective FOV,ASPECT,NEAR,FAR,EYEX,EYEY,EYEZ]
//          [--matrix M1,...,M16] EFFECT_FILE
#pragma once

#include <array>
#include <cstdint>
#include <optional>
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
  // The camera and placement as a script sets them: the player's mode2d,
  // the setPerspective arguments and the setMatrix numbers (column vectors,
  // row by row); absent ones keep the player's defaults.
  bool mode2d = false;
  std::optional<std::array<float, 7>> perspective;
  std::optional<std::array<float, 16>> matrix;
  std::wstring effectFile;
};

extern const char kUsage[];

// The options, or false with `error` saying what is wrong.
bool ParsePlayerOptions(const std::vector<std::wstring>& arguments, PlayerOptions& options,
                        std::string& error);

}  // namespace lm3::player
