// The player run as a program: its frames show the off-screen target's
// clear colour.
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include "player_runs.h"

namespace lm3::test {
namespace {

TEST(PlayerFramesTest, FramesShowTheClearColour) {
  const std::wstring folder = TemporaryFolder(L"lumora-player-frames");
  ASSERT_EQ(RunPlayer(L"--clear 0xFF336699 --size 32x16 --frames 2 --out \"" + folder +
                      L"\" no_such_effect.lmb"),
            0);
  for (const wchar_t* name : {L"\\frame-0000.png", L"\\frame-0001.png"}) {
    const PlayerFrame frame = ReadPlayerFrame(folder + name);
    ASSERT_FALSE(frame.pixels.empty());
    EXPECT_EQ(frame.width, 32);
    EXPECT_EQ(frame.height, 16);
    int others = 0;
    for (const std::uint32_t pixel : frame.pixels)
      if (pixel != 0x336699) ++others;
    EXPECT_EQ(others, 0);
  }
  RemoveFolder(folder);
}

}  // namespace
}  // namespace lm3::test
