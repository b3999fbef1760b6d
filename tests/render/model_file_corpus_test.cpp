#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model_file_probe.h"
#include "model_file_test_util.h"
#include "tools/sample_models.h"

namespace lm3::model::testing {
namespace {

namespace fs = std::filesystem;

fs::path SourceRoot() { return fs::path(__FILE__).parent_path().parent_path().parent_path(); }

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>());
}

// The committed fuzz corpus, replayed as the fuzz target runs it: a refused
// file stays as it was; an accepted one goes through the animation and has
// every byte its draws read probed.
TEST(ModelFileCorpusTest, EveryCommittedInputLoadsOrIsRefusedUntouched) {
  const fs::path corpus = SourceRoot() / "tests" / "fuzz" / "corpus" / "model_file";
  ASSERT_TRUE(fs::is_directory(corpus)) << corpus;
  std::size_t files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(corpus)) {
    SCOPED_TRACE(entry.path().filename().string());
    tools::WrittenModelFile written;
    written.bytes = ReadFile(entry.path());
    LoadedModel model = LoadWrittenModel(std::move(written));
    ++files;
    if (!model.loaded) {
      EXPECT_EQ(model.written.bytes, model.stored);
      continue;
    }
    ProbeLoadedModelFile(model.runtime);
  }
  EXPECT_GE(files, tools::WriteModelFuzzSeeds().size());
}

TEST(ModelFileCorpusTest, TheCommittedSampleIsTheWritersAndTurnsItsCube) {
  const std::vector<std::uint8_t> sample = ReadFile(SourceRoot() / "samples" / "cube.q3r");
  EXPECT_EQ(sample, tools::WriteSampleModel().bytes)
      << "rerun write_effect_files model samples/cube.q3r";
  LoadedModel model = LoadWrittenModel(tools::WriteSampleModel());
  ASSERT_TRUE(model.loaded);
  ModelNode* cube = FindModelNode(model.runtime, GetRootNode(model.runtime), 0, 3);
  ASSERT_NE(cube, nullptr);
  // Half way through its two-second turn about y the cube faces backwards.
  AnimateModel(model.runtime, 1.0f);
  EXPECT_NEAR(cube->local.m[0], -1.0f, 1e-6f);
  EXPECT_NEAR(cube->local.m[10], -std::cos(20.0f * 3.14159265f / 180.0f), 1e-6f);
}

}  // namespace
}  // namespace lm3::model::testing
