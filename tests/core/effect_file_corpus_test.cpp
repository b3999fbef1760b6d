#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/effect_file.h"
#include "core/enumerations.h"
#include "core/node_header.h"
#include "core/object_reference_record.h"
#include "effect_file_test_util.h"
#include "tools/bundled_samples.h"
#include "tools/effect_file_probe.h"
#include "tools/sample_effects.h"

namespace lm3::testing {
namespace {

namespace fs = std::filesystem;

fs::path SourceRoot() { return fs::path(__FILE__).parent_path().parent_path().parent_path(); }

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The committed fuzz corpus, replayed as the fuzz target runs it: a refused
// file stays as it was; an accepted one can be read throughout, and a second
// relocation leaves it alone.
TEST(EffectFileCorpusTest, EveryCommittedInputLoadsOrIsRefusedUntouched) {
  const fs::path corpus = SourceRoot() / "tests" / "fuzz" / "corpus" / "effect_file";
  ASSERT_TRUE(fs::is_directory(corpus)) << corpus;
  std::size_t files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(corpus)) {
    SCOPED_TRACE(entry.path().filename().string());
    const std::vector<std::uint8_t> stored = ReadFile(entry.path());
    std::vector<std::uint8_t> block = stored;
    ++files;
    if (res::LoadEffectBinary(block.data(), block.size()) != res::EffectFileFault::None) {
      EXPECT_EQ(block, stored);
      continue;
    }
    tools::ProbeLoadedEffectFile(block.data());
    const std::vector<std::uint8_t> loaded = block;
    EXPECT_TRUE(res::RelocateEffectBinary(block.data(), block.size()));
    EXPECT_EQ(block, loaded);
  }
  EXPECT_GE(files, tools::WriteFuzzSeeds().size());
}

TEST(EffectFileCorpusTest, TheSeedsLoad) {
  for (auto& [name, written] : tools::WriteFuzzSeeds()) {
    LoadedEffect loaded = LoadWritten(std::move(written));
    EXPECT_EQ(loaded.fault, res::EffectFileFault::None) << name;
  }
}

// The committed samples, their textures and the demo list are the writer's. The sample sprays sparks and
// plays the halo through a reference whose name is in its referenced-effect
// table and is the halo's file name beside it.
TEST(EffectFileCorpusTest, TheCommittedSamplesAreTheWritersAndTheSampleReferencesTheHalo) {
  for (const auto& [name, bytes] : tools::WriteBundledSampleFiles()) {
    EXPECT_EQ(ReadFile(SourceRoot() / "samples" / name), bytes)
        << name << ": rerun write_effect_files samples samples";
  }
  LoadedEffect loaded = LoadWritten(tools::WriteSampleEffect());
  ASSERT_EQ(loaded.fault, res::EffectFileFault::None);
  const res::NodeHeader* root = res::GetRootNode(loaded.file());
  ASSERT_EQ(res::GetChildListCount(root), 2u);
  EXPECT_EQ(res::GetNodeType(res::GetChild(root, 0)), NodeTypeConst_EmitterParticle);
  EXPECT_EQ(Text(res::GetName(res::GetChild(root, 0))), u"sparks");
  const res::NodeHeader* reference = res::GetChild(root, 1);
  ASSERT_EQ(res::GetNodeType(reference), NodeTypeConst_ObjectReference);
  EXPECT_TRUE(res::IsEnabled(reference));
  const std::u16string halo = Text(
      res::GetReferenceName(reinterpret_cast<const res::ObjectReference*>(reference)));
  EXPECT_EQ(halo, tools::kSampleHaloName);
  ASSERT_EQ(res::GetSolutionNameCount(loaded.file()), 1u);
  EXPECT_EQ(Text(res::GetSolutionName(loaded.file(), 0)), halo);
  const std::string haloFile(halo.begin(), halo.end());
  EXPECT_TRUE(fs::is_regular_file(SourceRoot() / "samples" / haloFile));
}

}  // namespace
}  // namespace lm3::testing
