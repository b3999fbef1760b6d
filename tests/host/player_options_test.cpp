#include <gtest/gtest.h>

#include "host/player/player_options.h"

namespace lm3::player {
namespace {

TEST(PlayerOptionsTest, DefaultsWithOnlyTheEffectFile) {
  PlayerOptions options;
  std::string error;
  ASSERT_TRUE(ParsePlayerOptions({L"samples/sample.lmb"}, options, error)) << error;
  EXPECT_EQ(options.width, 256);
  EXPECT_EQ(options.height, 256);
  EXPECT_EQ(options.frames, 60);
  EXPECT_FALSE(options.loop);
  EXPECT_EQ(options.clearColor, 0xFF000000u);
  EXPECT_EQ(options.outputFolder, L"out");
  EXPECT_EQ(options.effectFile, L"samples/sample.lmb");
}

TEST(PlayerOptionsTest, EveryOption) {
  PlayerOptions options;
  std::string error;
  ASSERT_TRUE(ParsePlayerOptions({L"--size", L"640x480", L"--frames", L"3", L"--loop", L"--clear",
                                  L"0x80FF00aa", L"--out", L"out/demo", L"a.lmb"},
                                 options, error))
      << error;
  EXPECT_EQ(options.width, 640);
  EXPECT_EQ(options.height, 480);
  EXPECT_EQ(options.frames, 3);
  EXPECT_TRUE(options.loop);
  EXPECT_EQ(options.clearColor, 0x80FF00AAu);
  EXPECT_EQ(options.outputFolder, L"out/demo");
  EXPECT_EQ(options.effectFile, L"a.lmb");
}

TEST(PlayerOptionsTest, BadArgumentsAreRefusedWithAReason) {
  const std::vector<std::vector<std::wstring>> cases = {
      {},
      {L"--size", L"64", L"a.lmb"},
      {L"--size", L"64x", L"a.lmb"},
      {L"--size", L"-64x64", L"a.lmb"},
      {L"--size", L"4097x64", L"a.lmb"},
      {L"--frames", L"0", L"a.lmb"},
      {L"--frames", L"99999999999", L"a.lmb"},
      {L"--clear", L"0x", L"a.lmb"},
      {L"--clear", L"0xGG000000", L"a.lmb"},
      {L"--out", L"", L"a.lmb"},
      {L"--size"},
      {L"-x", L"a.lmb"},
      {L"a.lmb", L"b.lmb"},
  };
  for (const auto& arguments : cases) {
    PlayerOptions options;
    std::string error;
    EXPECT_FALSE(ParsePlayerOptions(arguments, options, error)) << testing::PrintToString(arguments.size());
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace lm3::player
