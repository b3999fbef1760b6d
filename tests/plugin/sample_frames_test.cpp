// The bundled samples as `./run demo` plays them: the player, run with each
// sample's camera, shows every emitter the sample lists where it says, in
// its colour. The boxes and tints are coarse on purpose, so that the checks
// hold on any rasteriser while an emitter that draws nothing, draws black or
// draws somewhere else still fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "player_runs.h"
#include "tools/bundled_samples.h"

namespace lm3::test {
namespace {

namespace fs = std::filesystem;
using tools::SampleTint;

fs::path Samples() { return fs::path(__FILE__).parent_path().parent_path().parent_path() / "samples"; }

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

bool HasTint(std::uint32_t pixel, SampleTint tint) {
  const int r = pixel >> 16 & 0xFF, g = pixel >> 8 & 0xFF, b = pixel & 0xFF;
  switch (tint) {
    case SampleTint::Lit:
      return std::max({r, g, b}) >= 32;
    case SampleTint::Warm:
      return r >= 48 && r >= b + 32;
    case SampleTint::Cool:
      return b >= 48 && b >= r + 32;
    case SampleTint::Green:
      return g >= 48 && g >= r + 32 && g >= b + 32;
  }
  return false;
}

// Pixels of the view's tint inside its box.
int PixelsShowing(const PlayerFrame& frame, const tools::SampleView& view) {
  int showing = 0;
  for (int y = static_cast<int>(view.top * frame.height); y < view.bottom * frame.height; ++y)
    for (int x = static_cast<int>(view.left * frame.width); x < view.right * frame.width; ++x)
      if (HasTint(frame.At(x, y), view.tint)) ++showing;
  return showing;
}

TEST(SampleFramesTest, EverySampleShowsEachOfItsEmittersInItsFrames) {
  ASSERT_GE(tools::BundledSamples().size(), 4u);
  for (const tools::BundledSample& sample : tools::BundledSamples()) {
    SCOPED_TRACE(sample.file);
    EXPECT_FALSE(sample.views.empty());
    ASSERT_TRUE(fs::is_regular_file(Samples() / sample.file));
    const std::wstring folder = TemporaryFolder(L"lumora-sample-" + Wide(sample.file));
    ASSERT_EQ(RunPlayer(L"--frames 24 --loop " + Wide(sample.camera) + L" --out \"" + folder +
                        L"\" \"" + (Samples() / sample.file).wstring() + L"\""),
              0);
    for (const wchar_t* name : {L"\\frame-0012.png", L"\\frame-0023.png"}) {
      const PlayerFrame frame = ReadPlayerFrame(folder + name);
      ASSERT_FALSE(frame.pixels.empty()) << name;
      for (const tools::SampleView& view : sample.views)
        EXPECT_GE(PixelsShowing(frame, view), 100) << view.emitter << " in " << name;
    }
    RemoveFolder(folder);
  }
}

}  // namespace
}  // namespace lm3::test
