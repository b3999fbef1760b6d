// Generation fields at the edges of their ranges. Rows whose estimates and
// first counts saturate, with the values they saturate to; then many
// combinations of edge values, which must stay defined (the native build
// runs with the undefined-behaviour sanitizer), never report a negative
// capacity or count, and never generate more than GenerateCount x
// BurstCount.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/capacity_estimation.h"
#include "core/effect_state.h"
#include "core/update_info.h"
#include "core/xorshift_random.h"
#include "sim/generation_timing.h"
#include "tests/support/generation_record_writer.h"
#include "tools/effect_file_writer.h"

namespace lm3 {
namespace {

using Timing = policy::ChildGenerateTiming_Generate<policy::Life_Normal>;
using test::GenerationFields;

// A Quad node with the fields, loaded.
struct QuadFile {
  explicit QuadFile(const GenerationFields& fields) {
    node = writer.AddNode(tools::EffectFileWriter::kRoot, NodeTypeConst_EmitterQuad);
    test::WriteGenerationFields(writer, node, NodeTypeConst_EmitterQuad, fields);
    file = std::make_unique<test::LoadedFile>(writer);
  }
  const res::Quad* record() const { return file->RecordOf<res::Quad>(node); }

  tools::EffectFileWriter writer;
  tools::EffectFileWriter::NodeId node{};
  std::unique_ptr<test::LoadedFile> file;
};

// The counts of a fresh generator over `frames` updates of `delta` frames.
std::vector<std::int32_t> GenerateCounts(const res::Quad* record, int frames, float delta,
                                         std::uint8_t modeByte = 0) {
  EffectState effect;
  effect.ModeByte = modeByte;
  XorShiftRandom random;
  EmitterGenerator generator{};
  InitEmitterGenerator(generator, record, random);
  UpdateInfo update;
  update.SetFrameDelta(delta);
  std::vector<std::int32_t> counts;
  for (int frame = 0; frame < frames; ++frame)
    counts.push_back(Timing::GetGenerateCount(generator, update, record, random, effect));
  return counts;
}

GenerationFields Constant(std::uint32_t count, std::uint32_t frames, std::uint32_t bursts,
                          std::uint32_t interval, std::uint32_t life) {
  GenerationFields f;
  f.generateType = GenerateTypeConst_Constant;
  f.generateCount = count;
  f.constantFrames = frames;
  f.burstCount = bursts;
  f.interval = interval;
  f.life = life;
  return f;
}

constexpr std::uint32_t kTop = 0x7FFFFFFF;
constexpr std::uint32_t kBottom = 0x80000000;  // INT32_MIN as stored

TEST(HostileGenerationFieldsTest, EstimatesAndCountsSaturateToTheirEnds) {
  struct Case {
    std::string name;
    GenerationFields fields;
    std::int32_t duration;
    std::int32_t count;          // for the record's own longest life
    std::int32_t countLongest;   // for a life of INT32_MAX
    std::int32_t countNegative;  // for a life of INT32_MIN
    std::vector<std::int32_t> counts;
  };
  std::vector<Case> cases;
  {
    // (2^31 - 1)^2 / (2^32 - 2) = 2^30 - 0.5 rounds up to 2^30 in a float.
    GenerationFields f = Constant(kTop, kTop, kTop, kTop, kTop);
    f.intervalRange = kTop;
    f.lifeRange = kTop;
    cases.push_back({"every Constant field at the top", f, INT32_MAX, 1 << 30, 1 << 30, 0,
                     {1, 0, 0, 0}});
  }
  // 2^31 - 1 items in no frames come whole in the first update, and the
  // total ends the generation.
  cases.push_back({"the largest burst at once", Constant(kTop, 0, 1, 1, 1), INT32_MAX, INT32_MAX,
                   INT32_MAX, 0, {INT32_MAX, 0, 0, 0}});
  // Two negative factors make no huge positive count.
  cases.push_back({"negative count and bursts", Constant(kBottom, 1, kBottom, 1, 10), INT32_MAX,
                   0, 0, 0, {0, 0, 0, 0}});
  {
    GenerationFields f = Constant(1, 1, 1, 1, kTop);
    f.lifeRange = kTop;
    f.startDelay = kTop;
    f.startDelayRange = kTop;
    cases.push_back({"the longest life and delay", f, INT32_MAX, 1, 1, 0, {0, 0, 0, 0}});
  }
  {
    // Both keys fall in every other window of a quarter of the life: their
    // sum, twice INT32_MAX, saturates to INT32_MAX. The estimate, beyond 32
    // bits, has no count.
    GenerationFields f;
    f.generateType = GenerateTypeConst_Timing;
    f.timingTable = {{0.3f, 1e30f}, {0.4f, 1e30f}};
    f.timingRepeatCount = kTop;
    f.burstCount = 1;
    f.life = 4;
    cases.push_back({"Timing keys beyond the integer range", f, INT32_MAX, 0, 0, 0,
                     {INT32_MAX, 0, INT32_MAX, 0}});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuadFile file(c.fields);
    EXPECT_EQ(GenerationDuration(file.record()), c.duration);
    EXPECT_EQ(PrimitivesPerGenerator(file.record()), c.count);
    EXPECT_EQ(PrimitivesPerGenerator(file.record(), INT32_MAX), c.countLongest);
    EXPECT_EQ(PrimitivesPerGenerator(file.record(), INT32_MIN), c.countNegative);
    EXPECT_EQ(GenerateCounts(file.record(), 4, 1.0f), c.counts);
  }
}

constexpr std::uint32_t kEdgeWords[] = {
    0, 1, 2, 5, 0x7FFF, 0x8000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFFFFE, 1000000};
constexpr float kEdgeValues[] = {0.0f, 1.0f, -3.0f, 2.9f, 1e30f, -1e30f, INFINITY, NAN};

std::uint32_t Pick(XorShiftRandom& random) {
  return kEdgeWords[RandomIntBelow(random, sizeof kEdgeWords / sizeof kEdgeWords[0])];
}

TEST(HostileGenerationFieldsTest, CombinationsOfEdgeValuesStayWithinTheirBounds) {
  XorShiftRandom picker;
  SeedRandom(picker, 7);
  for (int round = 0; round < 400; ++round) {
    GenerationFields f;
    f.generateType = RandomIntBelow(picker, 3);
    f.generateCount = Pick(picker);
    f.constantFrames = Pick(picker);
    f.constantEndless = static_cast<std::uint8_t>(RandomIntBelow(picker, 2));
    f.burstCount = Pick(picker);
    f.interval = Pick(picker);
    f.intervalRange = Pick(picker);
    f.timingEndless = static_cast<std::uint8_t>(RandomIntBelow(picker, 2));
    f.timingRepeatCount = Pick(picker);
    f.startDelay = RandomIntBelow(picker, 2) != 0 ? 0 : Pick(picker);
    f.startDelayRange = Pick(picker);
    f.life = Pick(picker);
    f.lifeRange = Pick(picker);
    const std::uint32_t keys = RandomIntBelow(picker, 4);
    for (std::uint32_t k = 0; k < keys; ++k) {
      f.timingTable.push_back({kEdgeValues[RandomIntBelow(picker, 8)] * 0.001f,
                               kEdgeValues[RandomIntBelow(picker, 8)]});
    }
    QuadFile file(f);
    const res::Quad* record = file.record();

    GenerationDuration(record);
    EXPECT_GE(PrimitivesPerGenerator(record), 0) << "round " << round;
    EXPECT_GE(PrimitivesPerGenerator(record, INT32_MIN), 0) << "round " << round;
    EXPECT_GE(PrimitivesPerGenerator(record, INT32_MAX), 0) << "round " << round;

    const float delta = round % 3 == 0 ? 40000.0f : 1.0f;
    const std::vector<std::int32_t> counts =
        GenerateCounts(record, 20, delta, static_cast<std::uint8_t>(round & 1));
    std::int64_t generated = 0;
    for (std::int32_t n : counts) {
      EXPECT_GE(n, 0) << "round " << round;
      generated += n;
    }
    if (f.generateType == GenerateTypeConst_Constant && f.constantEndless == 0) {
      const std::int64_t total = std::int64_t{static_cast<std::int32_t>(f.generateCount)} *
                                 static_cast<std::int32_t>(f.burstCount);
      EXPECT_LE(generated, std::clamp<std::int64_t>(total, 0, INT32_MAX)) << "round " << round;
    }
  }
}

}  // namespace
}  // namespace lm3
