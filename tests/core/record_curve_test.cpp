// Curves, alpha curves and pattern tables read from records of a loaded
// effect file.

#include <gtest/gtest.h>

#include <cstdint>

#include "core/alpha_curve.h"
#include "core/curve.h"
#include "core/emitter_common_record.h"
#include "core/texture_pattern_entry.h"
#include "effect_file_test_util.h"
#include "float_bits.h"
#include "tools/effect_file_writer.h"

namespace lm3 {
namespace {

using tools::EffectFileWriter;

// Byte offsets from the start of a record. The writer takes these offsets while the checks go
// through named accessors, so each offset must belong to the accessor it is paired with and to the
// kind of node it is written into.
constexpr std::uint32_t kControlNullTimingTable = 0x8c;
constexpr std::uint32_t kControlNullTranslateValueCurve = 0x10c;
constexpr std::uint32_t kControlNullAlphaRange = 0x280;
constexpr std::uint32_t kControlNullAlphaCurve = 0x284;
constexpr std::uint32_t kQuadLayer0PatternTable = 0x388;
constexpr std::uint32_t kQuadLayer1PatternTable = 0x3c0;

TEST(RecordCurveTest, CurveMembersEvaluateTheirKeys) {
  EffectFileWriter writer;
  const auto node = writer.AddNode(EffectFileWriter::kRoot, NodeTypeConst_ControlNull);
  writer.SetFloatCurve(node, kControlNullTimingTable,
                       {{1, 0.0f, 0.0f, 2.0f, 0.0f}, {0, 0.0f, 0.0f, 4.0f, 1.0f}});
  // The first key keeps its default time and the second sits at 2, so time 1 is the midpoint. Both
  // keys store 7 as their fourth component, yet the results below expect 1 there: the evaluators
  // do not pass the stored w through.
  tools::VectorKeyData first, second;
  first.value = {1.0f, 2.0f, 3.0f, 7.0f};
  second.value = {3.0f, 2.0f, 1.0f, 7.0f};
  second.time = 2.0f;
  writer.SetVectorCurve(node, kControlNullTranslateValueCurve, {first, second});
  testing::LoadedEffect loaded = testing::Load(writer);
  ASSERT_EQ(loaded.fault, res::EffectFileFault::None);
  // The cast checks nothing at run time; it relies on the node having been added as a ControlNull
  // above.
  const auto* record = reinterpret_cast<const res::ControlNull*>(loaded.Record(node));

  // Halfway from 2 at time 0 to 4 at time 1 gives 3, and the time of the last key gives that key's
  // own value, 4.
  EXPECT_EQ(EvaluateFloatCurveAt(res::GetTimingTable(record), 0.5f), 3.0f);
  EXPECT_EQ(EvaluateFloatCurveAt(res::GetTimingTable(record), 1.0f), 4.0f);
  Vector4 out;
  // Midway, x goes 1 to 3 and z goes 3 to 1, so both are 2. At time 0.5, a quarter of the way,
  // they are 1.5 and 2.5.
  EvaluateVectorCurveAt(res::GetTranslateValueCurve(record), out, 1.0f);
  EXPECT_TRUE(EqualsVector4(out, Vector4(2.0f, 2.0f, 2.0f, 1.0f)));
  // No range: the randomised forms give the stored curve.
  EvaluateVectorCurve(res::GetTranslateValueCurve(record), out, 0.5f, 9u,
                      Vector4(0.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_TRUE(EqualsVector4(out, Vector4(1.5f, 2.0f, 2.5f, 1.0f)));
  EvaluateVectorCurveUniform(res::GetTranslateValueCurve(record), out, 0.5f, 9u,
                             Vector4(0.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_TRUE(EqualsVector4(out, Vector4(1.5f, 2.0f, 2.5f, 1.0f)));
  // A quarter of the way from 2 to 4 is 2.5; with a zero range the seed 9 has no effect on it.
  EXPECT_EQ(EvaluateFloatCurve(res::GetTimingTable(record), 0.25f, 9u, 0.0f), 2.5f);
  // An empty curve member evaluates as an empty curve.
  EXPECT_EQ(EvaluateFloatCurveAt(res::GetAlphaCurve(record), 0.5f), 0.0f);
}

TEST(RecordCurveTest, AlphaCurveIsVariedAndClamped) {
  EffectFileWriter writer;
  const auto node = writer.AddNode(EffectFileWriter::kRoot, NodeTypeConst_ControlNull);
  writer.SetFloatCurve(node, kControlNullAlphaCurve,
                       {{1, 0.0f, 0.0f, 0.5f, 0.0f}, {1, 0.0f, 0.0f, -1.0f, 1.0f}});
  // A second node keeps the range apart from the first one, whose alpha range is never set and
  // whose results can therefore be compared exactly.
  const auto varied = writer.AddNode(EffectFileWriter::kRoot, NodeTypeConst_ControlNull);
  writer.SetFloatCurve(varied, kControlNullAlphaCurve, {{1, 0.0f, 0.0f, 0.5f, 0.0f}});
  writer.SetF32(varied, kControlNullAlphaRange, 0.25f);
  testing::LoadedEffect loaded = testing::Load(writer);
  ASSERT_EQ(loaded.fault, res::EffectFileFault::None);
  const auto* record = reinterpret_cast<const res::ControlNull*>(loaded.Record(node));

  struct Case {
    float time;
    float expected;
  };
  // The curve falls from 0.5 to -1 over one time unit. At 0.25 it gives 0.5 - 1.5 * 0.25 = 0.125;
  // at 0.5 it would be -0.25 and at 1 it would be -1, and both are clamped to 0.
  constexpr Case kCases[] = {{0.0f, 0.5f}, {0.25f, 0.125f}, {0.5f, 0.0f}, {1.0f, 0.0f}};
  for (const Case& c : kCases) {
    // Starts at a value no case expects, so a call that left the output untouched would fail.
    float alpha = -5.0f;
    EvaluateAlphaCurve(record, alpha, c.time, 3u);
    EXPECT_EQ(alpha, c.expected) << c.time;
  }

  const auto* variedRecord = reinterpret_cast<const res::ControlNull*>(loaded.Record(varied));
  float alpha = 0.0f;
  EvaluateAlphaCurve(variedRecord, alpha, 0.5f, 3u);
  // The same time and seed with the range passed by hand must give the same number, which shows
  // that the range is taken from the record.
  EXPECT_EQ(alpha, EvaluateFloatCurve(res::GetAlphaCurve(variedRecord), 0.5f, 3u, 0.25f));
  // A value of 0.5 varied by a range of 0.25 lies from 0.25 up to, but not including, 0.75, so the
  // clamp at 0 plays no part here.
  EXPECT_GE(alpha, 0.25f);
  EXPECT_LT(alpha, 0.75f);
}

TEST(RecordCurveTest, PatternEntriesOutsideTheTableAreTheDefault) {
  EffectFileWriter writer;
  const auto node = writer.AddNode(EffectFileWriter::kRoot, NodeTypeConst_EmitterQuad);
  writer.SetPatternTable(node, kQuadLayer0PatternTable, false,
                         {{4, {0.0f, 0.0f, 0.5f, 0.5f}}, {6, {0.5f, 0.25f, 0.5f, 0.75f}}});
  // A table with no entries, but marked as looped: index 0 is already outside it, and the loop
  // flag must still be readable.
  writer.SetPatternTable(node, kQuadLayer1PatternTable, true, {});
  testing::LoadedEffect loaded = testing::Load(writer);
  ASSERT_EQ(loaded.fault, res::EffectFileFault::None);
  const auto* quad = reinterpret_cast<const res::Quad*>(loaded.Record(node));

  const TexturePatternEntry& second = GetTexturePatternEntry(res::GetPatternTable(quad, 0), 1);
  EXPECT_EQ(second.duration, 6);
  EXPECT_EQ(second.u, 0.5f);
  EXPECT_EQ(second.v, 0.25f);
  EXPECT_EQ(second.width, 0.5f);
  EXPECT_EQ(second.height, 0.75f);
  EXPECT_EQ(GetTexturePatternEntry(res::GetPatternTable(quad, 0), 0).duration, 4);

  // The default shows the whole texture for a duration of 1. It is held by reference because the
  // next checks compare addresses.
  const TexturePatternEntry& fallback = GetTexturePatternEntry(res::GetPatternTable(quad, 1), 0);
  EXPECT_EQ(fallback.duration, 1);
  EXPECT_EQ(fallback.u, 0.0f);
  EXPECT_EQ(fallback.v, 0.0f);
  EXPECT_EQ(fallback.width, 1.0f);
  EXPECT_EQ(fallback.height, 1.0f);
  // One below the first index and one past the last of two entries must both give the very same
  // default object, not merely an equal one.
  EXPECT_EQ(&GetTexturePatternEntry(res::GetPatternTable(quad, 0), -1), &fallback);
  EXPECT_EQ(&GetTexturePatternEntry(res::GetPatternTable(quad, 0), 2), &fallback);
  EXPECT_FALSE(res::IsPatternLooped(res::GetPatternTable(quad, 0)));
  EXPECT_TRUE(res::IsPatternLooped(res::GetPatternTable(quad, 1)));
}

}  // namespace
}  // namespace lm3
