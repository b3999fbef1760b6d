#include <gtest/gtest.h>

#include "host/player/player_options.h"

namespace lm3::player {
namespace {

TEST(PlayerOptionsTest, ArgumentsFillTheirFieldsAndTheRestKeepTheirDefaults) {
  struct Case {
    std::vector<std::wstring> arguments;
    int width, height, frames;
    bool loop;
    uint32_t clearColor;
    std::wstring outputFolder, effectFile;
  };
  const Case cases[] = {
      {{L"samples/sample.lmb"}, 256, 256, 60, false, 0xFF000000u, L"out", L"samples/sample.lmb"},
      {{L"--size", L"640x480", L"--frames", L"3", L"--loop", L"--clear", L"0x80FF00aa", L"--out",
        L"out/demo", L"a.lmb"},
       640, 480, 3, true, 0x80FF00AAu, L"out/demo", L"a.lmb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.arguments.size() << " arguments");
    PlayerOptions options;
    std::string error;
    ASSERT_TRUE(ParsePlayerOptions(c.arguments, options, error)) << error;
    EXPECT_EQ(options.width, c.width);
    EXPECT_EQ(options.height, c.height);
    EXPECT_EQ(options.frames, c.frames);
    EXPECT_EQ(options.loop, c.loop);
    EXPECT_EQ(options.clearColor, c.clearColor);
    EXPECT_EQ(options.outputFolder, c.outputFolder);
    EXPECT_EQ(options.effectFile, c.effectFile);
  }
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
    EXPECT_FALSE(ParsePlayerOptions(arguments, options, error))
        << testing::PrintToString(arguments.size());
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace lm3::player
