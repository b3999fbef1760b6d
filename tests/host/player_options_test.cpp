/*
 * Runs ParsePlayerOptions over two tables: argument lists that must parse, each with the fields
 * they should give, and lists that must be refused with a message. Each case starts from a fresh
 * PlayerOptions, so a field its arguments do not mention has to show the default.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "host/player/player_options.h"

namespace lm3::player {
namespace {

TEST(PlayerOptionsTest, ArgumentsFillTheirFieldsAndTheRestKeepTheirDefaults) {
  // An empty optional means the option was not given, which is different from a list of zeros.
  struct Case {
    std::vector<std::wstring> arguments;
    int width, height, frames;
    bool loop;
    uint32_t clearColor;
    std::wstring outputFolder, effectFile;
    bool mode2d = false;
    std::optional<std::array<float, 7>> perspective;
    std::optional<std::array<float, 16>> matrix;
  };
  // The first row pins the defaults. The others cover lower-case hex digits, negative numbers and
  // exponents: 3e1 must give 30 in the matrix.
  const Case cases[] = {
      {{L"samples/sample.lmb"}, 256, 256, 60, false, 0xFF000000u, L"out", L"samples/sample.lmb",
       false, std::nullopt, std::nullopt},
      {{L"--size", L"640x480", L"--frames", L"3", L"--loop", L"--clear", L"0x80FF00aa", L"--out",
        L"out/demo", L"a.lmb"},
       640, 480, 3, true, 0x80FF00AAu, L"out/demo", L"a.lmb", false, std::nullopt, std::nullopt},
      {{L"--mode2d", L"--perspective", L"0.7,1.5,1,500,0,0,-100", L"--matrix",
        L"1,0,0,10,0,1,0,-20.5,0,0,1,3e1,0,0,0,1", L"a.lmb"},
       256, 256, 60, false, 0xFF000000u, L"out", L"a.lmb", true,
       std::array<float, 7>{0.7f, 1.5f, 1, 500, 0, 0, -100},
       std::array<float, 16>{1, 0, 0, 10, 0, 1, 0, -20.5f, 0, 0, 1, 30, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    // The counts 1, 10 and 6 differ, so the argument count is enough to tell which row failed.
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
    EXPECT_EQ(options.mode2d, c.mode2d);
    EXPECT_EQ(options.perspective, c.perspective);
    EXPECT_EQ(options.matrix, c.matrix);
  }
}

TEST(PlayerOptionsTest, BadArgumentsAreRefusedWithAReason) {
  // Nearly every list ends in a valid file name, so the option before it is what must be refused.
  // Some sit just past a limit: width 4097, six or eight numbers where seven are needed, fifteen
  // for a matrix of sixteen. 99999999999 does not fit a 32-bit int, and 1e39 exceeds the largest
  // float, about 3.4e38. A trailing comma counts as an empty eighth number.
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
      {L"--perspective", L"1,2,3,4,5,6", L"a.lmb"},
      {L"--perspective", L"1,2,3,4,5,6,7,8", L"a.lmb"},
      {L"--perspective", L"1,2,3,,5,6,7", L"a.lmb"},
      {L"--perspective", L"1,2,3,4,5,6,x", L"a.lmb"},
      {L"--perspective", L"1,2,3,4,5,6,7,", L"a.lmb"},
      {L"--perspective", L"1,2,3,4,5,6,inf", L"a.lmb"},
      {L"--perspective", L"1,2,3,4,5,6,1e39", L"a.lmb"},
      {L"--matrix", L"1,0,0,0,0,1,0,0,0,0,1,0,0,0,0", L"a.lmb"},
      {L"--matrix", L"1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,nan", L"a.lmb"},
      {L"--matrix"},
  };
  for (const auto& arguments : cases) {
    PlayerOptions options;
    std::string error;
    EXPECT_FALSE(ParsePlayerOptions(arguments, options, error))
        << testing::PrintToString(arguments.size());
    // A refusal without a message would leave the user with no reason, so it fails too.
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace lm3::player
