// Generation fields at the edges of their ranges, in many combinations:
// the estimates and a run of generation frames must stay defined (the
// native build runs with the undefined-behaviour sanitizer) and never
// report a negative capacity or count.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "core/capacity_estimation.h"
#include "core/effect_state.h"
#include "core/update_info.h"
#include "core/xorshift_random.h"
#include "sim/generation_timing.h"
#include "tests/support/generation_record_writer.h"
#include "tools/effect_file_writer.h"

namespace lm3 {
namespace {

constexpr std::uint32_t kEdgeWords[] = {
    0, 1, 2, 5, 0x7FFF, 0x8000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFFFFE, 1000000};
constexpr float kEdgeValues[] = {0.0f, 1.0f, -3.0f, 2.9f, 1e30f, -1e30f, INFINITY, NAN};

std::uint32_t Pick(XorShiftRandom& random) {
  return kEdgeWords[RandomIntBelow(random, sizeof kEdgeWords / sizeof kEdgeWords[0])];
}

TEST(HostileGenerationFieldsTest, EstimatesAndGenerationStayDefined) {
  XorShiftRandom picker;
  SeedRandom(picker, 7);
  for (int round = 0; round < 400; ++round) {
    test::GenerationFields f;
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

    tools::EffectFileWriter writer;
    const auto node = writer.AddNode(tools::EffectFileWriter::kRoot, NodeTypeConst_EmitterQuad);
    test::WriteGenerationFields(writer, node, NodeTypeConst_EmitterQuad, f);
    test::LoadedFile file(writer);
    const auto* record = file.RecordOf<res::Quad>(node);

    GenerationDuration(record);
    EXPECT_GE(PrimitivesPerGenerator(record), 0) << "round " << round;
    EXPECT_GE(PrimitivesPerGenerator(record, INT32_MIN), 0) << "round " << round;
    EXPECT_GE(PrimitivesPerGenerator(record, INT32_MAX), 0) << "round " << round;

    EffectState effect;
    effect.ModeByte = static_cast<std::uint8_t>(round & 1);
    XorShiftRandom random;
    EmitterGenerator generator{};
    InitEmitterGenerator(generator, record, random);
    UpdateInfo update;
    update.SetFrameDelta(round % 3 == 0 ? 40000.0f : 1.0f);
    for (int frame = 0; frame < 20; ++frame) {
      using Timing = policy::ChildGenerateTiming_Generate<policy::Life_Normal>;
      EXPECT_GE(Timing::GetGenerateCount(generator, update, record, random, effect), 0)
          << "round " << round;
      Timing::IsGenerationFinished(generator, record, effect);
    }
  }
}

}  // namespace
}  // namespace lm3
